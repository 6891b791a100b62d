#!/usr/bin/env bash
# Every top-level window of both programs, as a screen reader finds it on the
# accessibility bus: a window ("frame") or a dialog, named by its exact title. The
# run opens each window as a user does, by clicks and keys through X under the
# session's window manager, and closes the help and exit windows with Enter on their
# focused button. The reader's print dialog shows its buttons in Russian.
source "$(dirname "$0")/common.sh"
e2e_require_session
program="$1"
reader="$(dirname "$program")/Vorelan/Vorelan"
[ -x "$program" ] || e2e_fail "no program at $program"
[ -x "$reader" ] || e2e_fail "no reader beside the program"

e2e_enter_accessibility_session "$@"

pid=""
config=$(mktemp -d)
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$config"' EXIT

a11y=$(e2e_accessibility_bus) || e2e_fail "no accessibility bus"

# Runs one program and the python steps given for it on stdin.
walk() {
  local exe="$1" app="$2" title="$3" script
  script=$(cat)
  # The reader saves its placement on exit: into a folder of the run, never the user's.
  XDG_CONFIG_HOME="$config" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$exe" &
  pid=$!
  local main
  main=$(e2e_wait_window "$title") || e2e_fail "the main window of $app did not appear"
  python3 - "$a11y" "$pid" "$app" <<PY || exit 1
$(cat "$(dirname "$0")/atspi.py")
$script
PY
  python3 "$(dirname "$0")/wmclose.py" "$main"
  e2e_wait_gone "$pid" || e2e_fail "$app did not end with its main window"
  wait "$pid" 2>/dev/null
  pid=""
}

walk "$program" Tamrisk "Тамриск -  Главное окно программы" <<'PY'
MAIN = ' Тамриск -  Главное окно программы'
wait('the main window and the start-up picture',
     lambda: windows() == {MAIN: 'frame', '': 'frame'}, seen=windows)
picture = window('')
click(picture, 'the start-up picture')
wait('the start-up picture to close', lambda: windows() == {MAIN: 'frame'}, seen=windows)
main = window(MAIN)

click(find(main, 'push button', 'Справка'), 'the button "Справка"')
wait('the help window', lambda: windows().get('Тамриск - Помощь - Справка') == 'frame', seen=windows)
keys('Return')
wait('Enter to close the help window', lambda: windows() == {MAIN: 'frame'}, seen=windows)

click(find(main, 'push button', 'Выход'), 'the button "Выход"')
wait('the exit confirmation', lambda: windows().get('   Тамриск') == 'dialog', seen=windows)
keys('Return')
wait('Enter on "Нет" to close the exit confirmation', lambda: windows() == {MAIN: 'frame'}, seen=windows)

click(find(main, 'menu item', 'Помощь'), 'the menu "Помощь"')
wait('the help menu', lambda: showing(find(main, 'menu item', 'О программе', depth=4)))
click(find(main, 'menu item', 'О программе', depth=4), 'the item "О программе"')
wait('the About window', lambda: windows().get('О программе') == 'dialog', seen=windows)
keys('Escape')
wait('Escape to close the About window', lambda: windows() == {MAIN: 'frame'}, seen=windows)
print('Tamrisk: main window, start-up picture, help, exit confirmation and About named and announced')
PY

walk "$reader" Vorelan "^ Ворелан$" <<'PY'
MAIN, GREETING = ' Ворелан', ' Во имя Аллаха Милостивого Милосердного'
wait('the main window and the greeting', lambda: windows() == {MAIN: 'frame', GREETING: 'dialog'}, seen=windows)
keys('a')
wait('a key to close the greeting', lambda: windows() == {MAIN: 'frame'}, seen=windows)
keys('ctrl+n')
main = window(MAIN)
click(find(main, 'menu item', 'Программа'), 'the menu "Программа"')
wait('the file menu', lambda: showing(find(main, 'menu item', 'Распечатать на принтере', depth=4)))
click(find(main, 'menu item', 'Распечатать на принтере', depth=4), 'the item "Распечатать на принтере"')
wait('the print dialog', lambda: windows().get('Print') == 'dialog', seen=windows)
buttons = names_of(window('Print'), 'push button')
for russian in ('Печать', 'Отмена'):
    if russian not in buttons:
        fail(f'the print dialog has no button "{russian}": {sorted(buttons)}')
for english in ('Print', 'Cancel', 'Properties'):
    if english in buttons:
        fail(f'the print dialog has an English button "{english}"')
keys('Escape')
wait('the print dialog to close', lambda: windows() == {MAIN: 'frame'}, seen=windows)
print('Vorelan: main window, greeting and print dialog named and announced; print dialog in Russian')
PY
echo "PASS"
