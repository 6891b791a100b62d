# The lessons walk's steps, on the shared helpers for the accessibility bus:
# arguments are the bus address, the program's process and its name on the bus.
import array, atexit, os, re, subprocess, sys, threading, time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import *  # noqa: E402,F401,F403  (finds the program on the bus)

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