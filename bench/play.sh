#!/usr/bin/env bash
# What the game costs in play. Builds nothing: starts build/amberfall on a virtual display of
# 1280 x 1024 with a fresh profile (so in full screen, the picture scaled by 1.25 between bars) and
# a level of its own (--level): seven rows of twelve tiles on one layer, each row's two end tiles a
# pair. Once the board is the player's it measures the CPU the game used (percent of one core, every
# thread counted) while
#   still_cpu_percent       nobody touches anything (the clock ticking),
#   sweep600_cpu_percent    the mouse sweeps along the rows of tiles at 600 screen pixels a second,
#   sweep1200_cpu_percent   the same at 1200,
# and the CPU-seconds the game spent on each pair taken (the mouse moving to the first tile, the
# two clicks, the flights and all they set off, until three seconds after the second click) as
#   pair_cpu_seconds        the median over the pairs taken,
# one "name value" line per figure; sweep600_px_per_s and sweep1200_px_per_s say how fast the
# mouse really went (xdotool moves it in steps of a hundredth of a second, and falls a little behind).
#
#   bench/play.sh [-s SETTLE_SECONDS] [-w WINDOW_SECONDS] [-p PAIRS] [-k]
#
# -k keeps the game's log and screenshots before and after the pairs (printed as *_log / *_png lines).
# bench/median.sh runs it several times and prints the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
settle=3 window=10 pairs=5 keep=0
while getopts "s:w:p:k" o; do
  case $o in s) settle=$OPTARG ;; w) window=$OPTARG ;; p) pairs=$OPTARG ;; k) keep=1 ;; *) exit 2 ;; esac
done
bench=play
screen=1280x1024
kept() { echo "log $work/game.log"; }
source bench/game_display.sh
for c in unzip; do command -v $c >/dev/null || { echo "$bench: $c is missing (scripts/setup)" >&2; exit 1; }; done

