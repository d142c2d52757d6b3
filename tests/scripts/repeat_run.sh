#!/usr/bin/env bash
# Two runs with the same parameter file and console answers write the same
# geometry file, byte for byte. The parameter files are copied into the
# working folder: a name typed at the prompt holds at most 40 characters.
set -u
corrhorn=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
for example in aperture_mm gain_cm large_horn_in; do
  cp "$examples/$example.par" . || exit 1
  printf 'y\n%s\n' "$example.par" | "$corrhorn" >/dev/null || exit 1
  mv "$example.geo" first.geo
  printf 'y\n%s\n' "$example.par" | "$corrhorn" >/dev/null || exit 1
  cmp first.geo "$example.geo" || exit 1
done
