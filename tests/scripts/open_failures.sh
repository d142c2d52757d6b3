#!/usr/bin/env bash
# Opening failures that need the operating system's help: a read-only
# geometry file (as an unprivileged user, since root writes anyway), too many
# open files, a socket (no such device), a name too long, a symbolic-link loop.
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

# With the descriptors limited so that the parameter file takes the last
# one, the geometry file cannot be opened: 603. The smallest limit that lets
# the tool start at all depends on its build (a sanitizer runtime needs some).
printf '11 20\n3\n10\n1\n10\n1\n1.5\n2\nlimit.geo\nyes\n' >"$work/limit.par"
printf 'y\nlimit.par\n' >"$work/limit.answers"
status=127
for limit in $(seq 4 32); do
  (cd "$work" && prlimit --nofile=$limit:$limit "$corrhorn" <limit.answers >/dev/null 2>err)
  status=$?
  [ "$status" -eq 127 ] || break  # 127: the loader itself found no descriptor
done
[ "$status" -eq 91 ] || fail "too many open files: status $status"
[ "$(cat "$work/err")" = "corrhorn: severe (603): too many open files" ] ||
  fail "too many open files: stderr $(cat "$work/err")"
[ ! -e "$work/limit.geo" ] || fail "too many open files: a geometry file was created"

# Failures named with the channel and the full path.
expect_open_failure() {  # directory, name, number, message, status
  local dir=$1 name=$2 number=$3 message=$4 status=$5
  (cd "$dir" && printf "$answers" "$name" | "$corrhorn" >/dev/null 2>"$work/err")
  local got=$?
  local expected="corrhorn: severe ($number): $message, unit 25, file $dir/$name"
  [ "$got" -eq "$status" ] || fail "$message: status $got"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$message: stderr $(cat "$work/err")"
}
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/horn.sock"
expect_open_failure "$work" horn.sock 42 "no such device" 42
ln -s loop.geo "$work/loop.geo"
expect_open_failure "$work" loop.geo 30 "open failure" 30
# A name is at most 40 characters: a deep current directory makes the full
# path longer than 256.
deep="$work/$(printf 'd%.0s' $(seq 240))"
mkdir "$deep"
expect_open_failure "$deep" x.geo 43 "file name specification error" 43
[ ! -e "$deep/x.geo" ] || fail "a file was created under a name too long"

exit "$failures"
