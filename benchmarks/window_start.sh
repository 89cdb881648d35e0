#!/usr/bin/env bash
# Measures how long after its launch RDisc shows its first wheel: each run starts the window on
# a demo folder with RDISC_STARTUP_PROBE, which ends the program once the wheel is painted.
# usage: benchmarks/window_start.sh [--build DIR] [--other RDISC] [--runs N] [--offscreen]
#                                   [--display-per-run]
#   --build DIR        the build whose shell/rdisc is measured (default: build)
#   --other RDISC      a second rdisc (e.g. a build of an earlier commit with the same probe), run
#                      in turn with this one; it gets its folder through RDISC_FOLDER
#   --runs N           runs of each (default 30)
#   --offscreen        Qt's offscreen platform instead of a virtual X display (xvfb-run)
#   --display-per-run  a new virtual display and session bus for every run, as a user's launch
#                      finds them; by default all runs share one, launched back to back
set -euo pipefail

build=build other= runs=30 offscreen=false perRun=false
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --other) other=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --offscreen) offscreen=true; shift ;;
        --display-per-run) perRun=true; shift ;;
        -h|--help) sed -n '2,12s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "window_start: unknown option $1" >&2; exit 2 ;;
    esac
done
rdisc=$(realpath "$build/shell/rdisc")
tool=$(realpath "$build/tools/rdisc-tool")
[ -z "$other" ] || other=$(realpath "$other")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" demo-folder "$work/folder" > /dev/null
mkdir -p "$work/home"

# Launches one program once and prints "<label> <milliseconds>"; run inside the display. A
# program that does not report within 30 s (one built without the probe) ends the measuring.
cat > "$work/launch.sh" <<'INNER'
#!/usr/bin/env bash
set -uo pipefail
work=$1 label=$2 program=$3
# A fresh home: no remembered folder, no settings of an earlier run.
rm -rf "$work/home" && mkdir -p "$work/home"
ms=$(RDISC_STARTUP_PROBE=$(date +%s%N) HOME="$work/home" XDG_CONFIG_HOME= XDG_DATA_HOME= \
    RDISC_FOLDER="$work/folder" timeout 30 "$program" 2>&1 > /dev/null \
    | grep -o 'after [0-9.]*' | cut -d' ' -f2)
if [ -z "$ms" ]; then
    echo "window_start: $program reported no first wheel within 30 s" > "$work/error"
    exit 1
fi
echo "$label $ms"
INNER
# Every run of this build and the other, in turn, in one display.
cat > "$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1 runs=$2 rdisc=$3 other=${4:-}
for ((i = 0; i < runs; i++)); do
    "$work/launch.sh" "$work" this "$rdisc"
    [ -z "$other" ] || "$work/launch.sh" "$work" other "$other"
done
INNER
chmod +x "$work/launch.sh" "$work/measure.sh"
display() {
    xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$@" 2> /dev/null
}
if $offscreen; then
    QT_QPA_PLATFORM=offscreen "$work/measure.sh" "$work" "$runs" "$rdisc" "$other" \
        > "$work/times" || true
elif $perRun; then
    for ((i = 0; i < runs; i++)); do
        display "$work/launch.sh" "$work" this "$rdisc" || break
        [ -z "$other" ] || display "$work/launch.sh" "$work" other "$other" || break
    done > "$work/times"
else
    display "$work/measure.sh" "$work" "$runs" "$rdisc" "$other" > "$work/times" || true
fi
if [ -s "$work/error" ]; then
    cat "$work/error" >&2
    exit 1
fi
for label in this other; do
    grep -q "^$label " "$work/times" || continue
    name=$rdisc
    [ "$label" = this ] || name=$other
    awk -v l="$label" '$1 == l { print $2 }' "$work/times" | sort -n \
        | awk -v n="$name" '{ v[NR] = $1 } END {
              printf "%s\n  on screen after %6.1f ms (median of %d; quartiles %.1f-%.1f; fastest %.1f)\n",
                     n, v[int((NR + 1) / 2)], NR, v[int(NR / 4) + 1], v[int(3 * NR / 4)], v[1] }'
done
