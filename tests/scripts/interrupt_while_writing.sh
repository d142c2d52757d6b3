#!/usr/bin/env bash
# A console interrupt while a large geometry file is being written into a
# pipe that is read slowly: the run ends with the interrupt's diagnostic and
# status, and what reached the file is whole records of the full design.
set -u
corrhorn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

# 20,000 sections: about 13 MB.
printf '0 20\n3\n10\n1\n10\n1\n200\n100\n%s\nyes\n'  full.geo >full.par
printf 'y\nfull.par\n' | "$corrhorn" >/dev/null 2>&1 || { echo "the full design failed"; exit 1; }

check() {  # signal number, event name
  local sig=$1 event=$2
  rm -f pipe.geo received
  mkfifo pipe.geo
  sed 's/full.geo/pipe.geo/' full.par >pipe.par
  # The reader takes 64 KiB at a time, with a pause after each.
  python3 -c '
import sys, time
with open("pipe.geo", "rb") as pipe, open("received", "wb") as out:
    while True:
        chunk = pipe.read(65536)
        if not chunk:
            break
        out.write(chunk)
        time.sleep(0.01)
' &
  local reader=$!
  printf 'y\npipe.par\n' | "$corrhorn" >/dev/null 2>err &
  local writer=$!
  sleep 0.3
  kill -"$sig" "$writer"
  wait "$writer"
  local status=$?
  wait "$reader"
  [ "$status" -eq $((128 + sig)) ] || fail "signal $sig: status $status"
  [ "$(cat err)" = "corrhorn: error (200): program aborting due to $event event" ] ||
    fail "signal $sig: stderr $(cat err)"
  local size
  size=$(stat -c %s received)
  [ "$size" -gt 0 ] && [ "$size" -lt "$(stat -c %s full.geo)" ] ||
    fail "signal $sig: $size bytes received, not part of the file"
  cmp -s received <(head -c "$size" full.geo) || fail "signal $sig: received bytes differ from the design"
  [ "$(tail -c 2 received | od -An -c | tr -d ' ')" = '\r\n' ] || fail "signal $sig: a torn last line"
}

check 2 control-C
check 3 control-BREAK
check 1 window-CLOSE
exit "$failures"
