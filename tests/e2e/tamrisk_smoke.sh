#!/usr/bin/env bash
# Starts the built Tamrisk, finds its main window, hears its greeting on the
# sound server and closes it.
source "$(dirname "$0")/common.sh"
e2e_require_session
program="$1"
[ -x "$program" ] || e2e_fail "no program at $program"

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

main=$(e2e_wait_window "Тамриск -  Главное окно программы") || e2e_fail "main window did not appear"
e2e_wait_stream "$pid" || e2e_fail "no greeting sound stream from the program"

python3 "$(dirname "$0")/wmclose.py" "$main"
for _ in $(seq 1 100); do
  xdotool search --name "Тамриск -  Главное окно программы" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name "Тамриск -  Главное окно программы" >/dev/null 2>&1 && e2e_fail "main window did not close"

# What stays is the start-up picture; a click on it closes it, and the program ends with its last window.
for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
done
e2e_wait_gone "$pid" || e2e_fail "the program did not end with its last window"
status=0
wait "$pid" 2>/dev/null || status=$?
trap - EXIT
[ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
echo "PASS"
