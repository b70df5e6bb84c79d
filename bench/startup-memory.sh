#!/bin/sh
# Peak memory at start-up: the desktop program against the smallest Qt window
# of the same size (levora-bench-window: one line of Chinese text, nothing
# else), each run until its peak resident set has stopped growing, on X11 under
# Xvfb (on Qt's offscreen platform where there is no Xvfb, or with
# QT_QPA_PLATFORM=offscreen).
# Target: the program's peak at most 1.25 × the reference window's.
# Usage: bench/startup-memory.sh [BUILD_DIR]   (RUNS=… runs each, the median counts)
set -eu

build=${1:-build}
RUNS=${RUNS:-3}
program=$build/bin/levora-tax
reference=$build/bin/levora-bench-window
for p in "$program" "$reference"; do
  [ -x "$p" ] || { echo "startup-memory: $p is not built" >&2; exit 2; }
done

if [ "${QT_QPA_PLATFORM:-}" != offscreen ] && [ -z "${LEVORA_BENCH_XVFB:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    LEVORA_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  export QT_QPA_PLATFORM=offscreen
fi
[ -n "${LEVORA_BENCH_XVFB:-}" ] && platform="xcb on Xvfb" || platform=offscreen
# The same fonts and messages for both, whatever the caller's session.
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# Peak resident set in KiB of one start: sampled every 0.1 s until it has not
# grown for 1.5 s (the window is up and painted), 30 s at most.
peak() {
  "$1" >/dev/null 2>&1 &
  pid=$!
  last=0 still=0 ticks=0
  while [ "$still" -lt 15 ] && [ "$ticks" -lt 300 ]; do
    sleep 0.1
    now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] || { echo "startup-memory: $1 ended by itself" >&2; exit 1; }
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0 last=$now; fi
    ticks=$((ticks + 1))
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$last"
}

median() {
  i=0 runs=""
  while [ "$i" -lt "$RUNS" ]; do
    runs="$runs $(peak "$1")"
    i=$((i + 1))
  done
  printf '%s\n' $runs | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

ref=$(median "$reference")
app=$(median "$program")
awk -v ref="$ref" -v app="$app" -v platform="$platform" 'BEGIN {
    printf "start-up peak RSS (%s): reference window %.1f MiB, levora-tax %.1f MiB, ratio %.2f (target at most 1.25)\n",
           platform, ref / 1024, app / 1024, app / ref
}'
