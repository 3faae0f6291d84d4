#!/usr/bin/env bash
# The backend's load figures: florimbo-load plays the same players against
#   (a) one florimbo-backend on SQLite,
#   (b) one on PostgreSQL + Redis,
#   (c) three on PostgreSQL + Redis (the players spread round-robin over them),
# each started fresh in a temporary folder on loopback ports (PostgreSQL and Redis too, thrown
# away afterwards), and prints the three rows side by side: requests per second, p50 and p99
# latency, errors, lost writes and the players that could not be read back. (b) and (c) are
# left out, with a message, when this florimbo-backend has no --redis.
# Usage: bench/scripts/load_figures.sh [--players N] [--seconds S] [--build DIR]
#   (default 500 players for 60 s, programs from build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."

players=500
seconds=60
build=build/release
while [ $# -gt 0 ]; do
    case "$1" in
    --players) players=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --help)
        sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "load_figures: unknown option $1 (try --help)" >&2
        exit 2
        ;;
    esac
done

backend=$build/apps/florimbo-backend
load=$build/apps/florimbo-load
for program in "$backend" "$load"; do
    if [ ! -x "$program" ]; then
        echo "load_figures: $program is missing: cmake --preset release && cmake --build --preset release --target florimbo-backend florimbo-load" >&2
        exit 1
    fi
done
seed=bench/scripts/load_seed.json

work=$(mktemp -d -t florimbo-load.XXXXXX)
started_pids=()
postgres_data=""
started_redis=""
run_as=()

cleanup() {
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$started_redis" ]; then
        kill "$started_redis" 2>/dev/null || true
        wait "$started_redis" 2>/dev/null || true
    fi
    if [ -n "$postgres_data" ]; then
        "${run_as[@]}" "$pg_bin/pg_ctl" -D "$postgres_data" -m fast stop >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A loopback port nothing listens on.
free_port() {
    local port
    while true; do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
}

# Starts florimbo-backend with the arguments given, on a port it picks, and sets $url once it
# serves (its output goes to $work/<name>.log).
start_backend() {
    local name=$1
    shift
    "$backend" --listen 127.0.0.1:0 --seed "$seed" --access-log off "$@" >"$work/$name.log" 2>&1 &
    started_pids+=($!)
    local pid=$!
    for _ in $(seq 300); do
        url=$(sed -n 's/^florimbo-backend listening on \(http[^ ]*\) .*/\1/p' "$work/$name.log")
        if [ -n "$url" ]; then
            return
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "load_figures: $name did not start:" >&2
    cat "$work/$name.log" >&2
    exit 1
}

stop_backends() {
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    started_pids=()
}

# Plays the players against the URLs given; the report goes to $work/<name>.txt.
play() {
    local name=$1
    shift
    local urls=()
    for u in "$@"; do
        urls+=(--url "$u")
    done
    echo "== ($name) $players players for $seconds s against $*" >&2
    "$load" "${urls[@]}" --players "$players" --seconds "$seconds" --json "$work/$name.json" \
        >"$work/$name.txt" || true
    cat "$work/$name.txt" >&2
}

# Starts a throwaway PostgreSQL cluster and a Redis server on free loopback ports.
start_postgres_and_redis() {
    pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
    if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
        echo "load_figures: PostgreSQL is not installed (scripts/setup)" >&2
        exit 1
    fi
    postgres_data=$work/postgres
    mkdir -p "$postgres_data"
    if [ "$(id -u)" -eq 0 ]; then
        # PostgreSQL refuses to run as root.
        chown postgres "$work" "$postgres_data"
        run_as=(runuser -u postgres --)
    fi
    pg_port=$(free_port)
    "${run_as[@]}" "$pg_bin/initdb" -D "$postgres_data" -U florimbo --auth=trust >"$work/initdb.log"
    "${run_as[@]}" "$pg_bin/pg_ctl" -D "$postgres_data" -l "$work/postgres.log" -w \
        -o "-p $pg_port -k $work -c listen_addresses=127.0.0.1 -c max_connections=400 -c fsync=on" \
        start >/dev/null
    redis_port=$(free_port)
    redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no \
        >"$work/redis.log" 2>&1 &
    started_redis=$!
    for _ in $(seq 100); do
        if redis-cli -p "$redis_port" ping >/dev/null 2>&1; then
            return
        fi
        sleep 0.1
    done
    echo "load_figures: redis-server did not start" >&2
    exit 1
}

new_database() {
    "${run_as[@]}" "$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U florimbo "$1"
    redis-cli -p "$redis_port" flushall >/dev/null
}

rows=()

# (a) one instance on SQLite.
start_backend a --db "$work/a/backend.db"
play a "$url"
stop_backends
rows+=(a)

if "$backend" --help | grep -q -- '--redis'; then
    start_postgres_and_redis
    # A request holds its service thread while it waits on PostgreSQL, so each instance gets as
    # many threads as database connections.
    engines=(--threads 16 --db-connections 16 --redis "redis://127.0.0.1:$redis_port")

    # (b) one instance on PostgreSQL + Redis.
    new_database load_b
    start_backend b --db "postgresql://florimbo@127.0.0.1:$pg_port/load_b" "${engines[@]}"
    play b "$url"
    stop_backends
    rows+=(b)

    # (c) three instances on one PostgreSQL + Redis, started one after another.
    new_database load_c
    urls=()
    for i in 1 2 3; do
        start_backend "c$i" --db "postgresql://florimbo@127.0.0.1:$pg_port/load_c" "${engines[@]}"
        urls+=("$url")
    done
    play c "${urls[@]}"
    stop_backends
    rows+=(c)
else
    echo "load_figures: $backend has no --redis: (b) and (c) left out" >&2
fi

# The rows side by side, read off each report's "all" row and its lost writes.
declare -A setups=(
    [a]="one instance, SQLite"
    [b]="one instance, PostgreSQL + Redis"
    [c]="three instances, PostgreSQL + Redis"
)
echo
printf '%-38s %12s %9s %9s %9s %12s %8s\n' "$players players, $seconds s" "requests/s" "p50 ms" \
    "p99 ms" "errors" "lost writes" "unread"
for row in "${rows[@]}"; do
    report=$work/$row.txt
    read -r rate p50 p99 errors < <(awk '$1 == "all" { print $3, $5, $7, $4 }' "$report")
    lost=$(sed -n 's/^lost writes: \([0-9]*\).*/\1/p' "$report")
    unread=$(sed -n 's/^lost writes: .*; \([0-9]*\) players could not be read back.*/\1/p' "$report")
    printf '%-38s %12s %9s %9s %9s %12s %8s\n' "(${row}) ${setups[$row]}" "${rate:--}" "${p50:--}" \
        "${p99:--}" "${errors:--}" "${lost:--}" "${unread:-0}"
done
