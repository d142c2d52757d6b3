#!/usr/bin/env bash
# Opening failures that need the operating system's help: a read-only
# geometry file (as an unprivileged user, since root writes anyway) and too
# many open files.
set -u
corrhorn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 777 "$work"
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
answers='n\n11 20\n3\n10\n1\n10\n1\n1.5\n2\n%s\nyes\n'

# A read-only existing geometry file is opened for reading; the first write fails with 47.
printf 'old content\n' >"$work/ro.geo"
chmod 444 "$work/ro.geo"
if command -v setpriv >/dev/null && [ "$(id -u)" -eq 0 ]; then
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  run_as=()
fi
(cd "$work" && printf "$answers" ro.geo | "${run_as[@]}" "$corrhorn" >/dev/null 2>err)
status=$?
[ "$status" -eq 47 ] || fail "read-only: status $status"
[ "$(cat "$work/err")" = "corrhorn: severe (47): write to READONLY file, unit 25, file $work/ro.geo" ] ||
  fail "read-only: stderr $(cat "$work/err")"
[ "$(cat "$work/ro.geo")" = "old content" ] || fail "read-only: the old content was not kept"

# With four descriptors allowed, the parameter file takes the last one and
# the geometry file cannot be opened: 603.
printf '11 20\n3\n10\n1\n10\n1\n1.5\n2\nlimit.geo\nyes\n' >"$work/limit.par"
printf 'y\nlimit.par\n' >"$work/limit.answers"
(cd "$work" && prlimit --nofile=4:4 "$corrhorn" <limit.answers >/dev/null 2>err)
status=$?
[ "$status" -eq 91 ] || fail "too many open files: status $status"
[ "$(cat "$work/err")" = "corrhorn: severe (603): too many open files" ] ||
  fail "too many open files: stderr $(cat "$work/err")"
[ ! -e "$work/limit.geo" ] || fail "too many open files: a geometry file was created"

exit "$failures"
