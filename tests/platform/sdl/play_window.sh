#!/usr/bin/env bash
# The real window, driven like a player under an X server (run it through xvfb-run). In both
# scenarios the game starts and clicks at the buttons' places go through the story, welcome and
# chapter screens into a fight; at the end the game quits cleanly on SIGTERM.
#
#   tests/platform/sdl/play_window.sh PATH/TO/tivlo PATH/TO/tivlo-dico [word|chapter]
#
#   word     (the default) the back key opens the quit prompt and "Non" closes it; a word typed
#            from the dealt letters shows in the word row and Enter plays it; the prompt's "Oui"
#            leads to the welcome screen, where the back key asks on the host's quit card: the
#            back key and a click on "Non" go on, Right then Enter ("Oui") ends the game.
#   chapter  with an advert unit set: words typed one after another clear chapter 1; the house
#            advert then covers the game, whose frames stand still, until its close button is
#            clicked; the shuffle bonus it rewards is held; "Oui" opens chapter 2.
#
# With TIVLO_E2E_SHOTS=DIR set, pictures of the screen are left in DIR.
set -euo pipefail
tivlo=$1
dico=$2
scenario=${3:-word}
. "$(dirname "$0")/window_lib.sh"
state_is() { [ "$(stateof "$1")" = "$2" ]; }
ad_is() { [ "$(field ad)" = "$1" ]; }
shot() { [ -n "${TIVLO_E2E_SHOTS:-}" ] && mkdir -p "$TIVLO_E2E_SHOTS" && import -window root "$TIVLO_E2E_SHOTS/$1.png" || true; }

ads=(--no-ads)
[ "$scenario" = chapter ] && ads=(--ad-unit e2e-house)
"$tivlo" --save "$work/save" --dump-state "$state" --size 360x640 "${ads[@]}" --seed 11 &
pid=$!

within 20 on_screen roomintro || fail "the game did not start"
win=$(xdotool search --sync --name '^Tivlo$' | head -n 1)
[ -n "$win" ] || fail "no window named Tivlo"
# With no window manager to give it, the window takes the keyboard itself.
xdotool windowfocus --sync "$win" || true

# The story's continue button shows after 570 frames, 19 seconds at 30 frames a second.
within 40 shown continueracc || fail "the continue button never showed"
shot story
click continueracc
within 10 on_screen roomacceuil || fail "continue did not open the welcome screen"
shot welcome
click start
within 10 on_screen roomchapritre || fail "the start button did not open the chapter screen"
click boutonchap1
within 10 on_screen roomcombat || fail "chapter 1 did not open the fight"

dealt() { [ "$(letters | wc -c)" -eq 16 ]; }
within 10 dealt || fail "no sixteen letters dealt"

best() { "$dico" best "$(letters)" 1 | head -n 1; }
# Chapter 1's hero falls at the second strike, and a monster strikes back once it has recovered
# from a blow: the next word is best typed briskly.
type_word() { xdotool type --delay 40 "$(printf '%s' "$1" | tr 'A-Z' 'a-z')"; }

