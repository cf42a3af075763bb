#!/bin/sh
# Runs every fuzz target of a fuzz build for a set time, as many at once as there are cores.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS FINDINGS_DIR [TARGET...]
# New inputs that reach new code collect in BUILD_DIR/corpus/NAME; crashes, leaks and hangs are
# written to FINDINGS_DIR/NAME, the fuzzer's output to BUILD_DIR/logs/NAME.log. Prints one line
# per target and exits 1 when anything was found.
set -eu
build=$1
seconds=$2
findings=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/../scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

if [ "${FUZZ_ONE:-}" ]; then
    name=$1
    mkdir -p "$build/corpus/$name" "$findings/$name" "$build/logs"
    set -- -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$findings/$name/" "$build/corpus/$name"
    [ -d "$here/corpus/$name" ] && set -- "$@" "$here/corpus/$name"
    [ -f "$here/$name.dict" ] && set -- -dict="$here/$name.dict" "$@"
    /usr/bin/time -o "$build/logs/$name.cpu" -f '%U %S' \
        "$build/fuzz/fuzz_$name" "$@" >"$build/logs/$name.log" 2>&1 || true
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    cpu=$(awk 'END { printf "%d", $1 + $2 }' "$build/logs/$name.cpu")
    printf '%-16s %6ss wall %6ss CPU %10s runs  %s finding(s)\n' "$name" "$seconds" "$cpu" \
        "${runs:-?}" "$(ls "$findings/$name" | wc -l)"
    exit 0
fi

[ $# -gt 0 ] || set -- $(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
printf '%s\n' "$@" | FUZZ_ONE=1 xargs -P "${FUZZ_JOBS:-$(nproc)}" -I{} \
    "$0" "$build" "$seconds" "$findings" {}

for name in "$@"; do
    [ -z "$(ls "$findings/$name" 2>/dev/null)" ] || exit 1
done
