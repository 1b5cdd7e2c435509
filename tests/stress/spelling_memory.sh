#!/usr/bin/env bash
# A damaged dictionary whose spellings carry thousands of combining accents: the words played
# are drawn in the game's pictures within a small memory bound, and as the words' own letters.
# tivlo-sim finds the first three words the autoplayer plays in a seeded fight; the desktop
# game then takes a picture after each of them (`tivlo --screenshot`, the effects layer on, so
# the words played show in their spellings), once with a dictionary that gives those words no
# spelling of their own and once with one whose spelling of each is its letters with MARKS
# accents on the first. The second run's peak resident memory (GNU time's %M) must stay within
# 16 MiB of the first's, and its pictures must be the first's, byte for byte.
#
#   tests/stress/spelling_memory.sh build/src/platform/sdl/tivlo build/tivlo-sim build/assets [MARKS, 10000]
#
# Prints the two peaks and the times; exits non-zero when the bound or the pictures fail.
set -euo pipefail
tivlo=$1
sim=$2
assets=$(cd "$3" && pwd)
marks=${4:-10000}
work=$(mktemp -d "${TMPDIR:-/tmp}/tivlo-spelling-XXXXXX")
trap 'rm -rf "$work"' EXIT

play='set chap 1
screen roomcombat
frames 40'
for _ in 1 2 3; do play+=$'\nplay-best\nwait-ready'; done
printf '%s\ndump\n' "$play" > "$work/find.txt"
words=$("$sim" --seed 1 --data "$assets" --save "$work/sim-save" "$work/find.txt" | tail -n 1 |
  python3 -c 'import json, sys; print(" ".join(json.loads(sys.stdin.read())["state"]["tabmot"]))')
[ -n "$words" ] || { echo "spelling_memory: no word was played"; exit 1; }

# The pictures: one after each word.
: > "$work/pictures.txt"
echo "$play" | sed 's/^wait-ready$/wait-ready\ndump/' > "$work/pictures.txt"

for kind in plain hostile; do
  mkdir -p "$work/$kind"
  for item in images fonts sounds; do ln -s "$assets/$item" "$work/$kind/$item"; done
  python3 - "$assets/dicto.ini" "$work/$kind/dicto.ini" "$kind" "$marks" $words <<'PY'
import shutil, sys
src, dst, kind, marks, words = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:]
shutil.copyfile(src, dst)
with open(dst, "a", encoding="utf-8") as out:
    out.write("\n[dicto]\n")
    for w in words:
        low = w.lower()
        value = "1" if kind == "plain" else low[0] + "\u0301" * marks + low[1:]
        out.write(f"123{w}={value}\n")
PY
  /usr/bin/time -f '%M %e' -o "$work/$kind.time" "$tivlo" --screenshot "$work/$kind-pictures" \
    --script "$work/pictures.txt" --data "$work/$kind" --save "$work/$kind-save" --seed 1 \
    > "$work/$kind.out"
done

read -r plain_kib plain_s < "$work/plain.time"
read -r hostile_kib hostile_s < "$work/hostile.time"
dict_kib=$(( $(stat -c %s "$work/hostile/dicto.ini") / 1024 ))
echo "words played: $words"
echo "plain dictionary:   peak $((plain_kib / 1024)) MiB, $plain_s s"
echo "$marks accents on each of them (dictionary $((dict_kib / 1024)) MiB): peak $((hostile_kib / 1024)) MiB, $hostile_s s"
fail=0
extra=$(( hostile_kib - plain_kib ))
bound=$(( 16 * 1024 ))
if [ "$extra" -gt "$bound" ]; then
  echo "FAIL: $((extra / 1024)) MiB more than with the plain dictionary (bound $((bound / 1024)) MiB)"
  fail=1
fi
n=0
for p in "$work"/plain-pictures/*.png; do
  n=$((n + 1))
  cmp -s "$p" "$work/hostile-pictures/$(basename "$p")" ||
    { echo "FAIL: $(basename "$p") differs: the words are not drawn as their letters"; fail=1; }
done
[ "$n" -eq 3 ] || { echo "FAIL: $n pictures, not 3"; fail=1; }
[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
