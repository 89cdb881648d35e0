#!/usr/bin/env bash
# Measures rdisc-tool render: one picture per style as a whole process, paired in the same run
# with a second program; where one picture's time goes (start, fonts, drawing, encoding); and
# batches over a large current-charts file (per chart per core, scaling, peak memory).
#
# usage: benchmarks/render_bench.sh [--build DIR] [--other TOOL | --peer 'COMMAND']
#                                   [--runs N] [--size WxH] [--records N] [--jobs N] [--no-batch]
#   --build DIR      the build whose tools/rdisc-tool is measured (default: build)
#   --other TOOL     a second rdisc-tool (another build, e.g. of an earlier commit) run on the same
#                    folder and styles, interleaved with this one
#   --peer COMMAND   any other program's command line, run as is beside each style (e.g. a peer
#                    drawing the same chart to a bitmap); {folder} and {out} are replaced
#   --runs N         runs per command (default 30)
#   --size WxH       picture size (default 1000x1000)
#   --records N      records of the large current-charts file (default 10000)
#   --jobs N         workers of the large batch (default: the CPUs this process may use)
#   --no-batch       only the single pictures
# Needs hyperfine; the large batch also uses /usr/bin/time when it is installed. Times depend
# on what else the machine runs: compare figures of one run, not across runs.
set -euo pipefail

build=build other= peer= runs=30 size=1000x1000 records=10000 jobs= batch=true
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --other) other=$2; shift 2 ;;
        --peer) peer=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --records) records=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --no-batch) batch=false; shift ;;
        -h|--help) sed -n '2,18s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "render_bench: unknown option $1" >&2; exit 2 ;;
    esac
done
tool="$build/tools/rdisc-tool"
[ -x "$tool" ] || { echo "render_bench: no $tool: build the rdisc-tool target first" >&2; exit 1; }
command -v hyperfine > /dev/null || { echo "render_bench: hyperfine is not installed" >&2; exit 1; }
[ -z "$other" ] || [ -x "$other" ] || { echo "render_bench: $other is not a program" >&2; exit 1; }
tool=$(realpath "$tool")
[ -z "$other" ] || other=$(realpath "$other")
[ -n "$jobs" ] || jobs=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/folder"
"$tool" demo-folder "$folder" > /dev/null
styles=(standard unequal aries european dial helio)
echo "machine: $(nproc) CPUs for this process, load $(cut -d' ' -f1-3 /proc/loadavg)"

# Median of column 4 (median, seconds) of a hyperfine CSV row, in milliseconds.
median_ms() { awk -F, -v row="$2" 'NR == row + 1 { printf "%.1f", $4 * 1000 }' "$1"; }
# Mean processor time (user + system, columns 5 and 6) of a hyperfine CSV row, in milliseconds:
# on a busy machine a steadier measure than the wall clock.
cpu_ms() { awk -F, -v row="$2" 'NR == row + 1 { printf "%.1f", ($5 + $6) * 1000 }' "$1"; }

echo
echo "== one $size PNG, whole process (median of $runs runs, interleaved per style;"
echo "   wall clock, and in brackets the mean processor time)"
printf '%-10s %16s' style "this (ms)"
[ -z "$other" ] || printf ' %16s %11s' "other (ms)" ratio
[ -z "$peer" ] || printf ' %16s %11s' "peer (ms)" ratio
echo
for style in "${styles[@]}"; do
    cmds=("$tool render --style $style --size $size -o $work/this.png $folder")
    [ -z "$other" ] || cmds+=("$other render --style $style --size $size -o $work/other.png $folder")
    if [ -n "$peer" ]; then
        p=${peer//\{folder\}/$folder}
        cmds+=("${p//\{out\}/$work/peer}")
    fi
    hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/$style.csv" "${cmds[@]}" \
        > /dev/null 2> "$work/hyperfine.err" || { cat "$work/hyperfine.err" >&2; exit 1; }
    this=$(median_ms "$work/$style.csv" 1)
    thisCpu=$(cpu_ms "$work/$style.csv" 1)
    printf '%-10s %16s' "$style" "$this ($thisCpu)"
    row=2
    for extra in "$other" "$peer"; do
        [ -n "$extra" ] || continue
        them=$(median_ms "$work/$style.csv" $row)
        themCpu=$(cpu_ms "$work/$style.csv" $row)
        printf ' %16s %11s' "$them ($themCpu)" "$(awk -v a="$this" -v b="$them" -v c="$thisCpu" \
            -v d="$themCpu" 'BEGIN { printf "%.2f (%.2f)", a / b, c / d }')"
        row=$((row + 1))
    done
    echo
done
[ -z "$other$peer" ] || echo "(ratio: this program's time / the other's; below 1 is faster)"

echo
echo "== where the time of one $size PNG goes (median of $runs runs, ms; --timings)"
for ((i = 0; i < runs; i++)); do
    "$tool" render --timings --size "$size" -o "$work/t.png" "$folder" 2>&1 > /dev/null \
        | grep 'timings:'
done > "$work/phases.txt"
hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/whole.csv" \
    "$tool render --size $size -o $work/t.png $folder" > /dev/null
whole=$(median_ms "$work/whole.csv" 1)
median_of() {  # median_of WORD: the median of the numbers after WORD in the timings lines
    grep -o "$1 [0-9.]*" "$work/phases.txt" | awk '{ print $2 }' | sort -n \
        | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
inside=$(median_of run)
start=$(median_of start)
for phase in start set-up fonts drawing encoding; do
    printf '  %-9s %7.2f\n' "$phase" "$(median_of "$phase")"
done
echo "  whole process $whole ms; outside the command (loading, linking, exit):" \
     "$(awk -v w="$whole" -v r="$inside" -v s="$start" 'BEGIN { printf "%.1f", w - r - s }') ms"

$batch || exit 0

echo
echo "== batch: one core and $jobs workers over the same 300 charts ($size PNG)"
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
make_records 300 "$work/three-hundred"
for j in 1 "$jobs"; do
    rm -rf "$work/out"
    start_ns=$(date +%s%N)
    "$tool" render --records --quiet --jobs "$j" --size "$size" -o "$work/out" \
        "$work/three-hundred" > /dev/null
    ms=$((($(date +%s%N) - start_ns) / 1000000))
    eval "wall_$j=$ms"
    echo "  --jobs $j: $ms ms, $(awk -v t="$ms" -v j="$j" 'BEGIN { printf "%.1f", t * j / 300 }')" \
         "ms per chart per core"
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
# The 300-chart runs above are short enough for the start of the process and of each worker to
# weigh; over the large batch the workers' pace is compared with one core's.
echo "  $(awk -v one="$wall_1" -v t="$ms" -v n="$records" 'BEGIN { printf "%.1f", one / 300 * n / t }')x" \
     "the pace of one core (--jobs 1 above)"
grep 'timings:' "$work/large.err" | sed 's/^rdisc-tool render: timings: /  /'
if [ -s "$work/time.txt" ]; then
    awk -v j="$jobs" '{ printf "  peak memory %.1f MB (goal %d MB: 40 + 5 per worker)\n", $2 / 1024, 40 + 5 * j }' \
        "$work/time.txt"
fi
