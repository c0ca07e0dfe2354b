#!/usr/bin/env bash
# Builds the fuzz build and runs every fuzz target (or the ones named) for a while, side by side.
#
#   fuzz/run-long.sh [seconds] [target...]      seconds: per target, default 300
#
# The fuzz build is made in $FUZZ_BUILD (default build-fuzz): an absolute folder as it is, a
# relative one under the project's root.
# Each target runs in its own scratch folder under $FUZZ_RUN_DIR (default /tmp/dbd-fuzz-long)
# over a fresh corpus folder seeded from fuzz/corpus/<name>/, so the source tree never sees what
# libFuzzer adds. At most $FUZZ_PARALLEL targets (default: the number of cores) run at once. At
# the end each target's result, runs, new corpus inputs, findings and slow inputs are listed; a
# failing input is left in <scratch>/<name>/artifacts/. The exit status is 1 when any target
# failed.
# With $FUZZ_RUNS set, each target also stops once it has run that many inputs. $FUZZ_TIMEOUT is
# libFuzzer's time-out for one input, in seconds of the clock on the wall (default 10): on a
# machine shared with other work, at low priority, a run may need a longer one, or an input that
# waited for the processor counts as a hang.
# With $FUZZ_JOBS set to N, each target runs as N fuzzing processes over its one corpus folder (for
# a slow target, to reach many inputs in less time); $FUZZ_RUNS is then the target's total, shared
# out among them, and the runs listed at the end are their sum. Each process logs to fuzz-<i>.log
# in the target's scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

SECONDS_PER_TARGET="${1:-300}"
shift || true
if ! [[ "$SECONDS_PER_TARGET" =~ ^[0-9]+$ ]] || [ "$SECONDS_PER_TARGET" -eq 0 ]; then
  echo "usage: $0 [seconds] [target...]" >&2
  exit 2
fi

# The fuzz build's folder: an absolute one as it is, a relative one under the project's root.
FUZZ_BUILD="${FUZZ_BUILD:-build-fuzz}"
[[ "$FUZZ_BUILD" = /* ]] || FUZZ_BUILD="$ROOT/$FUZZ_BUILD"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDBD_FUZZ=ON >/dev/null
cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target fuzz_targets

if [ "$#" -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for src in fuzz/*.cpp; do
    TARGETS+=("$(basename "$src" .cpp)")
  done
fi

RUN_DIR="${FUZZ_RUN_DIR:-/tmp/dbd-fuzz-long}"
PARALLEL="${FUZZ_PARALLEL:-$(nproc)}"
JOBS="${FUZZ_JOBS:-1}"
if ! [[ "$JOBS" =~ ^[0-9]+$ ]] || [ "$JOBS" -eq 0 ]; then
  echo "FUZZ_JOBS must be a number of processes, 1 or more" >&2
  exit 2
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# As in the tests: dates read the same everywhere, and the C library does not look at
# /etc/localtime again for every conversion.
export TZ="${TZ:-UTC}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
  local name="$1"
  local work="$RUN_DIR/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -r "fuzz/corpus/$name/." "$work/corpus/"
  fi
  local rc=0
  # Memory past half the limit would otherwise make libFuzzer hand the allocator's free memory
  # back to the system every second, after which every allocation faults its pages in again: a
  # target whose memory has grown to that (labeltext after a few hundred thousand inputs) then
  # runs at less than half its speed. The limit itself still ends a run that grows past it.
  local -a args=(-max_total_time="$SECONDS_PER_TARGET" -timeout="${FUZZ_TIMEOUT:-10}"
                 -rss_limit_mb=2048 -purge_allocator_interval=-1
                 -artifact_prefix="$work/artifacts/")
  if [ "$JOBS" -gt 1 ]; then
    args+=(-jobs="$JOBS" -workers="$JOBS")
    # Rounded up, so the processes together run at least $FUZZ_RUNS inputs.
    [ -z "${FUZZ_RUNS:-}" ] || args+=(-runs="$(((FUZZ_RUNS + JOBS - 1) / JOBS))")
  else
    [ -z "${FUZZ_RUNS:-}" ] || args+=(-runs="$FUZZ_RUNS")
  fi
  (cd "$work" && "$FUZZ_BUILD/fuzz/fuzz_$name" "${args[@]}" corpus >"$work/log" 2>&1) || rc=$?
  echo "$rc" >"$work/rc"
}

echo "running ${#TARGETS[@]} targets for ${SECONDS_PER_TARGET}s each, $PARALLEL at a time" \
  "($JOBS process(es) each), in $RUN_DIR"
mkdir -p "$RUN_DIR"
running=0
for name in "${TARGETS[@]}"; do
  if [ ! -x "$FUZZ_BUILD/fuzz/fuzz_$name" ]; then
    echo "no fuzz target $name" >&2
    exit 2
  fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
printf '%-22s %-7s %12s %9s %9s %5s\n' target result runs new findings slow
for name in "${TARGETS[@]}"; do
  work="$RUN_DIR/$name"
  rc="$(cat "$work/rc" 2>/dev/null || echo "?")"
  runs=""
  # With several processes the main log repeats each process's log when it ends: count theirs.
  logs=("$work/log")
  [ "$JOBS" -le 1 ] || logs=("$work"/fuzz-*.log)
  for log in "${logs[@]}"; do
    [ -f "$log" ] || continue
    n="$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || true)"
    if [ -z "$n" ]; then
      # A run stopped by a finding says how far it got on its last status line.
      n="$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)"
    fi
    [ -z "$n" ] || runs="$((${runs:-0} + n))"
  done
  # New: inputs the run added to its corpus (candidates for fuzz/corpus after -merge=1 and
  # minimising). Findings: the failing inputs left in artifacts/ (crashes, failed checks, leaks,
  # time-outs, memory). Slow: inputs that took more than ten seconds but passed, which libFuzzer
  # keeps there too; on a loaded machine they may only have waited for the processor.
  seeds="$(find "fuzz/corpus/$name" -type f 2>/dev/null | wc -l)"
  found="$(find "$work/corpus" -type f | wc -l)"
  findings="$(find "$work/artifacts" -type f ! -name 'slow-unit-*' | wc -l)"
  slow="$(find "$work/artifacts" -type f -name 'slow-unit-*' | wc -l)"
  if [ "$rc" = "0" ]; then
    result=ok
  else
    result=FAILED
    failed=1
  fi
  printf '%-22s %-7s %12s %9s %9s %5s\n' "$name" "$result" "${runs:-?}" "$((found - seeds))" \
    "$findings" "$slow"
done
[ "$failed" = "0" ] || echo "failing inputs and logs are under $RUN_DIR/<target>/"
exit "$failed"
