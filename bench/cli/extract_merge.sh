#!/usr/bin/env bash
# Times zovanta-cli extract and merge on a generated language file of
# 1,000,000 lines against two baselines measured in the same run: a plain
# copy of the file (cp) and a text pass with awk that writes every text after
# the first "=" to a file. The awk is mawk, Debian's own, where it is
# installed: GNU awk, which a system may have made its awk, is slower and so
# a softer baseline. Prints median wall times and processor times
# (user + system), their ratios and peak memory. The same file converted to
# UTF-16 (little-endian, with its mark) is timed too, against the same baselines.
# On a busy machine the wall times mostly show the waiting for a processor;
# the processor times show the work.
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
text_awk=$(command -v mawk || command -v awk)
generator=$build_dir/bench/zovanta-bench-langfile

work_dirs=()
trap 'rm -rf "${work_dirs[@]}"' EXIT
disk_work=$(mktemp -d)
work_dirs+=("$disk_work")
"$generator" "$disk_work/big.lng" "$lines"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$disk_work/big.lng"; } >"$disk_work/big16.lng"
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
# OUTPUT; sets last_seconds, last_cpu (user + system seconds) and last_kib
# (peak resident memory in KiB).
run_once() {
    local output=$1
    shift
    local start end
    start=$(date +%s%N)
    # bash's own timing gives the processor time to the millisecond.
    local TIMEFORMAT='%3U %3S'
    { time run_with_memory "$output" "$@" 2>"$work/stderr"; } 2>"$work/cpu"
    end=$(date +%s%N)
    last_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
    last_kib=$(tail -n 1 "$work/memory")
    last_cpu=$(awk '{ printf "%.4f", $1 + $2 }' "$work/cpu")
}

run_with_memory() {
    local output=$1
    shift
    case $memory_tool in
    gnu-time) /usr/bin/time -f %M -o "$work/memory" "$@" >"$output" ;;
    python) python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[2:], stdout=open(sys.argv[1], "wb"), check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, file=open(sys.argv[1] + ".kib", "w"))' \
        "$output" "$@" && mv "$output.kib" "$work/memory" ;;
    none) "$@" >"$output" && echo 0 >"$work/memory" ;;
    esac
}

median() { printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# time_once NAME COMMAND... : runs the command once and keeps its figures
# under NAME. Every command starts with nothing left to write to the disk:
# otherwise the one that follows awk also waits for the disk to take awk's
# output, which ext4 starts writing when a file emptied and written again is
# closed.
declare -A walls cpus peaks
time_once() {
    local name=$1
    shift
    sync
    run_once "$work/stdout" "$@"
    walls[$name]+="$last_seconds "
    cpus[$name]+="$last_cpu "
    ((last_kib > ${peaks[$name]:-0})) && peaks[$name]=$last_kib
    return 0
}

# extract_and_merge NAME FILE ENCODING : times the extraction of FILE and the
# merge of its unchanged texts back; checks that the merge gives the file again.
# Each encoding has its own destination, which every round replaces as running
# the same job again would: replacing a file costs the freeing of the former
# one, and a UTF-16 destination is twice the size of a UTF-8 one.
extract_and_merge() {
    local name=$1 file=$2 encoding=$3
    local marked=$work/marked-$encoding.lng
    time_once "$name extract" "$cli" extract --source "$file" --dest "$marked" \
        --texts "$work/texts.txt" --prefix ";" --encoding "$encoding"
    texts=$(sed -n 's/^texts: //p' "$work/stdout")
    time_once "$name merge" "$cli" merge --dest "$marked" --translations "$work/texts.txt" \
        --encoding "$encoding"
    # The texts merged back give the source again; UTF-8 gains its mark in front.
    local skip=1
    [[ $encoding == UTF8 ]] && skip=4
    if tail -c +$skip "$marked" | cmp -s - "$file"; then
        round_trip[$name]="identical to the source"
    else
        round_trip[$name]="DIFFERS from the source"
    fi
}

# run_suite TITLE : times every command in $work and prints the table. The
# commands take turns, one run each a round, so that a change in the load of
# a busy machine falls on all of them alike rather than on the last ones.
declare -A round_trip
run_suite() {
    echo "Timing $runs rounds: $1 ..."
    walls=() cpus=() peaks=()
    local names=("cp" "awk text pass" "UTF8 extract" "UTF8 merge" "UTF-16 extract" "UTF-16 merge")
    for ((round = 0; round < runs; round++)); do
        time_once "cp" cp "$work/big.lng" "$work/copy.lng"
        time_once "awk text pass" "$text_awk" '{i=index($0,"="); if(i) print substr($0,i+1)}' "$work/big.lng"
        extract_and_merge UTF8 "$work/big.lng" UTF8
        extract_and_merge UTF-16 "$work/big16.lng" Unicode
    done
    local name
    for name in "${names[@]}"; do
        echo "  $name: wall ${walls[$name]}s; processor ${cpus[$name]}s" >&2
    done

    {
        printf "\n%s\nFile: %d lines, %.1f MB (UTF-8, CR LF), %.1f MB as UTF-16; %d texts; median of %d runs; awk: %s; memory by %s\n\n" \
            "$1" "$lines" "$(stat -c %s "$work/big.lng")e-6" "$(stat -c %s "$work/big16.lng")e-6" "$texts" "$runs" "$text_awk" "$memory_tool"
        for name in "${names[@]}"; do
            echo "$name|$(median ${walls[$name]}) $(median ${cpus[$name]}) ${peaks[$name]}"
        done
    } | awk -F'|' -v size="$file_bytes" -v tool="$memory_tool" \
        -v trip8="${round_trip[UTF8]}" -v trip16="${round_trip[UTF-16]}" '
    NF < 2 { print; next }
    {
        split($2, f, " ")
        name[++n] = $1; wall[n] = f[1]; cpu[n] = f[2]; kib[n] = f[3]
    }
    END {
        printf "%-16s %8s %7s %7s %8s %7s %9s %7s\n", "command", "wall s", "x cp", "x awk", "cpu s", "x awk", "peak MiB", "x file"
        for (i = 1; i <= n; i++)
            printf "%-16s %8.3f %7.2f %7.2f %8.3f %7.2f %9.1f %7.2f\n", name[i], wall[i], wall[i] / wall[1],
                   wall[i] / wall[2], cpu[i], (cpu[2] > 0 ? cpu[i] / cpu[2] : 0), kib[i] / 1024, kib[i] * 1024 / size
        printf "\nTargets: UTF-8 extract and merge at most 1.0 x awk, UTF-16 at most 1.5 x awk; peak memory below the file size.\n"
        check("UTF-8 ", wall[3], wall[4], cpu[3], cpu[4], 1.0)
        check("UTF-16", wall[5], wall[6], cpu[5], cpu[6], 1.5)
        if (tool != "none")
            printf "peak memory %.2f x file size at most: %s\n", maxkib() * 1024 / size, maxkib() * 1024 < size ? "met" : "NOT met"
        printf "Merged files: UTF-8 %s, UTF-16 %s\n", trip8, trip16
    }
    function check(label, ex, me, exc, mec, limit) {
        printf "%s extract %.2f, merge %.2f x awk wall (%s); %.2f and %.2f x awk processor time (%s)\n", label,
               ex / wall[2], me / wall[2], (ex <= limit * wall[2] && me <= limit * wall[2]) ? "met" : "NOT met",
               exc / cpu[2], mec / cpu[2], (exc <= limit * cpu[2] && mec <= limit * cpu[2]) ? "met" : "NOT met"
    }
    function maxkib(   i, m) { for (i = 3; i <= n; i++) if (kib[i] > m) m = kib[i]; return m }'
}

run_suite "On disk ($disk_work, $(df --output=fstype "$disk_work" | tail -n 1))"
if [[ -d /dev/shm && -w /dev/shm && $(df --output=fstype /dev/shm | tail -n 1) == tmpfs ]]; then
    work=$(mktemp -d /dev/shm/zovanta-bench.XXXXXX)
    work_dirs+=("$work")
    cp "$disk_work/big.lng" "$disk_work/big16.lng" "$work/"
    run_suite "On tmpfs ($work)"
fi
