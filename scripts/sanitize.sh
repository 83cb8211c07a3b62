#!/usr/bin/env bash
# SPDX-FileCopyrightText: Kestrun Ads developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kestrun Ads with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan and runs the whole test suite on that build. Any report fails,
# also one from a program that a test started in the background: every report
# is written to build-asan/sanitizer-reports, and any file there fails the run.
# Usage: scripts/sanitize.sh [ctest arguments, e.g. -R tst_badpictures]
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

ASAN_BUILD="${KESTRUN_ASAN_BUILD:-$KESTRUN_TOP/build-asan}"
reports="$ASAN_BUILD/sanitizer-reports"

# -O1 keeps the suite fast enough and the reports readable; assert() stays on.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"

# Qt and the libraries below it are not instrumented; the suppressions name
# only leaks of their own (see the file).
# intercept_tls_get_addr=0: GCC 12's sanitizers guess the bounds of a
# library's thread-local block from the 16 bytes before it when the block
# starts 16 bytes into a page, a layout of glibc 2.19 only. Here such a block
# is one of the allocator's own and those bytes are its chunk header, so about
# one process in a hundred that loads the X11 platform plugin reads a bogus
# range at exit and dies with "Tracer caught signal 11". Without the guess the
# blocks are still found, through each thread's vector of them.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$KESTRUN_TOP/scripts/lsan-suppressions.txt:print_suppressions=0"

rm -rf "$reports"
mkdir -p "$reports"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$KESTRUN_TOP" -B "$ASAN_BUILD" "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUN_BENCHMARKS=OFF -DKESTRUN_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$ASAN_BUILD" -j"$(nproc)"

# The leak check must work before the suite's silence means anything.
canary="$ASAN_BUILD/lsan-canary"
rm -rf "$canary"
mkdir -p "$canary"
g++ -shared -fPIC -O1 -o "$canary/libslot.so" "$KESTRUN_TOP/scripts/lsan-canary/slot.cpp"
# shellcheck disable=SC2086 # the flags are words
g++ $flags -o "$canary/canary" "$KESTRUN_TOP/scripts/lsan-canary/canary.cpp" -ldl
ASAN_OPTIONS="${ASAN_OPTIONS%%:log_path=*}:log_path=$canary/report" \
  "$canary/canary" "$canary/libslot.so" || true
if ! grep -qs "plantedLeak" "$canary"/report.* ||
  ! grep -qs "SUMMARY: .* 24 byte(s) leaked in 1 allocation(s)" "$canary"/report.*; then
  echo "FAIL: the leak check did not report exactly the planted leak:"
  cat "$canary"/report.* 2>/dev/null
  exit 1
fi
echo "The leak check found the planted leak and nothing else."

status=0
(cd "$ASAN_BUILD" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?

shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
  echo "Sanitizer reports (${#found[@]}):"
  for f in "${found[@]}"; do
    echo "==== $f"
    cat "$f"
  done
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "FAIL: the sanitizer build of the test suite failed"
else
  echo "The sanitizer build passed every test with no report."
fi
exit "$status"
