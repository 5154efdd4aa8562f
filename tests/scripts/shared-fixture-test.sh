#!/usr/bin/env bash
# tests/fixtures/shared-fixture.sh over a stand-in fixture script that writes until it is let go: a
# maker killed while its script runs leaves the lock with the script, so that the next maker remakes
# the folder only once that script has ended, and a folder made under the same key is not made again.
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d)
# Every script still running is ended on the way out, whatever failed.
trap 'touch "$work/release"; for p in $(sed -n "s/^start //p" "$work/log" 2>/dev/null); do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
mkdir "$work/fixtures"
cp "$ROOT/tests/fixtures/shared-fixture.sh" "$work/fixtures/"
# The stand-in: notes its start, waits until it is let go, notes its end and marks the folder done.
cat >"$work/fixtures/slow.sh" <<'STAND_IN'
#!/usr/bin/env bash
mkdir -p "$1"
echo "start $$" >>"$FIXTURE_LOG"
while [ ! -e "$FIXTURE_RELEASE" ]; do sleep 0.05; done
echo "end $$" >>"$FIXTURE_LOG"
touch "$1/done"
STAND_IN
export FIXTURE_LOG="$work/log" FIXTURE_RELEASE="$work/release"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# wait_for COMMAND...: until it succeeds (a minute at most: only a stuck maker fails it).
wait_for() {
  local tries
  for tries in $(seq 1 1200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
folder="$work/out/slow"

bash "$work/fixtures/shared-fixture.sh" slow.sh "$folder" &
maker=$!
wait_for grep -qs '^start' "$work/log" || fail "the script did not start"
kill -KILL "$maker"
wait "$maker" 2>/dev/null
# The script goes on writing into the folder: the lock is its own now.
flock -n "$folder.lock" true && fail "the lock went with the killed maker while its script writes on"
bash "$work/fixtures/shared-fixture.sh" slow.sh "$folder" &
second=$!
touch "$work/release"
wait "$second" || fail "the second maker failed"
order=$(cut -d' ' -f1 "$work/log" | tr '\n' ' ')
[ "$order" = "start end start end " ] || fail "the second maker's script ran beside the first: $order"
[ -f "$folder/done" ] && [ -s "$folder.key" ] || fail "the second maker left no finished folder"

# Made once: the same key finds the folder done and runs nothing.
bash "$work/fixtures/shared-fixture.sh" slow.sh "$folder" || fail "the third maker failed"
[ "$(grep -c '^start' "$work/log")" = 2 ] || fail "a folder made under the same key was made again"

[ "$failures" = 0 ] && echo "all shared-fixture cases passed"
exit $((failures > 0))
