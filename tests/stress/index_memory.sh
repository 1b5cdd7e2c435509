#!/usr/bin/env bash
# Peak memory of the dictionary's index over files of every shape, headless: tivlo-sim opens
# the combat screen and spells three letters, so that the word check reads dicto.ini from a data
# folder holding only the file under test. The peak resident memory (GNU time's %M) above that
# of a one-word dictionary must stay within RATIO times the file's size plus 16 MiB, whatever
# the file holds: blank lines, one key given again and again, short distinct keys, lines that
# are only "=", a real word list made larger.
#
#   tests/stress/index_memory.sh build/tivlo-sim [MiB per file, 50] [RATIO, 6]
#
# Prints one line per file; exits non-zero when a file's index passes the bound.
set -euo pipefail
sim=$1
mib=${2:-50}
ratio=${3:-6}
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tivlo-index-XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'screen roomcombat\ntap casevid1\ntap casevid2\ntap casevid3\nframes 2\n' > "$work/press.txt"

peak_kib() {  # data folder -> peak resident KiB of one run
  rm -rf "$work/save"
  /usr/bin/time -f %M -o "$work/time" "$sim" --data "$1" --save "$work/save" "$work/press.txt" \
    > /dev/null
  cat "$work/time"
}

mkdir -p "$work/base"
printf '[dicto]\n123AMI=1\n' > "$work/base/dicto.ini"
base=$(peak_kib "$work/base")

make_file() {  # shape path
  python3 - "$1" "$2" "$mib" "$here/assets/dicto.ini" <<'PY'
import sys
shape, path, mib, words = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
size = mib << 20
with open(path, "wb") as out:
    if shape == "blank":
        out.write(b"\n" * size)
    elif shape == "repeat":
        out.write(b"a=b\n" * (size // 4))
    elif shape == "equals":
        out.write(b"=\n" * (size // 2))
    elif shape == "distinct":
        n = size // 10
        out.write(b"".join(b"k%07d=\n" % i for i in range(n)))
    elif shape == "words":
        text = open(words, "rb").read()
        i = 0
        while out.tell() < size:
            out.write(text.replace(b"=1\n", b"%d=1\n" % i))
            i += 1
PY
}

fail=0
for shape in blank repeat equals distinct words; do
  mkdir -p "$work/$shape"
  make_file "$shape" "$work/$shape/dicto.ini"
  bytes=$(stat -c %s "$work/$shape/dicto.ini")
  peak=$(peak_kib "$work/$shape")
  added=$((peak - base))
  bound=$((ratio * bytes / 1024 + 16 * 1024))
  verdict=ok
  [ "$added" -le "$bound" ] || { verdict=OVER; fail=1; }
  awk -v s="$shape" -v b="$bytes" -v a="$added" -v l="$bound" -v v="$verdict" 'BEGIN {
    printf "%-9s %7.1f MiB file: index peak %7.1f MiB (%.2f x the file), bound %7.1f MiB  %s\n",
      s, b / 1048576, a / 1024, a * 1024 / b, l / 1024, v }'
  rm -rf "$work/$shape"
done
exit $fail
