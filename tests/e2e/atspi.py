# Reading a program's windows back over the accessibility bus (AT-SPI through gdbus),
# and acting as the user does through X. Included by the end-to-end scripts.
import re, subprocess, sys, time

BUS, PID, APPNAME = sys.argv[1], sys.argv[2], sys.argv[3]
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

def showing(path):
    return bool(path) and state(path, SHOWING)

def find(path, wanted_role, wanted_name=None, depth=3):
    """Depth-first below path; lists are not entered (their rows are many)."""
    for c in children(path):
        r = role(c)
        if r == wanted_role and (wanted_name is None or name(c) == wanted_name):
            return c
        if depth > 0 and r != 'list':
            f = find(c, wanted_role, wanted_name, depth - 1)
            if f:
                return f
    return None

def names_of(path, wanted_role, depth=6):
    found = set()
    for c in children(path):
        r = role(c)
        if r == wanted_role:
            found.add(name(c).replace('&', ''))
        if depth > 0 and r != 'list':
            found |= names_of(c, wanted_role, depth - 1)
    return found

def windows():
    """{title: role} of the program's top-level windows on screen."""
    return {name(c): role(c) for c in children(ROOT) if showing(c)}

def window(title):
    return next((c for c in children(ROOT) if name(c) == title and showing(c)), None)

def extents(path):
    reply = call(path, 'org.a11y.atspi.Component', 'GetExtents', '0')
    return tuple(int(v) for v in re.findall(r'-?\d+', reply)[:4])

def click(path, what='it', at_left=False):
    """A click at the middle of what path shows (or near its left edge). The pointer
    is not waited for: a click on the spot where it already is must not wait."""
    if not path:
        fail(f'{what} is not there to click: windows {windows()!r}')
    x, y, w, h = extents(path)
    subprocess.run(['xdotool', 'mousemove', str(x + 8 if at_left else x + w // 2), str(y + h // 2),
                    'click', '1'], check=True)

def keys(*names):
    subprocess.run(['xdotool', 'key', '--delay', '60', *names], check=True)

def alive():
    return subprocess.run(['kill', '-0', PID]).returncode == 0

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
    APP = next((a for a in re.findall(r"\('(:[0-9.]+)'", reply) if name(ROOT, dest=a) == APPNAME), None)
    if APP:
        break
    time.sleep(0.1)
if not APP:
    fail(APPNAME + ' is not on the accessibility bus')
