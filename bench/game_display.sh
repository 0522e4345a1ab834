# Sourced by the benchmarks that run the built game (bench/idle.sh, bench/startup.sh, bench/play.sh),
# from the source folder: checks that the game and the display tools are there, makes a work folder,
# starts a virtual display and, on exit, stops the game and the display. The display has the game's
# own size (so that its window, and the full screen a new player starts in, put game points on the
# same screen points) unless `screen` names another (WIDTHxHEIGHT). Before sourcing, set `bench`
# (the name in messages) and `keep` (1 keeps the work folder: the script's `kept` function then says
# where). gpid is the game's process while it runs.
game=$PWD/build/amberfall
[ -x "$game" ] || { echo "$bench: $game is not built (scripts/build)" >&2; exit 1; }
for c in Xvfb xdotool; do command -v $c >/dev/null || { echo "$bench: $c is missing (scripts/setup)" >&2; exit 1; }; done

work=$(mktemp -d)
xpid="" gpid=""
# Asks the game to end, and ends it when it does not within a second.
stop_game() {
  if [ -n "$gpid" ] && kill "$gpid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.02; done
    kill -9 "$gpid" 2>/dev/null || true
  fi
  gpid=""
}
cleanup() {
  stop_game
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; fi
  if [ "$keep" = 1 ]; then kept; else rm -rf "$work"; fi
}
trap cleanup EXIT

# Xvfb names the free display it took.
exec {dfd}<> <(:)
Xvfb -displayfd $dfd -screen 0 "${screen:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
read -r -t 10 -u $dfd number || { echo "$bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