# The tile metrics the forge gave the tile sets, from tiles.xml in its password pack.
password=$(grep 'name="data/tiles"' build/pack_keys.xml | sed -E "s/.*password=([\"'])(.*)\1.*/\2/" |
  sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g')
tiles=$(unzip -p -P "$password" build/Resources/data/tiles tiles.xml)
metric() { grep -o "$1=\"[0-9]*\"" <<<"$tiles" | head -1 | grep -o '[0-9]*'; }
sizeX=$(metric sizeX) sizeY=$(metric sizeY) rows=$(metric rows) columns=$(metric columns)
[ -n "$sizeX" ] && [ -n "$sizeY" ] && [ -n "$rows" ] && [ -n "$columns" ] ||
  { echo "$bench: no tile metrics in the forged tiles.xml" >&2; exit 1; }
# The board's top-left in game points, as the layout places it in the 1024 x 768 picture, and the
# centre of the layer-0 tile at half-tile grid point (x, y) on the 1280 x 1024 screen.
originX=$((sizeX / 2 + sizeX * ((1024 / sizeX) / 2 - columns / 2) + 6))
originY=$((sizeY / 2 + sizeY * ((768 / sizeY) / 2 - rows / 2) - 13))
screen_x() { echo $(((originX + $1 * sizeX / 2) * 5 / 4)); }
screen_y() { echo $(((originY + $1 * sizeY / 2) * 5 / 4 + 32)); }

# The level: row r (grid y = 3 + 2r) holds twelve tiles at grid x = 5, 7 ... 27, the tile k places
# from either end of the row showing face 6r + k, so that the row's two ends always pair. The middle
# pair of the last row is dealt and special: the level is won only when everything is taken.
level=$work/play_level.xml
{
  echo '<?xml version="1.0" encoding="utf-8"?><tiles specsTotal="2">'
  for r in $(seq 0 6); do
    for i in $(seq 0 11); do
      k=$((i < 11 - i ? i : 11 - i))
      face=" fixed=\"true\" type=\"$(((6 * r + k) % 34))\""
      [ $r = 6 ] && [ $k = 5 ] && face=' isspecial="true"'
      echo "<tile posx=\"$((5 + 2 * i))\" posy=\"$((3 + 2 * r))\" level=\"0\"$face/>"
    done
  done
  echo '</tiles>'
} >"$level"

mkdir -p "$work/home"
(
  cd build
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
  HOME=$work/home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$game" --level "$level"
) >"$work/game.log" 2>&1 &
gpid=$!

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
now() { echo "$EPOCHREALTIME"; }
alive() { kill -0 "$gpid" 2>/dev/null || { echo "$bench: the game exited; see its log:" >&2; tail -20 "$work/game.log" >&2; exit 1; }; }
shot() { if [ $keep = 1 ] && command -v import >/dev/null; then import -window root "$work/$1.png" 2>/dev/null && echo "${1}_png $work/$1.png"; fi; }

board_ready() { grep -q "Board ready" "$work/game.log"; }
for _ in $(seq 120); do board_ready && break; sleep 0.5; done
board_ready || { echo "$bench: the board was not handed over; see $work/game.log" >&2; keep=1; exit 1; }
xdotool mousemove 4 4
sleep "$settle"
alive

# Percent of a core the game used while the command given ran.
cpu_percent_during() {
  local before start after end
  before=$(cpu_ticks) start=$(now)
  "$@"
  after=$(cpu_ticks) end=$(now)
  alive
  awk -v d=$((after - before)) -v t="$ticks_per_second" -v s="$start" -v e="$end" \
    'BEGIN {printf "%.1f\n", 100 * d / t / (e - s)}'
}

echo "still_cpu_percent $(cpu_percent_during sleep "$window")"

# The mouse's path over the board: along each row's centre line from its first tile to its last and
# back along the next, for the window's seconds, in steps of a hundredth of a second.
x0=$(screen_x 5) x1=$(screen_x 27)
sweep() {
  local speed=$1 commands
  commands=$(awk -v v="$speed" -v w="$window" -v x0="$x0" -v x1="$x1" \
    -v ys="$(for r in $(seq 0 6); do screen_y $((3 + 2 * r)); done | tr '\n' ' ')" 'BEGIN {
      n = split(ys, y, " "); step = v / 100; x = x0; dir = 1; row = 1
      for (i = 0; i < w * 100; ++i) {
        x += dir * step
        if (x > x1 || x < x0) { x = x > x1 ? x1 : x0; dir = -dir; row = row % n + 1 }
        printf "mousemove %d %d sleep 0.01 ", x, y[row]
      }
    }')
  # shellcheck disable=SC2086
  xdotool $commands
}
for speed in 600 1200; do
  xdotool mousemove "$x0" "$(screen_y 3)"
  sleep 2
  start=$(now)
  echo "sweep${speed}_cpu_percent $(cpu_percent_during sweep $speed)"
  awk -v v="$speed" -v w="$window" -v s="$start" -v e="$(now)" 'BEGIN {printf "sweep%d_px_per_s %.0f\n", v, v * w / (e - s)}'
done

# Pairs from the rows' ends inwards, one row after the other. The button is held for a moment: a
# press and a release within one frame may count as no click.
click() { xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.1 mouseup 1; }
take_pair() {
  local row=$(($1 % 7)) depth=$(($1 / 7)) y
  y=$(screen_y $((3 + 2 * row)))
  click "$(screen_x $((5 + 2 * depth)))" "$y"
  sleep 0.3
  click "$(screen_x $((27 - 2 * depth)))" "$y"
  sleep 3
}
xdotool mousemove 4 4
sleep 2
shot before_pairs
costs=()
for p in $(seq 0 $((pairs - 1))); do
  before=$(cpu_ticks)
  take_pair "$p"
  alive
  after=$(cpu_ticks)
  costs+=($((after - before)))
  xdotool mousemove 4 4
  sleep 1
done
shot after_pairs
printf '%s\n' "${costs[@]}" | sort -n | awk -v t="$ticks_per_second" '{c[NR] = $1}
  END {printf "pair_cpu_seconds %.3f\n", (NR % 2 ? c[(NR + 1) / 2] : (c[NR / 2] + c[NR / 2 + 1]) / 2) / t}'
