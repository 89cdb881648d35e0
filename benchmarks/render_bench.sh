#!/usr/bin/env bash
# Measures rdisc-tool render: one picture per style as a whole process, in interleaved pairs with
# a second program, pinned to the same CPUs; where one picture's time goes per style (start,
# set-up, fonts, drawing, encoding); and batches over a large current-charts file (per chart on
# one worker, on many, peak memory).
#
# usage: benchmarks/render_bench.sh [--build DIR] [--other TOOL] [--peer DIR | --peer 'COMMAND']
#                                   [--cpus LIST] [--runs N] [--size WxH] [--records N]
#                                   [--jobs N] [--no-batch]
#   --build DIR      the build whose tools/rdisc-tool is measured (default: build)
#   --other TOOL     a second rdisc-tool (another build, e.g. of an earlier commit) run on the same
#                    folder and styles, in turn with this one
#   --peer DIR       a folder holding a peer's astrolog (built by shared/peer/build-astrolog):
#                    it draws the demo chart to a colour bitmap of the same size
#   --peer COMMAND   any other program's command line, run as is beside each style; {folder},
#                    {out}, {width} and {height} are replaced
#   --cpus LIST      the CPUs every single-picture run is pinned to (taskset; default: the last
#                    two this process may use)
#   --runs N         interleaved pairs per style (default 30)
#   --size WxH       picture size (default 1000x1000)
#   --records N      records of the large current-charts file (default 10000)
#   --jobs N         workers of the large batch (default: the CPUs this process may use)
#   --no-batch       only the single pictures
# Needs python3; the large batch also uses /usr/bin/time when it is installed. Times depend on
# what else the machine runs (the load is printed first): compare figures of one run only.
set -euo pipefail

build=build other= peer= runs=30 size=1000x1000 records=10000 jobs= batch=true cpus=
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --other) other=$2; shift 2 ;;
        --peer) peer=$2; shift 2 ;;
        --cpus) cpus=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --records) records=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --no-batch) batch=false; shift ;;
        -h|--help) sed -n '2,25s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "render_bench: unknown option $1" >&2; exit 2 ;;
    esac
done
tool="$build/tools/rdisc-tool"
[ -x "$tool" ] || { echo "render_bench: no $tool: build the rdisc-tool target first" >&2; exit 1; }
command -v python3 > /dev/null || { echo "render_bench: python3 is not installed" >&2; exit 1; }
[ -z "$other" ] || [ -x "$other" ] || { echo "render_bench: $other is not a program" >&2; exit 1; }
tool=$(realpath "$tool")
[ -z "$other" ] || other=$(realpath "$other")
[ -n "$jobs" ] || jobs=$(nproc)
if [ -z "$cpus" ]; then
    cpus=$(python3 -c 'import os; c = sorted(os.sched_getaffinity(0)); print(",".join(map(str, c[-2:])))')
