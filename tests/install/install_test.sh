#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, checks what lies there, then
# builds the C programs handshake.c (the classic entry point) and
# in_memory.c (the in-memory interface, run on the cantilever example)
# against it twice, with cc through pkg-config and through a CMake project
# that uses find_package(korvel), and runs them.
#   install_test.sh BUILD_DIR WORK_DIR [EXTRA_C_FLAGS]
# EXTRA_C_FLAGS reach both builds (a sanitizer build's library needs its
# runtime linked into the program).
set -euo pipefail
build=$1
work=$2
extra=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "install test: $*" >&2; exit 1; }
for f in include/korvel/korvel.h lib/libkorvel.so.1.1.0 bin/korvel \
         lib/cmake/korvel/korvelConfig.cmake lib/cmake/korvel/korvelConfigVersion.cmake \
         lib/cmake/korvel/korvelTargets.cmake lib/pkgconfig/korvel.pc; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ "$(readlink "$prefix/lib/libkorvel.so.1")" = libkorvel.so.1.1.0 ] || fail "libkorvel.so.1 does not link to libkorvel.so.1.1.0"
[ "$(readlink "$prefix/lib/libkorvel.so")" = libkorvel.so.1 ] || fail "libkorvel.so does not link to libkorvel.so.1"
soname=$(readelf -d "$prefix/lib/libkorvel.so.1.1.0" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = libkorvel.so.1 ] || fail "SONAME is '$soname', not libkorvel.so.1"
exported=$(nm -D --defined-only "$prefix/lib/libkorvel.so.1.1.0" | awk '$2 == "T" {print $3}' | sort)
declared=$( (echo IKORVEL; sed -n 's/^KORVEL_API .*[ *]\(korvel_[a-z_]*\)(.*/\1/p' "$prefix/include/korvel/korvel.h") | sort)
[ "$exported" = "$declared" ] || fail "the library exports '$exported', not the declared '$declared'"
"$prefix/bin/korvel" --version >/dev/null || fail "the installed tool does not run"

# cc through pkg-config
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
libdir=$(pkg-config --variable=libdir korvel)
# shellcheck disable=SC2046,SC2086
cc -std=c99 -Wall -Wextra -Werror $extra -o "$work/handshake_pc" "$here/handshake.c" \
   $(pkg-config --cflags --libs korvel) -Wl,-rpath,"$libdir"
"$work/handshake_pc"
example=$here/../../examples/cantilever/cantilever.dat
# shellcheck disable=SC2046,SC2086
cc -std=c99 -Wall -Wextra -Werror $extra -o "$work/in_memory_pc" "$here/in_memory.c" \
   $(pkg-config --cflags --libs korvel) -Wl,-rpath,"$libdir"
"$work/in_memory_pc" "$example"

# a CMake project through find_package
cmake -S "$here/consumer" -B "$work/consumer" -G Ninja -DCMAKE_C_COMPILER=cc \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="$extra" \
      -DCMAKE_EXE_LINKER_FLAGS="$extra" >"$work/consumer.log"
cmake --build "$work/consumer" >>"$work/consumer.log"
"$work/consumer/handshake"
"$work/consumer/in_memory" "$example"

# the installed Python package finds the installed library and tool by
# itself, for an input data file and for a named input (not with a
# sanitizer build's library, whose runtime python3 does not load); Debian's
# python3 where there is one
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || true)
for f in __init__.py named.py; do
  [ -f "$prefix/lib/python3/dist-packages/korvel/$f" ] || fail "the Python package's $f is not installed"
done
if [ -z "$extra" ] && [ -n "$python" ]; then
  for input in "$example" "${example%.dat}.toml"; do
    outcome=$(env -u KORVEL_LIBRARY -u KORVEL_TOOL PATH=/usr/bin:/bin \
      PYTHONPATH="$prefix/lib/python3/dist-packages" "$python" -c \
      "import korvel, sys; print(korvel.run(sys.argv[1]).problems[0].outcome)" "$input")
    [ "$outcome" = closed ] || fail "the installed Python package gave '$outcome' for $input, not closed"
  done
fi
