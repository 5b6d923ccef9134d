#!/bin/bash
# How much of a core the game's window takes while its screen sits unchanged, and how many
# frames a second it shows, on a virtual X display (xvfb-run, Debian's xvfb).
#
#   bench/idle_cpu.sh [BUILD_DIR [IDLE_SECONDS]]      (defaults: build, 20)
#
# For the camp menu and the battle screen in turn, the game is started with a script that
# reaches the screen in its first frames and then gives no more input. After a few seconds to
# settle, the process's CPU time (user + system, /proc/PID/stat) is read, again IDLE_SECONDS
# later, and the difference is printed as a share of one core. The window is then asked to
# close (SIGTERM, which the window takes as a close request).
#
# Frames a second: the same scripts with --frames 1200, timed from the log line that tells the
# screen was reached (read as it comes) to the exit; paced at 60 a second, a run takes 20 s.
# The battle is also run with Space pressed every other frame (the selected hunter waits, the
# next one is selected), so that the picture changes and frames are drawn anew rather than
# kept.
set -eu

# xvfb-run starts a command, not a shell function: the measurements run as this script again.
if [ "${1:-}" = --inside ]; then
  shift
  tribe=$1 pack=$2 settle=$3 idle=$4 frames=$5 what=$6 input=$7  # and for rates: $8 $9
  rm -f save
  if [ "$what" = idle ]; then
    "$tribe" --seed 1:2 --resources "$pack" --input "$input" 2>>log.txt &
    pid=$!
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "the game ended early:"; tail -3 log.txt; exit 0; }
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$idle"
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" || true
    awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$idle" \
      'BEGIN { printf "%.1f%% of a core\n", 100 * d / hz / s }'
  else
    # Each line of the log with the time it came; the count starts at the line that tells the
    # screen was reached, so the start and the promo screen stay out of it.
    mark=$8 mark_frame=$9
    "$tribe" --seed 1:2 --resources "$pack" --input "$input" --frames "$frames" 2>&1 >/dev/null |
      while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done >stamped.txt
    end=$(date +%s.%N)
    reached=$(grep -m1 -F "$mark" stamped.txt | cut -d' ' -f1)
    [ -n "$reached" ] || { echo "the screen was not reached:"; tail -3 stamped.txt; exit 0; }
    awk -v n=$((frames - mark_frame)) -v a="$reached" -v b="$end" \
      'BEGIN { printf "%.1f frames/s\n", n / (b - a) }'
  fi
  exit 0
fi

build=$(realpath "${1:-build}")
idle=${2:-20}
settle=5
frames=1200
tribe="$build/tribe"
[ -x "$tribe" ] || { echo "no game at $tribe: build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The promo screen goes at frame 1; the new game is set up in frame 3.
printf '1 key Space\n' >"$work/camp.input"
# The hunters' card "Вождь", three hunters for the small herd, "Отправить": with an empty
# store the hunt starts at once.
cat >"$work/battle.input" <<'EOF'
1 key Space
5 click 540 265
7 click 328 200
9 click 328 200
11 click 328 200
13 click 423 200
EOF
{
  cat "$work/battle.input"
  for ((f = 40; f < frames; f += 2)); do echo "$f key Space"; done
} >"$work/changing.input"

command -v xvfb-run >/dev/null || { echo "$0: needs xvfb-run (Debian's xvfb)" >&2; exit 1; }
self=$(realpath "$0")
inside() {
  xvfb-run -a -s '-screen 0 1280x1024x24' \
    "$self" --inside "$tribe" "$build/resources" "$settle" "$idle" "$frames" "$@"
}

cd "$work"
for screen in camp battle; do
  echo "$screen idle ${idle}s: $(inside idle "$work/$screen.input")"
done
# The new game is logged in frame 3, the meeting with the herd as the battle starts, frame 13.
camp_mark="Новое племя начинает войну с пришельцами"
battle_mark="Вы встретили добычу"
echo "camp, $frames frames: $(inside rate "$work/camp.input" "$camp_mark" 3)"
echo "battle, $frames frames: $(inside rate "$work/battle.input" "$battle_mark" 13)"
echo "battle changing, $frames frames: $(inside rate "$work/changing.input" "$battle_mark" 13)"
