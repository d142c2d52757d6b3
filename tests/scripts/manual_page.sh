#!/usr/bin/env bash
# The manual page renders without a single groff warning, and lists every
# diagnostic of the text layer with its number and exit status.
# manual_page.sh MANUAL_PAGE TERMINATION_HEADER
set -u
page=$1
header=$2
failures=0

bash "$(dirname "$0")/page_renders.sh" "$page" || failures=$((failures + 1))

# "  end_of_file = 24," inside enum class Diagnostic { ... }.
numbers=$(sed -n '/^enum class Diagnostic {/,/^};/p' "$header" | sed -n 's/^ *[a-z_]* = \([0-9]*\),.*/\1/p')
[ -n "$numbers" ] || { echo "no diagnostic numbers found in $header"; exit 1; }
for number in $numbers; do
  status=$(( (0xC0000000 + number) & 0xFF ))
  # .B 24 end-of-file during read, then (status 24) on the next line.
  if ! grep -A1 "^\.B $number " "$page" | grep -q "^(status $status)"; then
    echo "$page does not list diagnostic $number with exit status $status"
    failures=$((failures + 1))
  fi
done
exit "$failures"
