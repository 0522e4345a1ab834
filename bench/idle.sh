#!/usr/bin/env bash
# What the game costs while nobody touches it. Builds nothing: starts build/amberfall in a virtual
# display with a fresh profile, waits for its first screen and lets it settle, then measures over
# a window of seconds the CPU it used (percent of one core, every thread counted) and its resident
# memory (VmRSS and the anonymous part of it, MB). The same again on the play screen of level 1.
#
#   bench/idle.sh [-s SETTLE_SECONDS] [-w WINDOW_SECONDS] [-k]
#
# -k keeps the game's log and the screenshots of both screens (printed as *_log / *_png lines).
# Output: one "name value" line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."
settle=5 window=10 keep=0
while getopts "s:w:k" o; do
  case $o in s) settle=$OPTARG ;; w) window=$OPTARG ;; k) keep=1 ;; *) exit 2 ;; esac
done
bench=idle
kept() { echo "log $work/game.log"; }
source bench/game_display.sh

# A fresh player: nothing of the caller's profile, settings or log is read or touched.
mkdir -p "$work/home"
# It runs from build/, as scripts/play runs it.
(
  cd build
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
  HOME=$work/home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$game"
) >"$work/game.log" 2>&1 &
gpid=$!

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
status_mb() { awk -v k="$1:" '$1 == k {printf "%.1f", $2 / 1024}' "/proc/$gpid/status"; }

# Prints the figures of the screen shown now under the given name.
measure() {
  local name=$1 before after
  sleep "$settle"
  kill -0 "$gpid" 2>/dev/null || { echo "idle: the game exited; see its log:" >&2; tail -20 "$work/game.log" >&2; exit 1; }
  before=$(cpu_ticks)
  sleep "$window"
  after=$(cpu_ticks)
  awk -v n="$name" -v d=$((after - before)) -v t="$ticks_per_second" -v w="$window" \
    'BEGIN {printf "%s_cpu_percent %.1f\n", n, 100 * d / t / w}'
  echo "${name}_vmrss_mb $(status_mb VmRSS)"
  echo "${name}_anon_mb $(status_mb RssAnon)"
  if [ $keep = 1 ] && command -v import >/dev/null; then
    import -window root "$work/$name.png" 2>/dev/null && echo "${name}_png $work/$name.png"
  fi
}

# The first screen is up when the game's window is mapped (its class is the program's name).
timeout 60 xdotool search --sync --onlyvisible --class '^amberfall$' >/dev/null \
  || { echo "idle: no game window appeared; see $work/game.log" >&2; keep=1; exit 1; }
# The intro gives back its splash pictures when the title takes over.
title_shown() { grep -q "Fully unscribe spl2.jpg" "$work/game.log"; }
for _ in $(seq 120); do title_shown && break; sleep 1; done
title_shown || { echo "idle: the title did not follow the intro; see $work/game.log" >&2; keep=1; exit 1; }
measure first_screen

# Level 1 of the first pack is where a fresh profile starts playing: Play asks for the new player's
# name, which leads on to the opening comic, whose two pages are turned by the next button in the
# bottom-right corner; the packs follow, then the first pack's levels, then level 1 under its
# level-start panel (and the tutorial), which Enter starts. Play sits at (612, 686) on the title, the
# comic's next button at (974, 708), pack 1 at (450, 192), level 1 at (390, 130).
# The button is held for a moment: a press and a release within one frame may count as no click.
click() { xdotool mousemove "$1" "$2" sleep 0.5 mousedown 1 sleep 0.3 mouseup 1; }
key() { xdotool keydown "$1" sleep 0.3 keyup "$1"; }
level_shown() { grep -q "Level pk1lv1.xml" "$work/game.log"; }
click 612 686
sleep 2
xdotool type --delay 200 Idle
key Return
sleep 4
click 974 708
sleep 4
click 974 708
sleep 4
click 450 192
sleep 3
click 390 130
for _ in $(seq 30); do level_shown && break; sleep 1; done
if ! level_shown; then
  echo "idle: the play screen of level 1 was not reached; see $work/game.log" >&2
  keep=1
  exit 1
fi
sleep 3
key Return
measure play_screen
