#!/usr/bin/env bash
# Times zovanta-cli extract and merge on a generated language file of
# 1,000,000 lines against two baselines measured in the same run: a plain
# copy of the file (cp) and a text pass with awk that writes every text after
# the first "=" to a file. Prints median wall times, ratios and peak memory.
#
# The suite runs in a folder on disk (TMPDIR or /tmp) and again on tmpfs
# (/dev/shm) where there is one. zovanta-cli replaces its output files only
# after syncing them to disk, so that a crash cannot leave a cut file; cp and
# awk do not wait for the disk. The tmpfs run shows the work without that wait.
#
# Usage: bench/cli/extract_merge.sh [BUILD_DIR] [LINES] [RUNS]
#   BUILD_DIR  build folder to configure and build in (default: build-bench beside bench/)
#   LINES      lines of the generated file (default 1000000)
#   RUNS       runs of each command; the median counts (default 5)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${1:-$source_dir/build-bench}
lines=${2:-1000000}
runs=${3:-5}

echo "Building zovanta-cli and the file generator in $build_dir ..."
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j2 --target zovanta-cli zovanta-bench-langfile >/dev/null
cli=$build_dir/Zovanta/zovanta-cli
generator=$build_dir/bench/zovanta-bench-langfile

work_dirs=()
trap 'rm -rf "${work_dirs[@]}"' EXIT
disk_work=$(mktemp -d)
work_dirs+=("$disk_work")
"$generator" "$disk_work/big.lng" "$lines"
file_bytes=$(stat -c %s "$disk_work/big.lng")
work=$disk_work

# Peak memory comes from GNU time where it is installed, else from Python's
# resource module; without either it is not shown.
if /usr/bin/time -f %M -o "$work/probe" true 2>/dev/null; then
    memory_tool=gnu-time
elif command -v python3 >/dev/null; then
    memory_tool=python
else
    memory_tool=none
fi

# run_once OUTPUT COMMAND... : runs the command with its standard output to
# OUTPUT; sets last_seconds and last_kib (peak resident memory in KiB).
run_once() {
    local output=$1
    shift
    local start end
    start=$(date +%s%N)
    case $memory_tool in
    gnu-time) /usr/bin/time -f %M -o "$work/memory" "$@" >"$output" ;;
    python) python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[2:], stdout=open(sys.argv[1], "wb"), check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, file=open(sys.argv[1] + ".kib", "w"))' \
        "$output" "$@" && mv "$output.kib" "$work/memory" ;;
    none) "$@" >"$output" && echo 0 >"$work/memory" ;;
    esac
    end=$(date +%s%N)
    last_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
    last_kib=$(tail -n 1 "$work/memory")
}

# measure NAME PREPARE COMMAND... : runs PREPARE (untimed) and the command
# RUNS times; sets median_seconds and peak_kib.
measure() {
    local name=$1 prepare=$2
    shift 2
    local times=() peak=0
    for ((i = 0; i < runs; i++)); do
        eval "$prepare"
        run_once "$work/stdout" "$@"
        times+=("$last_seconds")
        ((last_kib > peak)) && peak=$last_kib
    done
    median_seconds=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
    peak_kib=$peak
    echo "  $name: ${times[*]} s" >&2
}

# run_suite TITLE : times every command in $work and prints the table.
run_suite() {
    echo "Timing $runs runs each: $1 ..."
    measure "cp" "" cp "$work/big.lng" "$work/copy.lng"
    cp_seconds=$median_seconds cp_kib=$peak_kib
    measure "awk" "" awk '{i=index($0,"="); if(i) print substr($0,i+1)}' "$work/big.lng"
    cp "$work/stdout" "$work/awk-texts.txt"
    awk_seconds=$median_seconds awk_kib=$peak_kib
    measure "extract" "" "$cli" extract --source "$work/big.lng" --dest "$work/marked.lng" \
        --texts "$work/texts.txt" --prefix ";"
    extract_seconds=$median_seconds extract_kib=$peak_kib
    texts=$(sed -n 's/^texts: //p' "$work/stdout")
    cp "$work/marked.lng" "$work/marked-copy.lng"
    measure "merge" 'cp "$work/marked-copy.lng" "$work/marked.lng"' \
        "$cli" merge --dest "$work/marked.lng" --translations "$work/texts.txt"
    merge_seconds=$median_seconds merge_kib=$peak_kib

    # The unchanged texts merged back give the source again, with the UTF-8 mark in front.
    if tail -c +4 "$work/marked.lng" | cmp -s - "$work/big.lng"; then
        round_trip="identical to the source (apart from the UTF-8 mark)"
    else
        round_trip="DIFFERS from the source"
    fi

    awk -v place="$1" -v size="$file_bytes" -v lines="$lines" -v runs="$runs" -v texts="$texts" -v tool="$memory_tool" \
        -v cp="$cp_seconds" -v awkp="$awk_seconds" -v ex="$extract_seconds" -v me="$merge_seconds" \
        -v cpk="$cp_kib" -v awkk="$awk_kib" -v exk="$extract_kib" -v mek="$merge_kib" -v trip="$round_trip" '
    function row(name, seconds, kib) {
        if (tool == "none")
            printf "%-22s %9.3f %8.2f %8.2f %10s %9s\n", name, seconds, seconds / cp, seconds / awkp, "n/a", "n/a"
        else
            printf "%-22s %9.3f %8.2f %8.2f %10.1f %9.2f\n", name, seconds, seconds / cp, seconds / awkp,
                   kib / 1024, kib * 1024 / size
    }
    BEGIN {
        printf "\n%s\nFile: %d lines, %.1f MB (UTF-8, CR LF), %d texts; median of %d runs; memory by %s\n\n",
               place, lines, size / 1e6, texts, runs, tool
        printf "%-22s %9s %8s %8s %10s %9s\n", "command", "median s", "x cp", "x awk", "peak MiB", "x file"
        row("cp", cp, cpk)
        row("awk text pass", awkp, awkk)
        row("zovanta-cli extract", ex, exk)
        row("zovanta-cli merge", me, mek)
        printf "\nTargets (UTF8): extract and merge at most 1.5 x awk, peak memory below 4 x file size.\n"
        printf "extract %.2f x awk, merge %.2f x awk: %s\n", ex / awkp, me / awkp,
               (ex <= 1.5 * awkp && me <= 1.5 * awkp) ? "met" : "NOT met"
        if (tool != "none")
            printf "peak memory %.2f and %.2f x file size: %s\n", exk * 1024 / size, mek * 1024 / size,
                   (exk * 1024 < 4 * size && mek * 1024 < 4 * size) ? "met" : "NOT met"
        printf "Merged file: %s\n", trip
    }'
}

run_suite "On disk ($disk_work, $(df --output=fstype "$disk_work" | tail -n 1))"
if [[ -d /dev/shm && -w /dev/shm && $(df --output=fstype /dev/shm | tail -n 1) == tmpfs ]]; then
    work=$(mktemp -d /dev/shm/zovanta-bench.XXXXXX)
    work_dirs+=("$work")
    cp "$disk_work/big.lng" "$work/big.lng"
    run_suite "On tmpfs ($work)"
fi
