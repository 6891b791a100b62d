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

# The accessibility bus hangs off a session bus: the run gets one of its own, with
# its socket in a folder of its own. The sound server stays the one given.
if [ -z "${LESSONS_WALK_INNER:-}" ]; then
  if ! command -v dbus-run-session >/dev/null || ! command -v gdbus >/dev/null \
    || [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "SKIP: needs dbus-run-session, gdbus and at-spi2-core to read the windows back"
    exit 77
  fi
  if [ -z "${PULSE_SERVER:-}" ] && [ -S "${XDG_RUNTIME_DIR:-}/pulse/native" ]; then
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  fi
  runtime=$(mktemp -d)
  XDG_RUNTIME_DIR="$runtime" LESSONS_WALK_INNER=1 dbus-run-session -- bash "$0" "$@"
  status=$?
  rm -rf "$runtime"
  exit $status
fi

pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

a11y=""
for _ in $(seq 1 50); do
  a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n "s/^('\(.*\)',)$/\1/p")
  [ -n "$a11y" ] && break
  sleep 0.1
done
[ -n "$a11y" ] || e2e_fail "no accessibility bus"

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

python3 - "$a11y" "$pid" <<'PY' || exit 1
import array, atexit, re, subprocess, sys, threading, time

BUS, PID = sys.argv[1], sys.argv[2]
ROOT = '/org/a11y/atspi/accessible/root'
SHOWING, CHECKED = 25, 4  # bits of an accessible's state set
APP = None

def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)

def call(path, iface, method, *args, dest=None):
    r = subprocess.run(['gdbus', 'call', '--address', BUS, '--dest', dest or APP, '--object-path', path,
                        '--method', iface + '.' + method, *args], capture_output=True, text=True, timeout=10)
    return r.stdout

def children(path):
    return re.findall(r"'(/org/a11y/[^']*)'", call(path, 'org.a11y.atspi.Accessible', 'GetChildren'))

def name(path, dest=None):
    m = re.search(r"<'(.*)'>", call(path, 'org.freedesktop.DBus.Properties', 'Get',
                                    'org.a11y.atspi.Accessible', 'Name', dest=dest), re.S)
    return m.group(1) if m else ''

def role(path):
    m = re.search(r"'(.*)'", call(path, 'org.a11y.atspi.Accessible', 'GetRoleName'))
    return m.group(1) if m else ''

