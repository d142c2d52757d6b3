#!/usr/bin/env bash
# A manual page renders without a single groff warning.
# page_renders.sh MANUAL_PAGE
warnings=$(groff -man -Tutf8 -ww -z "$1" 2>&1)
[ -z "$warnings" ] && exit 0
echo "groff warns about $1:"
echo "$warnings"
exit 1
