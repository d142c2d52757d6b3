#!/usr/bin/env bash
# Two runs with the same parameter file and console answers write the same
# geometry file, byte for byte.
set -u
corrhorn=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
for example in aperture_mm gain_cm large_horn_in; do
  printf 'y\n%s\n' "$examples/$example.par" | "$corrhorn" >/dev/null || exit 1
  mv "$example.geo" first.geo
  printf 'y\n%s\n' "$examples/$example.par" | "$corrhorn" >/dev/null || exit 1
  cmp first.geo "$example.geo" || exit 1
done
