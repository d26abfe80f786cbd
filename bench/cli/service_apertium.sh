#!/usr/bin/env bash
# Times "zovanta-cli translate" on JabRef's English language file, English to
# Spanish, through Apertium's API server (apertium-apy) on this computer,
# against the server's own time for the same texts sent by curl, measured in
# the same run with the same server:
#
#   curl, one request   every text in one request, as paragraphs. Apertium's
#                       server translates at most ten pieces of 4 KiB of a
#                       request and drops the rest without a word, so this
#                       figure covers only the part it translated; the script
#                       says how many texts came back.
#   curl, whole texts   the same texts in requests of at most 4,000 bytes (what
#                       the server translates whole; zovanta-cli sends the same
#                       size), one after another on one connection: the
#                       baseline.
#
# Each round runs every command once, in turn; the medians count. The server
# is warmed up first, so that no figure holds the start of its pipeline.
# Afterwards the script prints what the check finds in the translated file,
# by kind, and where zovanta-cli's time goes (its processor time, and the
# extraction alone).
#
# Usage: bench/cli/service_apertium.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  build folder to configure and build in (default: build-bench beside bench/)
#   RUNS       rounds; the median counts (default 5)
# Needs apertium-apy and apertium-eng-spa (scripts/setup.sh), curl and python3.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${1:-$source_dir/build-bench}
runs=${2:-5}
corpus=${ZOVANTA_CORPUS_DIR:-$source_dir/../shared/corpus}
source_file=$corpus/jabref/JabRef_en.properties
modes=/usr/share/apertium/modes

for tool in apertium-apy curl python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
[[ -f $modes/eng-spa.mode ]] || { echo "Apertium's English-Spanish pair is not installed (apertium-eng-spa)" >&2; exit 1; }
[[ -f $source_file ]] || { echo "JabRef's English file is not in the corpus: $source_file" >&2; exit 1; }

echo "Building zovanta-cli in $build_dir ..."
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j2 --target zovanta-cli >/dev/null
cli=$build_dir/Zovanta/zovanta-cli

work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free port on the loopback interface; the server listens on all interfaces.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url=http://127.0.0.1:$port
LC_ALL=C.UTF-8 apertium-apy -p "$port" "$modes" >"$work/apy.log" 2>&1 &
server_pid=$!
echo "Waiting for apertium-apy on port $port ..."
until curl -sf "$url/listPairs" 2>/dev/null | grep -q '"targetLanguage": "spa"'; do
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/apy.log" >&2; echo "apertium-apy ended" >&2; exit 1; }
    sleep 0.2
done
curl -sf --data-urlencode "langpair=eng|spa" --data-urlencode "q=Warm up the pipeline." "$url/translate" >/dev/null

# The texts as the extraction gives them, and curl's requests for them.
texts=$("$cli" extract --source "$source_file" --dest "$work/marked.properties" --texts "$work/texts.txt" \
    --prefix "#" | sed -n 's/^texts: //p')
python3 - "$work" <<'PYTHON'
import html, sys, urllib.parse
work = sys.argv[1]
texts = open(work + "/texts.txt", encoding="utf-8-sig", newline="").read().split("\r\n")[:-1]
paragraphs = ["<p>" + html.escape(text, quote=False) + "</p>" for text in texts]
def body(part):
    return ("langpair=eng%7Cspa&format=html&markUnknown=no&q=" + urllib.parse.quote("".join(part), safe="")).encode()
open(work + "/one.body", "wb").write(body(paragraphs))
batches, batch, size = [], [], 0
for paragraph in paragraphs:
    length = len(paragraph.encode())
    if batch and size + length > 4000:
        batches.append(batch)
        batch, size = [], 0
    batch.append(paragraph)
    size += length
