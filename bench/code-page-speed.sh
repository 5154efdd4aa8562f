#!/usr/bin/env bash
# code-page-speed.sh [MORVICK_BENCH] [WORKDIR]
# Times the load of a Quick Scan's snapshot of a FAT16 card whose one folder holds N empty files
# (first cluster 0, size 0, one write date) under short names above 0x7F (ÉAAA.TXT, ÉAAB.TXT, ...,
# written under code page 850 by mtools), for N = 500 and 4,000: files alike but for their names,
# which the load's check of the names must not compare each with each. Each snapshot is loaded over
# three cards: the card as it was; the card after its first file was renamed (ÉZZZ.TXT), where the
# snapshot's list and the disk's stop agreeing at the first file and every other file is looked up by
# its name; and that card after every file was deleted, where each is looked up by its name less the
# first byte, which the deleted mark took. Each time is net of the load of a card of an empty folder
# (the same for every N). Prints each load's time and its time per file, and fails when a file of the
# larger card takes more than 2 times one of the smaller (a net time under 10 ms counts as 10 ms: the
# clock's noise). Not run in CI.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench=${1:-$ROOT/build/native/bench/morvick-bench}
work=${2:-$(mktemp -d /tmp/morvick-code-page-speed.XXXXXX)}
source "$(dirname "${BASH_SOURCE[0]}")/best-of-three.sh"
source "$ROOT/tests/fixtures/fat-disk.sh"
source "$ROOT/tests/fixtures/camera-card.sh"
start=2048
mkdir -p "$work"
export TZ=UTC LC_ALL=C.UTF-8 MTOOLS_SKIP_CHECK=1
printf 'default_codepage=850\n' >"$work/mtoolsrc"
export MTOOLSRC="$work/mtoolsrc"

# cards N: the cards of N files (N = 0: an empty folder), as they were, renamed and deleted.
cards() {
  local n=$1 raw="$work/raw-$1" vol
  [ -f "$work/empty-$n.done" ] && return
  rm -rf "$work/files-$n"
  mkdir -p "$work/files-$n"
  python3 - "$work/files-$n" "$n" <<'PY'
import os, sys
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
for i in range(int(sys.argv[2])):
    name = "É" + letters[i // 676 % 26] + letters[i // 26 % 26] + letters[i % 26] + ".TXT"
    open(os.path.join(sys.argv[1], name), "wb").close()
PY
  card "$raw" 16
  vol=$img
  mmd -i "$vol" ::/EMPTY
  if [ "$n" -gt 0 ]; then
    touch -d '2024-03-05 09:00:00' "$work/files-$n"/*
    mcopy -m -i "$vol" "$work/files-$n"/* ::/EMPTY/
  fi
  fat_vhd "$raw" "$work/empty-$n.vhd"
  if [ "$n" -gt 0 ]; then
    mren -i "$vol" "::/EMPTY/ÉAAA.TXT" "::/EMPTY/ÉZZZ.TXT"
    fat_vhd "$raw" "$work/renamed-$n.vhd"
    mdel -i "$vol" "::/EMPTY/*"
    fat_vhd "$raw" "$work/deleted-$n.vhd"
  fi
  rm -rf "$work/files-$n" "$raw"
  touch "$work/empty-$n.done"
}

# load N CARD: the best time of three loads of the snapshot of N files over the card.
load() {
  seconds "$bench" load "$work/empty-$1.srzq" --image "$work/$2-$1.vhd" --oem-code-page 850
}

for n in 0 500 4000; do
  cards "$n"
  "$bench" scan "$work/empty-$n.vhd" --mode quick --partition 0 --oem-code-page 850 \
    --snapshot "$work/empty-$n.srzq" >/dev/null
done
base=$(load 0 empty)
echo "an empty folder: load $base s"
declare -A per_file
for card in empty renamed deleted; do
  for n in 500 4000; do
    s=$(load "$n" "$card")
    per_file[$card:$n]=$(awk -v s="$s" -v b="$base" -v n="$n" 'BEGIN { d = s - b; printf "%.9f", (d < 0.01 ? 0.01 : d) / n }')
    echo "$card, $n empty files: load $s s, $(awk -v p="${per_file[$card:$n]}" 'BEGIN { printf "%.1f", p * 1e6 }') us per file net"
  done
done
failed=0
for card in empty renamed deleted; do
  awk -v c="$card" -v a="${per_file[$card:500]}" -v b="${per_file[$card:4000]}" 'BEGIN {
    printf "%s: per file, 4,000 against 500: %.2f x\n", c, b / a
    exit (b <= 2 * a) ? 0 : 1
  }' || failed=1
done
exit "$failed"
