#!/usr/bin/env bash
# A companion tool's manual page renders without a groff warning and names every option its
# --help lists.
# companion_pages.sh MANUAL_PAGE PROGRAM
set -u
page=$1
program=$2
failures=0

bash "$(dirname "$0")/page_renders.sh" "$page" || failures=$((failures + 1))

options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "$program --help lists no options"; exit 1; }
for option in $options; do
  # In the page's source every '-' of an option is written '\-'.
  if ! grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$page"; then
    echo "$page does not name $option"
    failures=$((failures + 1))
  fi
done
exit "$failures"
