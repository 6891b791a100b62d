#!/usr/bin/env bash
# Tamrisk's "Ворелан" button starts the real reader through the shell: its main
# window and its greeting window appear.
source "$(dirname "$0")/common.sh"
e2e_require_session
program="$1"
[ -x "$program" ] || e2e_fail "no program at $program"
[ -x "$(dirname "$program")/Vorelan/Vorelan" ] || e2e_fail "no reader beside the program"

reader_pids() { pgrep -f "$(dirname "$program")/Vorelan/Vorelan" || true; }
before="$(reader_pids)"

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  for p in $(reader_pids); do echo "$before" | grep -qx "$p" || kill "$p" 2>/dev/null; done
}
trap cleanup EXIT

main=$(e2e_wait_window "Тамриск -  Главное окно программы") || e2e_fail "main window did not appear"
sleep 1
# A click on the main window closes the start-up picture and gives the buttons the focus.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 10)) $((Y + HEIGHT - 10)) click 1
sleep 0.5
# Tab order: Command1, 2, 3, 4, 6, 7, then Command5 "Ворелан".
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab space

e2e_wait_window "^ Ворелан$" 20 >/dev/null || e2e_fail "the reader's main window did not appear"
e2e_wait_window "Во имя Аллаха Милостивого Милосердного" 20 >/dev/null || e2e_fail "the greeting window did not appear"
kill -0 "$pid" 2>/dev/null || e2e_fail "Tamrisk ended"
echo "PASS"
