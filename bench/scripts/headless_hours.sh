#!/bin/bash
# The CPU of the headless game hours beside the board scene alone, taking turns so that the
# machine's load falls on all three alike: each round runs the real program on the full board's
# and the empty board's hour script (each in a fresh data folder, as game_hour_bench does), and
# every third round board_bench's seven hours (its CPU divided by seven, its set-up included).
# Prints the medians and the two ratios the goals name (docs/performance.md).
# Usage: bench/scripts/headless_hours.sh [BUILD_DIR (default build/release)] [ROUNDS (default 9)]
set -euo pipefail
if [ "${1:-}" = "--help" ]; then
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build/release}"
rounds="${2:-9}"
for program in "$build/apps/florimbo" "$build/bench/board_bench"; do
    [ -x "$program" ] || { echo "headless_hours: $program is missing; build the release preset first" >&2; exit 1; }
done
command -v perf >/dev/null || { echo "headless_hours: perf is needed (linux-perf)" >&2; exit 1; }
cpu_ms() { perf stat -x, -e task-clock "$@" 2>&1 >/dev/null | grep task-clock | cut -d, -f1; }
for round in $(seq "$rounds"); do
    for board in full empty; do
        data="$(mktemp -d)"
        echo "$board $(cpu_ms "$build/apps/florimbo" --headless --backend none --seed 3 \
            --data-dir "$data" --script "$here/${board}_board_hour.txt")"
        rm -rf "$data"
    done
    if [ $((round % 3)) = 0 ]; then
        echo "board $(cpu_ms "$build/bench/board_bench" --benchmark_filter=BM_FullBoardHour | awk '{print $1 / 7}')"
    fi
done | python3 -c '
import statistics, sys
runs = {}
for line in sys.stdin:
    name, value = line.split()
    runs.setdefault(name, []).append(float(value))
median = {name: statistics.median(values) for name, values in runs.items()}
for name in ("full", "empty", "board"):
    if name in median:
        print(f"{name:6} CPU median {median[name]:7.1f} ms over {len(runs[name])} runs")
if "board" in median:
    print("full over board %.3f (at most 1.2)" % (median["full"] / median["board"]))
print("empty over full %.3f (at most 1/3)" % (median["empty"] / median["full"]))
'
