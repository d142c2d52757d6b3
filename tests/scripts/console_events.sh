#!/usr/bin/env bash
# Console interrupts at a prompt: Ctrl-C (SIGINT), Ctrl-\ (SIGQUIT) and a
# closed terminal (SIGHUP) each write their diagnostic and end the run with
# status 128 plus the signal number.
set -u
corrhorn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # signal number, event name
  local sig=$1 event=$2
  mkfifo "$work/in"
  "$corrhorn" <"$work/in" >"$work/out" 2>"$work/err" &
  local pid=$!
  exec 3>"$work/in"                      # keeps standard input open: the tool waits
  for _ in $(seq 100); do grep -q "File input?" "$work/out" 2>/dev/null && break; sleep 0.05; done
  kill -"$sig" "$pid"
  wait "$pid"
  local status=$?
  exec 3>&-
  local expected="corrhorn: error (200): program aborting due to $event event"
  if [ "$status" -ne $((128 + sig)) ] || [ "$(cat "$work/err")" != "$expected" ]; then
    echo "signal $sig: status $status, stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
  rm -f "$work/in"
}

check 2 control-C
check 3 control-BREAK
check 1 window-CLOSE
exit "$failures"
