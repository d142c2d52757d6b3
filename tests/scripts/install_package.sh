#!/usr/bin/env bash
# The install rules and the Debian package: `cmake --install` into a
# temporary prefix and `cpack -G DEB` unpacked with `dpkg -x` must both give
# bin/corrhorn and its manual page (and corrhorn-report, corrhorn-simulate and corrhorn-optimize
# with their pages when the build has them), and the installed corrhorn must design the example horn byte for byte
# as the golden case does.
#
# install_package.sh BUILD_DIR VERSION STATIC(0|1) REPORT(0|1) SIMULATE(0|1) PARAMETER_FILE GOLDEN_GEOMETRY [OPTIMIZE(0|1)]
set -u
build=$1
version=$2
static=$3
report=$4
simulate=$5
parameter_file=$6
golden=$7
optimize=${8:-0}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The files an installation under ROOT/PREFIX must hold, and the example run.
check_tree() {  # label, prefix directory
  local label=$1 prefix=$2
  local tools=(corrhorn)
  [ "$report" = 1 ] && tools+=(corrhorn-report)
  [ "$simulate" = 1 ] && tools+=(corrhorn-simulate)
  [ "$optimize" = 1 ] && tools+=(corrhorn-optimize)
  for tool in "${tools[@]}"; do
    [ -x "$prefix/bin/$tool" ] || fail "$label: no executable bin/$tool"
    [ -s "$prefix/share/man/man1/$tool.1" ] || fail "$label: no share/man/man1/$tool.1"
  done
  # The manual page states the version of the build it came with.
  if ! head -n 5 "$prefix/share/man/man1/corrhorn.1" 2>/dev/null |
      grep -q "^\.TH CORRHORN 1 .*\"corrhorn $version\""; then
    fail "$label: corrhorn.1 does not name version $version in its .TH line"
  fi
  # The installed tool designs the example horn.
  local run="$work/run-$label"
  mkdir -p "$run"
  # A name typed at the prompt holds at most 40 characters: run on a copy.
  cp "$parameter_file" "$run/" || fail "$label: cannot copy $parameter_file"
  (cd "$run" && printf 'y\n%s\n' "$(basename "$parameter_file")" |
    "$prefix/bin/corrhorn" >stdout 2>stderr)
  local status=$?
  [ "$status" -eq 0 ] || fail "$label: corrhorn exit status $status: $(cat "$run/stderr")"
  local geometry
  geometry=$(sed -n 9p "$parameter_file" | tr -d ' \r')
  cmp -s "$run/$geometry" "$golden" || fail "$label: $geometry differs from $golden"
}

# (1) cmake --install into a temporary prefix.
if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  check_tree install "$work/prefix"
else
  fail "cmake --install: $(cat "$work/install.log")"
fi

# (2) cpack -G DEB with its output and scratch files in the temporary folder.
if (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") \
    >"$work/cpack.log" 2>&1; then
  debs=("$work"/package/*.deb)
  if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made ${#debs[@]} packages: ${debs[*]}"
  else
    deb=${debs[0]}
    [ "$(dpkg-deb -f "$deb" Package)" = corrhorn ] || fail "package name $(dpkg-deb -f "$deb" Package)"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "package has no maintainer"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "package has no description"
    depends=$(dpkg-deb -f "$deb" Depends)
    dpkg -x "$deb" "$work/root" || fail "dpkg -x $deb"
    # corrhorn needs nothing (when linked statically); every shared library that a packaged
    # program loads comes from a package that the package depends on.
    if [ "$static" = 1 ] && command -v file >/dev/null; then
      file -L "$work/root/usr/bin/corrhorn" | grep -q 'statically linked' ||
        fail "the packaged corrhorn is not statically linked: $(file -L "$work/root/usr/bin/corrhorn")"
      [ "$report" = 1 ] || [ "$simulate" = 1 ] || [ -z "$depends" ] ||
        fail "a static corrhorn's package depends on: $depends"
    fi
    # Package names in Depends, one a line.
    depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
    for tool in "$work"/root/usr/bin/*; do
      # The libraries the program names itself; theirs come with their own packages.
      for needed in $(objdump -p "$tool" 2>/dev/null | awk '$1 == "NEEDED" { print $2 }'); do
        library=$(ldd "$tool" | awk -v name="$needed" '$1 == name { print $3 }')
        [ -n "$library" ] || { fail "$(basename "$tool"): $needed not found"; continue; }
        owner=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$owner" ] || owner=$(dpkg -S "$library" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$owner" ] || { fail "$(basename "$tool"): no package holds $library"; continue; }
        grep -qxF "$owner" <<<"$depended" ||
          fail "$(basename "$tool") needs $library of $owner, which the package does not depend on"
      done
    done
    # corrhorn-simulate runs the engine's executable, loads PLplot's cairo driver and needs the
    # threaded OpenBLAS.
    if [ "$simulate" = 1 ]; then
      for runtime in openems plplot-driver-cairo libopenblas0-pthread; do
        grep -qx "$runtime" <<<"$depended" ||
          fail "the package does not depend on $runtime, which corrhorn-simulate needs at run time"
      done
    fi
    # corrhorn-optimize's search library, named in the package's dependencies.
    if [ "$optimize" = 1 ]; then
      grep -qx libpagmo8 <<<"$depended" ||
        fail "the package does not depend on libpagmo8, which corrhorn-optimize needs at run time"
    fi
    check_tree package "$work/root/usr"
  fi
else
  fail "cpack -G DEB: $(tail -n 20 "$work/cpack.log")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "install tree and Debian package checked"
