#!/usr/bin/env bash
# code-page-speed.sh [MORVICK_BENCH] [WORKDIR]
# Times the load of a Quick Scan's snapshot of a FAT16 card whose one folder holds N empty files
# (first cluster 0, size 0, one write date) under short names above 0x7F (ÉN.TXT, written under code
# page 850 by mtools), for N = 500 and 4,000: files alike but for their names, which the load's check
# of the names must not compare each with each. Prints each load's time and its time per file, and
# fails when a file of the larger card takes more than 2 times one of the smaller. Not run in CI.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench=${1:-$ROOT/build/native/bench/morvick-bench}
work=${2:-$(mktemp -d /tmp/morvick-code-page-speed.XXXXXX)}
source "$(dirname "${BASH_SOURCE[0]}")/best-of-three.sh"
source "$ROOT/tests/fixtures/fat-disk.sh"
source "$ROOT/tests/fixtures/camera-card.sh"
start=2048
mkdir -p "$work"
export TZ=UTC
printf 'default_codepage=850\n' >"$work/mtoolsrc"

declare -A per_file
for n in 500 4000; do
  card="$work/empty-$n.vhd"
  if [ ! -f "$card.done" ]; then
    rm -rf "$work/files-$n" "$card"
    mkdir -p "$work/files-$n"
    for i in $(seq 1 "$n"); do : >"$work/files-$n/É$i.TXT"; done
    touch -d '2024-03-05 09:00:00' "$work/files-$n"/*
    card "$work/raw-$n" 16
    MTOOLSRC="$work/mtoolsrc" mmd -i "$img" ::/EMPTY
    MTOOLSRC="$work/mtoolsrc" mcopy -m -i "$img" "$work/files-$n"/* ::/EMPTY/
    fat_vhd "$work/raw-$n" "$card"
    rm -rf "$work/files-$n" "$work/raw-$n"
    touch "$card.done"
  fi
  "$bench" scan "$card" --mode quick --partition 0 --oem-code-page 850 --snapshot "$work/empty-$n.srzq" >/dev/null
  s=$(seconds "$bench" load "$work/empty-$n.srzq" --image "$card" --oem-code-page 850)
  per_file[$n]=$(awk -v s="$s" -v n="$n" 'BEGIN { printf "%.9f", s / n }')
  echo "$n empty files: load $s s, $(awk -v p="${per_file[$n]}" 'BEGIN { printf "%.1f", p * 1e6 }') us per file"
done
awk -v a="${per_file[500]}" -v b="${per_file[4000]}" 'BEGIN {
  printf "per file, 4,000 against 500: %.2f x\n", b / a
  exit (b <= 2 * a) ? 0 : 1
}'
