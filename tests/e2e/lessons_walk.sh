#!/usr/bin/env bash
# Opens each of the four lessons of the built Tamrisk from its main window, ticks
# auto-play and pages through every page to the last, as a user does: clicks and
# keys through X, sound on the sound server. The players are child windows drawn
# inside the main window, not windows of their own for X, so the run reads them
# back over the accessibility bus: the player's title, whether it shows, the
# caption chosen in its page list and the auto-play tick, after every step.
source "$(dirname "$0")/common.sh"
e2e_require_session
program="$1"
[ -x "$program" ] || e2e_fail "no program at $program"

e2e_enter_accessibility_session "$@"

pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

a11y=$(e2e_accessibility_bus) || e2e_fail "no accessibility bus"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" &
pid=$!

main=$(e2e_wait_window "Тамриск -  Главное окно программы") || e2e_fail "main window did not appear"
e2e_wait_stream "$pid" || e2e_fail "no greeting sound stream from the program"
# The main window opens maximized: the window manager gives it the screen.
for _ in $(seq 1 50); do
  xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT && break
  sleep 0.1
done
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || e2e_fail "the main window is not maximized"
# A click on the main window's client area closes the start-up picture.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 20)) $((Y + HEIGHT - 20)) click 1
sleep 0.5

python3 "$(dirname "$0")/lessons_walk.py" "$a11y" "$pid" Tamrisk || exit 1

# The main window's close ends the program with all its windows.
python3 "$(dirname "$0")/wmclose.py" "$main"
e2e_wait_gone "$pid" || e2e_fail "the program did not end with its main window"
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
