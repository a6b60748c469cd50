#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory of the trace in the runner: 9,000,000 stores, and a store loop that fills the trace.
# Prints the peak resident set size of each run and how it ended.
#   bench/zkrun_speicher.sh [ZKRUN]
set -euo pipefail
zkrun=$(realpath "${1:-$(dirname "$0")/../build/tools/zkrun}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf 'cload 1\nstore 1\ncload 9000000\njzero 8\nstore 2\nsub 1\ngoto 4\nend\n' > "$tmp/neun_millionen.txt"
printf 'cload 1\nstore 1\ngoto 2\n' > "$tmp/endlos.txt"

messen() {
    local name=$1; shift
    /usr/bin/time -v -o "$tmp/zeit" "$zkrun" "$@" > "$tmp/aus" || true
    local rss sek
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$tmp/zeit")
    sek=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$tmp/zeit")
    printf '%s: peak RSS %d MB, %s wall clock\n' "$name" $((rss / 1024)) "$sek"
    python3 -c 'import json,sys; j=json.load(open(sys.argv[1])); print("  status", j["status"], "schritte", j["schritte"], "protokollzeilen", j["protokollzeilen"], "meldungen", [m.replace("\r"," | ") for m in j["meldungen"]])' "$tmp/aus"
}

messen "9,000,000 stores" --json --max-schritte 100000000 "$tmp/neun_millionen.txt"
messen "endless store loop" --json --max-schritte 100000000 "$tmp/endlos.txt"
