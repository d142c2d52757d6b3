#!/usr/bin/env bash
# Runs the batch loop of corrhorn's README ("A batch of designs") as it stands there:
# on the examples it designs every horn and ends with status 0; with a
# refused design and a file that ends too early among them it names both,
# with their statuses, and ends non-zero.
# readme_batch.sh README CORRHORN EXAMPLES_DIR
set -u
readme=$1
corrhorn=$2
examples=$3
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The first ```bash block after the heading.
awk '/^## A batch of designs/ { section = 1 }
     section && /^```bash$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$readme" >"$work/batch.sh"
[ -s "$work/batch.sh" ] || { echo "no batch block in $readme"; exit 1; }

# A repository-like folder: the snippet runs build/default/bin/corrhorn, where the default
# preset puts it, on copies of examples/*.par.
mkdir -p "$work/repo/build/default/bin"
ln -s "$corrhorn" "$work/repo/build/default/bin/corrhorn"
cp -r "$examples" "$work/repo/examples"

cd "$work/repo" || exit 1
output=$(bash "$work/batch.sh" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "on the examples: status $status: $output"
for par in examples/*.par; do
  name=$(basename "$par")
  grep -qx "$name: designed" <<<"$output" || fail "no '$name: designed' in: $output"
  geometry=$(sed -n 9p "$par" | tr -d ' \r')
  [ -s "designs/$geometry" ] || fail "designs/$geometry was not written"
done
grep -qx "0 failed" <<<"$output" || fail "no '0 failed' in: $output"

# A second run with two bad files among the examples.
rm -rf designs
mkdir examples_bad
cp examples/*.par examples_bad/
printf '11 20\n7\n' >examples_bad/bad_unit.par
printf '11 20\n3\n' >examples_bad/short.par
rm -rf examples && mv examples_bad examples
output=$(bash "$work/batch.sh" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "with bad files: status 0: $output"
grep -qx "bad_unit.par: refused or stopped: corrhorn: length unit choice 7 is not one of 1 to 5" \
  <<<"$output" || fail "bad_unit.par not reported: $output"
grep -qx "short.par: exit status 24: corrhorn: severe (24): end-of-file during read, unit 50, file $work/repo/designs/short.par" \
  <<<"$output" || fail "short.par not reported: $output"
grep -qx "2 failed" <<<"$output" || fail "no '2 failed' in: $output"
exit "$failures"
