#!/usr/bin/env bash
# Times `rdisc-tool render --all` over the demo program folder: every chart of its key file
# drawn and written once per run, spread over the machine's cores.
# usage: benchmarks/render_all.sh [BUILD_DIR] [RUNS] [FORMAT] [SIZE]
set -euo pipefail

build=${1:-build}
runs=${2:-5}
format=${3:-png}
size=${4:-1000x1000}
tool="$build/tools/rdisc-tool"
[ -x "$tool" ] || { echo "no $tool: build the rdisc-tool target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" demo-folder "$work/folder" > /dev/null
charts=0
best=
for ((i = 1; i <= runs; i++)); do
    rm -rf "$work/out"
    start=$(date +%s%N)
    "$tool" render --all --format "$format" --size "$size" -o "$work/out" "$work/folder" \
        > /dev/null 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    charts=$(ls "$work/out" | wc -l)
    [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    echo "run $i: $charts charts in $ms ms"
done
echo "best: $charts charts ($format, $size) in $best ms on $(nproc) cores," \
     "$((best * 1000 / charts)) us per chart"
