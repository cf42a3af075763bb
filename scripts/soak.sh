#!/bin/bash
# Soaks the engine: plays GAME_DIR headless with the bot (--bot SEED) for TICKS in-game ticks
# and judges the run. Fails (exit 1) on a crash or an error exit, a sanitizer report, a stretch
# of more than 10000 ticks in which the game state did not change while the bot played, or a
# resident memory that grew by more than 5 % from tick 10000 to the end, and on a run that does
# not end within SOAK_TIMEOUT seconds (default 3600: a hang).
#
#   scripts/soak.sh BINARY GAME_DIR TICKS SEED
set -u

if [ $# -ne 4 ]; then
    echo "usage: $0 BINARY GAME_DIR TICKS SEED" >&2
    exit 2
fi
binary=$1 game=$2 ticks=$3 seed=$4
max_stall=10000
max_growth_percent=5
time_limit=${SOAK_TIMEOUT:-3600}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Keep the user's settings, saves and temporary files out of it where the engine lets us.
folders=()
usage=$("$binary" --help 2>&1)
if grep -q -- '--user-dir' <<<"$usage"; then folders+=(--user-dir "$scratch/user"); fi
if grep -q -- '--work-dir' <<<"$usage"; then folders+=(--work-dir "$scratch/work"); fi

echo "soak: $binary on $game, $ticks ticks, bot seed $seed"
start=$(date +%s.%N)
# A sanitizer build keeps up to 256 MB of freed memory in quarantine, which would read as growth;
# a small quarantine still catches a use soon after the free. Leaks are judged as in the
# sanitizer test run.
here=$(cd "$(dirname "$0")" && pwd)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$scratch" TMPDIR="$scratch" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=8}" \
    LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    timeout --kill-after=10 "$time_limit" \
    "$binary" --headless --bot "$seed" --ticks "$ticks" "${folders[@]}" "$game" \
    >"$scratch/out.txt" 2>"$scratch/err.txt"
code=$?
end=$(date +%s.%N)
log="$scratch/err.txt"

failures=()
if [ "$code" -eq 124 ]; then
    failures+=("did not end within $time_limit s")
elif [ "$code" -eq 137 ]; then
    failures+=("killed (signal 9): a hang past the time limit, or the system ran out of memory")
elif [ "$code" -ge 128 ]; then
    failures+=("crashed: signal $((code - 128)) ($(kill -l $((code - 128)) 2>/dev/null || echo '?'))")
elif [ "$code" -ne 0 ]; then
    failures+=("exit code $code")
fi
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    failures+=("sanitizer report")
fi

# The bot's report: see SoakWatch.
value() { sed -n "s/^soak: $1 \([0-9]*\).*/\1/p" "$log" | tail -n 1; }
stall=$(value 'longest stretch without a state change:')
stall_from=$(sed -n 's/^soak: longest stretch.*(from tick \([0-9]*\)).*/\1/p' "$log" | tail -n 1)
memory_early=$(value 'resident memory at tick 10000:')
memory_end=$(value 'resident memory at the end:')
played=$(sed -n 's/^soak: \([0-9]* ticks, .*\)/\1/p' "$log" | tail -n 1)

if [ -z "$stall" ]; then
    failures+=("no report from the bot")
elif [ "$stall" -gt "$max_stall" ]; then
    failures+=("the state stood still for $stall ticks (over $max_stall)")
fi
growth=""
if [ -n "$memory_early" ] && [ -n "$memory_end" ] && [ "$memory_early" -gt 0 ]; then
    growth=$(awk -v a="$memory_early" -v b="$memory_end" 'BEGIN { printf "%.2f", (b - a) * 100 / a }')
    if awk -v g="$growth" -v m="$max_growth_percent" 'BEGIN { exit !(g > m) }'; then
        failures+=("resident memory grew by $growth % (over $max_growth_percent %)")
    fi
fi

echo "soak: wall time $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s, exit code $code"
echo "soak: played ${played:-?}"
echo "soak: longest stretch without a state change: ${stall:-?} ticks (from tick ${stall_from:-?})"
echo "soak: resident memory at tick 10000: ${memory_early:-?} kB, at the end: ${memory_end:-?} kB," \
    "growth ${growth:-?} %"
if [ ${#failures[@]} -gt 0 ]; then
    echo "soak: FAILED"
    for f in "${failures[@]}"; do echo "  - $f"; done
    echo "--- last lines of the engine's error output:"
    tail -n 40 "$log"
    exit 1
fi
echo "soak: passed"
