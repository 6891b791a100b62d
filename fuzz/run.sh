#!/usr/bin/env bash
# Runs the RTF reader's fuzzer for a bounded time:
#
#   fuzz/run.sh <rtf_fuzz binary> <seconds>
#
# The seeds (fuzz/corpus) are copied into a scratch folder that the fuzzer may
# grow, so the source tree is never written. Exits non-zero on a finding (a
# crash, a sanitizer report, a timeout or running out of memory) and keeps the
# input that caused it, whose path it prints. Prints the executions reached.
#
# A longer run, for instance before a release, is the same command with more
# time, e.g. fuzz/run.sh build-fuzz/fuzz/rtf_fuzz 3600.
set -uo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 <rtf_fuzz binary> [seconds]" >&2
  exit 2
fi
binary=$1
seconds=${2:-60}
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -x "$binary" ]; then
  echo "fuzz: no fuzzer at $binary" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/rtf-fuzz.XXXXXX")"
mkdir -p "$work/corpus" "$work/findings"
cp "$here"/corpus/* "$work/corpus/"

# Leaks count as findings; the reader holds nothing between inputs.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$binary" \
  -max_total_time="$seconds" \
  -timeout=10 \
  -rss_limit_mb=4096 \
  -max_len=65536 \
  -len_control=0 \
  -dict="$here/rtf.dict" \
  -artifact_prefix="$work/findings/" \
  -print_final_stats=1 \
  "$work/corpus" >"$work/log" 2>&1
status=$?

executions="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -n 1)"
if [ -z "$executions" ]; then
  executions="$(grep -o '^#[0-9]*' "$work/log" | tail -n 1 | tr -d '#')"
fi
echo "fuzz: ${executions:-0} executions in ${seconds} s, corpus $(ls "$work/corpus" | wc -l) inputs"

findings=("$work"/findings/*)
if [ "$status" -ne 0 ] || [ -e "${findings[0]}" ]; then
  tail -n 60 "$work/log"
  echo "fuzz: FINDING (exit $status); the input and the log are kept in $work" >&2
  exit 1
fi
rm -rf "$work"
exit 0
