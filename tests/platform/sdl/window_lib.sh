# Sourced by the scripts that drive the real window under an X server. The game rewrites its
# --dump-state report a few times a second: the screen, each entity's image centre in window
# coordinates, the letters in the boxes and the game state. These read it and click by name.
# Sets $work (removed on exit) and $state; the script sets $pid once the game runs and $win once
# its window is found.
work=$(mktemp -d)
state=$work/state.txt
pid=
win=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$state" ] && grep -v '^at \|^box ' "$state" >&2
  exit 1
}
field() { [ -f "$state" ] && awk -v k="$1" '$1 == k { print $2; exit }' "$state"; }
stateof() { [ -f "$state" ] && awk -v k="$1" '$1 == "state" && $2 == k { $1 = ""; $2 = ""; sub(/^  /, ""); print; exit }' "$state"; }
# "X Y VISIBLE" of an entity's image centre, in window coordinates.
centre() { [ -f "$state" ] && awk -v n="$1" '$1 == "at" && $2 == n { print $3, $4, $5; exit }' "$state"; }
# Waits until the command succeeds, for at most $1 seconds.
within() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
on_screen() { [ "$(field screen)" = "$1" ]; }
shown() { local c; c=$(centre "$1"); [ -n "$c" ] && [ "${c##* }" = 1 ]; }
click() {
  local c
  c=$(centre "$1")
  [ -n "$c" ] || fail "no $1 on $(field screen)"
  set -- $c
  xdotool mousemove --window "$win" "$1" "$2" click 1
}
# The sixteen letters in the boxes, empty boxes left out.
letters() { awk '$1 == "box" && $3 != "." { printf "%s", $3 }' "$state"; }