batches.append(batch)
with open(work + "/batches.cfg", "w") as config:
    for number, part in enumerate(batches):
        open("%s/batch%d.body" % (work, number), "wb").write(body(part))
        if number:
            config.write("next\n")
        config.write('url = "URL"\ndata-binary = "@%s/batch%d.body"\noutput = "%s/batch%d.json"\n'
                     % (work, number, work, number))
print("%d texts, %d bytes as paragraphs; %d requests of at most 4,000 bytes"
      % (len(texts), sum(len(p.encode()) for p in paragraphs), len(batches)))
PYTHON
sed -i "s|URL|$url/translate|" "$work/batches.cfg"

median() { printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
now() { date +%s%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }

declare -a one whole zovanta zovanta1 extract cpu
for ((round = 0; round < runs; round++)); do
    start=$(now); curl -sf -o "$work/one.json" --data-binary "@$work/one.body" "$url/translate"; end=$(now)
    one+=("$(seconds "$start" "$end")")
    start=$(now); curl -sf --config "$work/batches.cfg"; end=$(now)
    whole+=("$(seconds "$start" "$end")")
    TIMEFORMAT='%3U %3S'
    start=$(now)
    { time "$cli" translate --source "$source_file" --dest "$work/es.properties" --service apertium --url "$url" \
        --from en --to es --prefix "#" --parallel 2 >"$work/zovanta.out"; } 2>"$work/zovanta.cpu"
    end=$(now)
    zovanta+=("$(seconds "$start" "$end")")
    cpu+=("$(awk '{ printf "%.3f", $1 + $2 }' "$work/zovanta.cpu")")
    start=$(now)
    "$cli" translate --source "$source_file" --dest "$work/es1.properties" --service apertium --url "$url" \
        --from en --to es --prefix "#" --parallel 1 >/dev/null
    end=$(now)
    zovanta1+=("$(seconds "$start" "$end")")
    start=$(now); "$cli" extract --source "$source_file" --dest "$work/marked.properties" --texts "$work/texts.txt" \
        --prefix "#" >/dev/null; end=$(now)
    extract+=("$(seconds "$start" "$end")")
    echo "  round $((round + 1)): one request ${one[-1]} s, whole texts ${whole[-1]} s, zovanta-cli ${zovanta[-1]} s" \
         "(parallel 1: ${zovanta1[-1]} s)" >&2
done

came_back=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["responseData"]["translatedText"].count("<p>"))' \
    "$work/one.json")
base=$(median "${whole[@]}")
echo
echo "JabRef_en.properties ($texts texts) English to Spanish through apertium-apy; median of $runs rounds"
printf '%-40s %8s %8s\n' "command" "wall s" "x base"
row() { printf '%-40s %8.3f %8.2f\n' "$1" "$2" "$(awk -v a="$2" -v b="$base" 'BEGIN { print a / b }')"; }
row "curl, one request ($came_back texts back)" "$(median "${one[@]}")"
row "curl, whole texts (baseline)" "$base"
row "zovanta-cli translate --parallel 2" "$(median "${zovanta[@]}")"
row "zovanta-cli translate --parallel 1" "$(median "${zovanta1[@]}")"
echo
ratio=$(awk -v a="$(median "${zovanta[@]}")" -v b="$base" 'BEGIN { printf "%.2f", a / b }')
echo "Target: zovanta-cli translate --parallel 2 at most 1.2 x the baseline: $ratio x, $(awk -v r="$ratio" 'BEGIN { print (r <= 1.2) ? "met" : "NOT met" }')"
echo "zovanta-cli's own processor time: $(median "${cpu[@]}") s (user + system); extraction alone: $(median "${extract[@]}") s wall"
echo
echo "What the service broke (zovanta-cli's lines \"line N: kind: ...\", by kind):"
grep -E '^(sent|translated|kept as source):' "$work/zovanta.out" | sed 's/^/  /'
awk -F': ' '/^line [0-9]+: / { count[$2]++ } END { for (kind in count) printf "  %-14s %d\n", kind, count[kind] }' \
    "$work/zovanta.out" | sort