if [ "$scenario" = word ]; then
  # The back key opens the quit prompt; its "Non" closes it.
  xdotool key Escape
  within 10 state_is pause 1 || fail "Escape did not open the quit prompt"
  within 5 shown non || fail "the prompt's Non is not shown"
  click non
  within 10 state_is pause 0 || fail "Non did not close the quit prompt"

  word=$(best)
  [ -n "$word" ] || fail "tivlo-dico found no word in $(letters)"
  echo "dealt $(letters), typing $word"
  xdotool mousemove --window "$win" 5 5
  type_word "$word"
  within 10 state_is mot "\"$word\"" || fail "the word row holds $(stateof mot), not $word"
  shot word
  xdotool key Return
  within 10 state_is nbrmottrouver 1 || fail "Enter did not play $word"
  stateof tabmot | grep -q "\"$word\"" || fail "$word is not among the words played: $(stateof tabmot)"
  shot played

  # Out of the fight through the prompt's "Oui", then the back key on the welcome screen asks
  # "Voulez vous arreter le jeu" on the host's card, in the game's window: the back key answers
  # "Non", so does a click on "Non"; Right chooses "Oui" and Enter presses it.
  xdotool key Escape
  within 10 shown oui || fail "Escape did not show the prompt's Oui"
  click oui
  within 10 on_screen roomacceuil || fail "Oui did not lead back to the welcome screen"
  asked() { grep -q '^quitbutton ' "$state"; }
  answer_click() {
    local c
    c=$(awk -v l="$1" '$1 == "quitbutton" && $2 == l { print $3, $4; exit }' "$state")
    [ -n "$c" ] || fail "no button $1 on the quit card"
    set -- $c
    xdotool mousemove --window "$win" "$1" "$2" click 1
  }
  xdotool key Escape
  within 10 asked || fail "Escape on the welcome screen asked nothing"
  shot quit-card
  frozen=$(field frame)
  sleep 1
  [ "$(field frame)" = "$frozen" ] || fail "the game went on while the card asked"
  xdotool key Escape
  within 10 eval '! asked' || fail "the back key did not answer Non"
  within 5 eval '[ "$(field frame)" != "$frozen" ]' || fail "the game did not go on after Non"
  on_screen roomacceuil || fail "Non left the welcome screen"
  xdotool key Escape
  within 10 asked || fail "Escape asked nothing the second time"
  answer_click Non
  within 10 eval '! asked' || fail "a click on Non did not close the card"
  on_screen roomacceuil || fail "the click on Non left the welcome screen"
  xdotool key Escape
  within 10 asked || fail "Escape asked nothing the third time"
  xdotool key Right Return
  code=0
  within 10 eval '! kill -0 "$pid" 2>/dev/null' || fail "Oui did not end the game"
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "the game ended with code $code"
  result="played $word, then quit through the quit card"
else
  # The fight asks for an advert on its 900th frame (30 seconds), which is ready 3 seconds later;
  # a chapter played at typing speed is over sooner, so the player first waits for it.
  within 45 ad_is Ready || fail "no advert ready in the fight (the advert is $(field ad))"
  # Word after word until the chapter is cleared. A word is typed once the hero may attack
  # again (attack 1) with sixteen fresh letters dealt.
  ready() { ! on_screen roomcombat || { state_is attack 1 && dealt; }; }
  words=0
  while on_screen roomcombat; do
    [ $words -lt 40 ] || fail "chapter 1 not cleared after $words words"
    within 30 ready || fail "the hero never got ready to attack again"
    on_screen roomcombat || break
    played=$(stateof nbrmottrouver)
    word=$(best)
    if [ -z "$word" ]; then
      xdotool key space  # no word in these letters: shuffle
      sleep 1
      continue
    fi
    type_word "$word"
    # The chapter's last monster may fall while the word is being typed.
    within 10 eval 'state_is mot "\"$word\"" || ! on_screen roomcombat' ||
      fail "the word row holds $(stateof mot), not $word"
    on_screen roomcombat || break
    xdotool key Return
    within 10 eval '[ "$(stateof nbrmottrouver)" != "$played" ] || ! on_screen roomcombat' ||
      fail "Enter did not play $word"
    words=$((words + 1))
  done
  within 10 on_screen roomcontinuer || fail "the fight ended on $(field screen), not the chapter-cleared screen"
  echo "chapter 1 cleared in $words words"
  # The chapter-cleared panel shows the ready advert at once.
  within 5 ad_is Showing || fail "no advert shown (the advert is $(field ad))"
  shot advert
  frozen=$(field frame)
  sleep 1.5
  [ "$(field frame)" = "$frozen" ] || fail "the game went on behind the advert"
  adclose() { awk '$1 == "adclose" { print $2, $3, $4; exit }' "$state"; }
  closable() { local c; c=$(adclose); [ "${c##* }" = 1 ]; }
  within 10 closable || fail "the advert's close button never showed"
  set -- $(adclose)
  xdotool mousemove --window "$win" "$1" "$2" click 1
  within 5 ad_is Closed || fail "the close button did not close the advert"
  within 5 eval '[ "$(field frame)" != "$frozen" ]' || fail "the game did not go on after the advert"
  [ "$(stateof melange)" -ge 1 ] || fail "no shuffle bonus held after the advert"
  click ouicontinuer
  within 10 on_screen roomcombat || fail "Oui did not open the next fight"
  within 10 state_is chap 2 || fail "Oui opened chapter $(stateof chap), not 2"
  shot chapter2
  result="cleared chapter 1 in $words words, the advert shown and closed"
fi

if [ -n "$pid" ]; then
  kill -TERM "$pid"
  code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "the game ended with code $code"
fi
echo "PASS: $result"
