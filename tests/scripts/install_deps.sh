#!/usr/bin/env bash
# The dependency script and the README agree with what CI runs: once the build has
# run, every package the script names is installed, so it is silent and ends 0 (run as
# an unprivileged user where possible: it then never installs); the README's two
# commands call it first, and .ci/run holds the README's test command word for word.
# install_deps.sh SOURCE_DIR
set -u
source_dir=$1
script=$source_dir/scripts/install-deps
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # A checkout under a private folder (root's home) is out of that user's reach.
  "${as_user[@]}" test -x "$script" || as_user=()
fi
output=$("${as_user[@]}" "$script" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "install-deps ended $status: $output"
[ -z "$output" ] || fail "install-deps printed with nothing to install: $output"

# The README's indented command lines that call the script.
commands=$(grep -E '^    scripts/install-deps && ' "$source_dir/README.md")
build_and_run=$(grep -F 'examples/aperture_mm.par' <<<"$commands")
test_command=$(grep -F 'cmake --workflow --preset default' <<<"$commands")
[ -n "$build_and_run" ] || fail "README: no build-and-run command starting with scripts/install-deps"
[ -n "$test_command" ] || fail "README: no test command starting with scripts/install-deps"
if [ -n "$test_command" ] && ! grep -qxF "${test_command#    }" "$source_dir/.ci/run"; then
  fail ".ci/run does not run the README's test command: ${test_command#    }"
fi

[ "$failures" -eq 0 ] && echo "install-deps: all packages present; README and .ci/run agree"
exit $((failures > 0))
