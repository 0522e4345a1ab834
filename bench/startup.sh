#!/usr/bin/env bash
# How long the game takes to come up. Builds nothing: starts build/amberfall in a virtual display
# with a fresh profile, again and again, and prints the median over the runs of the milliseconds from
# the program's start (exec) to
#   window_mapped_ms     its window is mapped (visible on the display),
#   title_ready_ms       the title screen takes clicks ("Title screen ready" in its log),
#   editor_ready_ms      `--editor` shows the level editor ("Level editor ready"),
#   level_ready_ms       `--level FILE` hands the dealt board to the player ("Board ready"),
# one "name value" line per figure.
#
#   bench/startup.sh [-n RUNS] [-k]
#
# -n runs per figure (default 5); -k keeps the logs of the runs (printed as a log_folder line).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5 keep=0
while getopts "n:k" o; do
  case $o in n) runs=$OPTARG ;; k) keep=1 ;; *) exit 2 ;; esac
done
bench=startup
kept() { echo "log_folder $work"; }
source bench/game_display.sh

# A level of 36 tiles in three rows, every third one special, for --level.
level=$work/startup_level.xml
{
  echo '<?xml version="1.0" encoding="utf-8"?><tiles>'
  for y in 4 6 8; do
    for i in $(seq 0 11); do
      special=""
      [ $((i % 3)) = 0 ] && special=' isspecial="true"'
      echo "<tile posx=\"$((2 * i + 4))\" posy=\"$y\" level=\"0\"$special/>"
    done
  done
  echo '</tiles>'
} >"$level"

now_ms() { local t=$EPOCHREALTIME; echo $(( ${t/./} / 1000 )); }

# Starts the game with the given switches on a fresh profile; sets mapped and ready to the
# milliseconds from exec to the window's mapping and to the log line.
mapped="" ready=""
one_run() {
  local line=$1 log home start
  mapped="" ready=""
  shift
  home=$(mktemp -d "$work/home.XXXX")
  log=$home.log
  start=$(now_ms)
  (
    cd build
    unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
    HOME=$home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$game" "$@"
  ) >"$log" 2>&1 &
  gpid=$!
  for _ in $(seq 6000); do
    if [ -z "$mapped" ] && xdotool search --onlyvisible --class '^amberfall$' >/dev/null 2>&1; then
      mapped=$(( $(now_ms) - start ))
    fi
    if grep -qF "$line" "$log"; then
      ready=$(( $(now_ms) - start ))
      [ -n "$mapped" ] && break
    fi
    kill -0 "$gpid" 2>/dev/null || { echo "startup: the game exited; see $log" >&2; keep=1; exit 1; }
    sleep 0.005
  done
  stop_game
  [ -n "$ready" ] && [ -n "$mapped" ] || { echo "startup: no \"$line\" within a minute; see $log" >&2; keep=1; exit 1; }
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

maps=() titles=() editors=() levels=()
for _ in $(seq "$runs"); do
  one_run "Title screen ready"
  maps+=("$mapped") titles+=("$ready")
  one_run "Level editor ready" --editor
  editors+=("$ready")
  one_run "Board ready" --level "$level"
  levels+=("$ready")
done
echo "window_mapped_ms $(printf '%s\n' "${maps[@]}" | median)"
echo "title_ready_ms $(printf '%s\n' "${titles[@]}" | median)"
echo "editor_ready_ms $(printf '%s\n' "${editors[@]}" | median)"
echo "level_ready_ms $(printf '%s\n' "${levels[@]}" | median)"