def state(path, bit):
    reply = call(path, 'org.a11y.atspi.Accessible', 'GetState').replace('uint32', '')
    words = [int(w) for w in re.findall(r'\d+', reply)]
    return len(words) >= 2 and bool(words[bit // 32] >> (bit % 32) & 1)

def find(path, wanted_role, wanted_name=None, depth=3):
    """Depth-first below path; page lists are not entered (their rows are many)."""
    for c in children(path):
        r = role(c)
        if r == wanted_role and (wanted_name is None or name(c) == wanted_name):
            return c
        if depth > 0 and r != 'list':
            f = find(c, wanted_role, wanted_name, depth - 1)
            if f:
                return f
    return None

def extents(path):
    reply = call(path, 'org.a11y.atspi.Component', 'GetExtents', '0')
    return tuple(int(v) for v in re.findall(r'-?\d+', reply)[:4])

def click(path, at_left=False):
    x, y, w, h = extents(path)
    subprocess.run(['xdotool', 'mousemove', str(x + 8 if at_left else x + w // 2), str(y + h // 2),
                    'click', '1'], check=True)

def keys(*names):
    subprocess.run(['xdotool', 'key', '--delay', '60', *names], check=True)

def alive():
    return subprocess.run(['kill', '-0', PID]).returncode == 0

def stream():
    """The number of the program's stream on the sound server."""
    out = subprocess.run(['pactl', 'list', 'sink-inputs'], capture_output=True, text=True).stdout
    return next((int(block.split()[0]) for block in out.split('Sink Input #')[1:]
                 if f'application.process.id = "{PID}"' in block), None)

class Ear:
    """What the program's own stream sounds: the number of loud 10 ms slices so far."""
    def __init__(self):
        self.loud = 0
        number = stream()
        if number is None:
            fail('the program has no sound stream')
        self.proc = subprocess.Popen(['parecord', '--raw', '--latency-msec=20', '--format=s16le', '--rate=48000',
                                      '--channels=1', f'--monitor-stream={number}'], stdout=subprocess.PIPE)
        atexit.register(self.proc.terminate)
        threading.Thread(target=self.listen, daemon=True).start()

    def listen(self):
        while True:
            chunk = self.proc.stdout.read(960)
            if len(chunk) < 2:
                return
            if max(abs(v) for v in array.array('h', chunk[:len(chunk) // 2 * 2])) > 328:
                self.loud += 1

EAR = Ear()

def chosen(page_list):
    """The caption selected in a page list."""
    rows = re.findall(r'\d+', call(page_list, 'org.a11y.atspi.Table', 'GetSelectedRows').replace('int32', ''))
    if not rows:
        return None
    reply = call(page_list, 'org.a11y.atspi.Table', 'GetAccessibleAt', rows[0], '0')
    cell = re.search(r"'(/org/a11y/[^']*)'", reply)
    return name(cell.group(1)) if cell else None

def wait(what, condition, seconds=10, seen=None):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return
        if not alive():
            fail('the program ended while waiting for ' + what)
        time.sleep(0.05)
    fail('timed out waiting for ' + what + (f' (found {seen()!r})' if seen else ''))

for _ in range(100):
    reply = call(ROOT, 'org.a11y.atspi.Accessible', 'GetChildren', dest='org.a11y.atspi.Registry')
    APP = next((a for a in re.findall(r"\('(:[0-9.]+)'", reply) if name(ROOT, dest=a) == 'Tamrisk'), None)
    if APP:
        break
    time.sleep(0.1)
if not APP:
    fail('the program is not on the accessibility bus')

main = next((c for c in children(ROOT) if name(c) == ' Тамриск -  Главное окно программы'), None)
if not main:
    fail('the main window is not among the program\'s windows')

def players():
    """{title: frame} of the loaded players."""
    pane = find(main, 'layered pane', depth=2)
    return {name(frame): frame for frame in (children(pane) if pane else [])}

def numbers(first, last):
    return [str(n) for n in range(first, last + 1)]

LESSONS = [
    # the main window's button, the player's title, its page captions, how the user pages
    ('Арабский', ' Тамриск - Арабский', ['Введение'] + numbers(1, 55), 'clicks'),
    ('Тажвид', ' Тамриск - Тажвид', ['Введение'] + numbers(1, 22), 'keys'),
    ('Намаз', ' Тамриск -  Намаз', numbers(1, 18), 'clicks'),
    ('Коран', ' Тамриск  -  Коран', ['Обложка', '1 ', '94', '97'] + numbers(103, 114), 'keys'),
]

for button, title, captions, how in LESSONS:
    command = find(main, 'push button', button)
    if not command:
        fail(f'no button "{button}" in the main window')
    click(command)
    wait(f'the player "{title}"', lambda: title in players(), seen=lambda: list(players()))
    frame = players()[title]
    panel = find(frame, 'panel', depth=1)
    page_list = find(panel, 'list', depth=0)
    avto = find(panel, 'check box', depth=0)
    next_button = find(panel, 'push button', 'Следующий NEXT', depth=0)
    close_button = find(panel, 'push button', 'Закрыть CLOSE', depth=0)
    if not (page_list and avto and next_button and close_button):
        fail(f'"{title}" lacks its page list, auto-play box, next or close button')
    wait(f'"{title}" to show its first page', lambda: state(page_list, SHOWING) and chosen(page_list) == captions[0],
         seen=lambda: (state(page_list, SHOWING), chosen(page_list)))
    for other, other_frame in players().items():
        other_list = find(find(other_frame, 'panel', depth=1), 'list', depth=0)
        if other != title and state(other_list, SHOWING):
            fail(f'"{other}" still shows beside "{title}"')
    if state(avto, CHECKED):
        fail(f'"{title}" opens with auto-play ticked')

    if title == LESSONS[0][1]:
        # The user drags the player by its title bar; it keeps its size.
        x, y, w, h = extents(frame)
        subprocess.run(['xdotool', 'mousemove', str(x + w // 3), str(y + 8), 'mousedown', '1', 'sleep', '0.1',
                        'mousemove', str(x + w // 3 + 20), str(y + 20), 'sleep', '0.1',
                        'mousemove', str(x + w // 3 + 40), str(y + 38), 'sleep', '0.1', 'mouseup', '1'],
                       check=True)
        wait(f'"{title}" to follow the drag', lambda: extents(frame) == (x + 40, y + 30, w, h),
             seen=lambda: (extents(frame), (x, y, w, h)))

    if how == 'clicks':
        click(avto, at_left=True)
    else:
        # The focus enters the player at "Предыдущий  BACK"; the auto-play box is ninth
        # in the focus order, "Следующий NEXT" third.
        keys(*['Tab'] * 8, 'space')
    wait(f'auto-play ticked in "{title}"', lambda: state(avto, CHECKED))
    if how == 'keys':
        keys(*['shift+Tab'] * 6)

    # With auto-play ticked every page change starts the new page's sound.
    before = EAR.loud
    for row in range(1, len(captions)):
        if how == 'clicks':
            click(next_button)
        else:
            keys('space')
        wait(f'"{title}" at page {captions[row]!r}', lambda: chosen(page_list) == captions[row], 5,
             seen=lambda: chosen(page_list))
    wait(f'sound heard from "{title}"', lambda: EAR.loud > before)

    # One step beyond the last page: a beep, and the page stays.
    if how == 'clicks':
        click(next_button)
    else:
        keys('space')
    time.sleep(0.3)
    if chosen(page_list) != captions[-1]:
        fail(f'"{title}" left its last page')
    rss = next((line.split()[1] for line in open(f'/proc/{PID}/status') if line.startswith('VmRSS:')), '?')
    print(f'{title.strip()}: {len(captions)} pages, {(EAR.loud - before) / 100:.1f} s of sound heard, program resident {rss} kB',
          flush=True)

    click(close_button)
    wait(f'"{title}" to close', lambda: title not in players())
PY

# The main window's close ends the program with all its windows.
python3 "$(dirname "$0")/wmclose.py" "$main"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && e2e_fail "the program did not end with its main window"
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
