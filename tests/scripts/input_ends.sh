#!/usr/bin/env bash
# Console input and parameter files that end at every read in turn: each run
# ends with diagnostic 24 naming the source, right after the prompt whose
# answer is missing, with exit status 24.
set -u
corrhorn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

check_end() {  # label, expected stderr, number of prompts expected in stdout
  local label=$1 expected=$2 prompts=$3
  local status=$4
  [ "$status" -eq 24 ] || fail "$label: status $status"
  [ "$(cat err)" = "$expected" ] || fail "$label: stderr $(cat err)"
  # The last console record is the prompt of the read that found no input.
  local last
  last=$(tail -c 200 out | tr -d '\r' | tail -n 1)
  [[ "$last" == " "*" " ]] || fail "$label: the output does not end with a prompt: '$last'"
  local shown
  shown=$(grep -c -E '^ (File input|Enter|Add horn)' out)
  [ "$shown" -eq "$prompts" ] || fail "$label: $shown prompts shown, expected $prompts"
}

console_eof="corrhorn: severe (24): end-of-file during read, unit 5, file CONIN\$"

# Console mode: aperture and gain designs, cut after each answer.
aperture=(n "11 20" 3 10 1 10 1 1.5 2 horn.geo)
gain=(n "1 5" 4 10 0.1 30 2 14.15541 4 gain.geo)
for design in aperture gain; do
  declare -n answers=$design
  for ((k = 0; k < ${#answers[@]}; k++)); do
    if [ "$k" -gt 0 ]; then printf '%s\n' "${answers[@]:0:k}" >in; else : >in; fi
    "$corrhorn" <in >out 2>err
    check_end "$design console, $k answers" "$console_eof" $((k + 1)) $?
  done
done

# Standard input closed altogether.
"$corrhorn" <&- >out 2>err
check_end "closed standard input" "$console_eof" 1 $?

# File mode: the parameter file cut after each of its lines.
lines=("11 20" 3 10 1 10 1 1.5 2 horn.geo)
for ((k = 0; k < ${#lines[@]}; k++)); do
  if [ "$k" -gt 0 ]; then printf '%s\n' "${lines[@]:0:k}" >horn.par; else : >horn.par; fi
  printf 'y\nhorn.par\n' | "$corrhorn" >out 2>err
  check_end "parameter file, $k lines" \
    "corrhorn: severe (24): end-of-file during read, unit 50, file $work/horn.par" $((k + 3)) $?
done

exit "$failures"