fi
width=${size%x*} height=${size#*x}
if [ -n "$peer" ] && [ -d "$peer" ]; then
    [ -x "$peer/astrolog" ] || { echo "render_bench: no astrolog in $peer" >&2; exit 1; }
    # The demo chart: 20 July 1969, 15:17:40 at 95W05 29N33, zone 5, as a colour bitmap.
    peer="cd $(realpath "$peer") && exec ./astrolog -qb 7 20 1969 15:17:40 0 5 95W05 29N33 -Xb -Xw {width} {height} -Xo {out}.bmp"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/folder"
"$tool" demo-folder "$folder" > /dev/null
styles=(standard unequal aries european dial helio)
echo "machine: $(nproc) CPUs for this process, load $(cut -d' ' -f1-3 /proc/loadavg);" \
     "single pictures pinned to CPUs $cpus"

echo
echo "== one $size PNG, whole process: medians of $runs interleaved runs per style, pinned"
echo "   (wall clock, and in brackets processor time, user + system)"
# Each round runs this program, the other and the peer once each, in turn, so that the machine's
# changing load falls on all of them alike; a run's time is from its launch to its end, taken
# by the parent's clock, its processor time from the kernel's account of the child.
TOOL="$tool" OTHER="$other" PEER="$peer" FOLDER="$folder" WORK="$work" RUNS="$runs" \
SIZE="$size" WIDTH="$width" HEIGHT="$height" CPUS="$cpus" STYLES="${styles[*]}" \
python3 - <<'PYTHON'
import os, re, shlex, statistics, time

env = os.environ
cpus = {int(c) for c in env["CPUS"].split(",")}
os.sched_setaffinity(0, cpus)  # the children inherit it
work, folder, size = env["WORK"], env["FOLDER"], env["SIZE"]
runs = int(env["RUNS"])
quiet = os.open(os.devnull, os.O_WRONLY)


def run(argv, keep_stderr=False):
    """Runs argv once; returns wall ms, processor ms and, when asked, its standard error."""
    err_path = os.path.join(work, "stderr.txt")
    err = os.open(err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC) if keep_stderr else quiet
    actions = [(os.POSIX_SPAWN_DUP2, quiet, 1), (os.POSIX_SPAWN_DUP2, err, 2)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if keep_stderr:
        os.close(err)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"render_bench: {argv[0]} failed (status {status})")
    text = open(err_path).read() if keep_stderr else ""
    return wall, (usage.ru_utime + usage.ru_stime) * 1000, text


def peer_argv():
    line = env["PEER"]
    for key, value in (("folder", folder), ("out", os.path.join(work, "peer")),
                       ("width", env["WIDTH"]), ("height", env["HEIGHT"])):
        line = line.replace("{" + key + "}", value)
    return ["/bin/sh", "-c", line]


def med(values):
    return statistics.median(values) if values else float("nan")


phase_names = ["start", "set-up", "fonts", "drawing", "encoding", "run"]
header = f"{'style':<10} {'this (ms)':>16}"
if env["OTHER"]:
    header += f" {'other (ms)':>16} {'ratio':>6}"
if env["PEER"]:
    header += f" {'peer (ms)':>16} {'ratio':>6} {'p90/med':>8}"
print(header)
all_phases = {}
for style in env["STYLES"].split():
    def ours(program, out):
        return [program, "render", "--timings", "--style", style, "--size", size,
                "-o", os.path.join(work, out), folder]
    commands = [("this", ours(env["TOOL"], "this.png"))]
    if env["OTHER"]:
        commands.append(("other", ours(env["OTHER"], "other.png")))
    if env["PEER"]:
        commands.append(("peer", peer_argv()))
    for _, argv in commands:  # warm the caches
        run(argv)
    wall = {name: [] for name, _ in commands}
    cpu = {name: [] for name, _ in commands}
    phases = {p: [] for p in phase_names}
    for _ in range(runs):
        for name, argv in commands:
            w, c, text = run(argv, keep_stderr=(name == "this"))
            wall[name].append(w)
            cpu[name].append(c)
            for p in phase_names:
                m = re.search(re.escape(p) + r" ([0-9.]+)", text)
                if name == "this" and m:
                    phases[p].append(float(m.group(1)))
    all_phases[style] = phases
    line = f"{style:<10} {med(wall['this']):>7.1f} ({med(cpu['this']):>5.1f})"
    for name in ("other", "peer"):
        if name not in wall:
            continue
        ratio = med(wall["this"]) / med(wall[name])
        line += f" {med(wall[name]):>7.1f} ({med(cpu[name]):>5.1f}) {ratio:>6.2f}"
        if name == "peer":
            ours_sorted = sorted(wall["this"])
            p90 = ours_sorted[int(0.9 * (len(ours_sorted) - 1))]
            line += f" {p90 / med(wall['this']):>8.2f}"
    print(line, flush=True)
if env["OTHER"] or env["PEER"]:
    print("(ratio: the medians, this program's / the other's; below 1 is faster;"
          " p90/med: this program's 90th percentile over its median)")

print()
print(f"== where the time of one {size} PNG goes, per style (medians of the runs above, ms;"
      " --timings)")
print(f"{'style':<10}" + "".join(f" {p:>9}" for p in phase_names))
for style, phases in all_phases.items():
    print(f"{style:<10}" + "".join(f" {med(phases[p]):>9.2f}" for p in phase_names))
print("(run: from the end of the start to the last file written; the rest of the whole"
      " process is loading, linking and exit)")
PYTHON

$batch || exit 0

echo
echo "== batch: one worker and $jobs workers over the same 1000 charts ($size PNG)"
make_records() {  # make_records N DIR: the demo folder with N records (its own, repeated)
    local n=$1 dir=$2 one have
    cp -r "$folder" "$dir"
    one=$(stat -c %s "$folder/QRCHARTS.TMP")
    : > "$dir/QRCHARTS.TMP"
    have=0
    while [ "$have" -lt $((n * 3497)) ]; do
        cat "$folder/QRCHARTS.TMP" >> "$dir/QRCHARTS.TMP"
        have=$((have + one))
    done
    truncate -s $((n * 3497)) "$dir/QRCHARTS.TMP"
}
make_records 1000 "$work/thousand"
for j in 1 "$jobs"; do
    rm -rf "$work/out" "$work/time.txt"
    timer=()
    [ -x /usr/bin/time ] && timer=(/usr/bin/time -f "%M" -o "$work/time.txt")
    start_ns=$(date +%s%N)
    "${timer[@]}" "$tool" render --records --quiet --jobs "$j" --size "$size" -o "$work/out" \
        "$work/thousand" > /dev/null
    ms=$((($(date +%s%N) - start_ns) / 1000000))
    eval "wall_$j=$ms"
    peak=
    [ -s "$work/time.txt" ] && peak=$(awk -v j="$j" '{ printf ", peak memory %.1f MB (goal %d MB)", $1 / 1024, 40 + 5 * j }' "$work/time.txt")
    echo "  --jobs $j: $ms ms, $(awk -v t="$ms" -v j="$j" 'BEGIN { printf "%.2f", t * j / 1000 }')" \
         "ms per chart per worker$peak"
done
echo "  speed-up: $(awk -v a="$wall_1" -v b="$(eval echo "\$wall_$jobs")" 'BEGIN { printf "%.1f", a / b }')x on $jobs workers"

echo
echo "== batch: $records records, $jobs workers ($size PNG)"
make_records "$records" "$work/large"
rm -rf "$work/out"
timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -f "%e %M" -o "$work/time.txt")
start_ns=$(date +%s%N)
"${timer[@]}" "$tool" render --records --quiet --timings --jobs "$jobs" --size "$size" \
    -o "$work/out" "$work/large" > /dev/null 2> "$work/large.err"
ms=$((($(date +%s%N) - start_ns) / 1000000))
echo "  $(ls "$work/out" | wc -l) files in $ms ms;" \
     "$(awk -v t="$ms" -v j="$jobs" -v n="$records" 'BEGIN { printf "%.1f", t * j / n }') ms per chart per core"
# The 1000-chart runs above are short enough for the start of the process and of each worker to
# weigh; over the large batch the workers' pace is compared with one core's.
echo "  $(awk -v one="$wall_1" -v t="$ms" -v n="$records" 'BEGIN { printf "%.1f", one / 1000 * n / t }')x" \
     "the pace of one core (--jobs 1 above)"
grep 'timings:' "$work/large.err" | sed 's/^rdisc-tool render: timings: /  /'
if [ -s "$work/time.txt" ]; then
    awk -v j="$jobs" '{ printf "  peak memory %.1f MB (goal %d MB: 40 + 5 per worker)\n", $2 / 1024, 40 + 5 * j }' \
        "$work/time.txt"
fi
