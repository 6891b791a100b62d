#!/usr/bin/env bash
# The package as a user gets it, with good and bad content. Installs the build
# into a fresh prefix whose path has blanks and Cyrillic letters, checks the
# folder tree, and for each of four kinds of content (the full sample, no
# content at all, every RTF file damaged, every WAVE file damaged):
#  - walks both programs through every lesson page and every chapter (the stress walks),
#  - starts the installed Tamrisk and Vorelan from another working folder, sees
#    their windows, lets them live a few seconds and closes them,
#  - and verifies that not one file of the installed tree was written or changed.
# The reader starts each time over another damaged settings file.
#
# usage: bad_content.sh <build dir> <stress_lessons> <stress_reader>
source "$(dirname "$0")/../e2e/common.sh"
e2e_require_session
build="$1"
walk_lessons="$2"
walk_reader="$3"
for f in "$walk_lessons" "$walk_reader"; do
  [ -x "$f" ] || e2e_fail "no stress walk at $f"
done
here="$(cd "$(dirname "$0")" && pwd)"

# Resident memory bounds of the walks, in MB.
LESSONS_BOUND_MB=300
READER_BOUND_MB=300
TAMRISK_TITLE="Тамриск -  Главное окно программы"

work="$(mktemp -d "${TMPDIR:-/tmp}/bad-content.XXXXXX")"
started=()
cleanup() {
  for p in "${started[@]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null
  done
  chmod -R u+rwX "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# An X server that loses its last client resets itself, and a program that
# connects in that moment is refused: one connection stays open for the run.
python3 -c 'import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay(None) or sys.exit(1)
time.sleep(3600)' &
started+=("$!")

# Every program runs from a folder that is not its own.
elsewhere="$work/рабочая папка/ещё одна"
mkdir -p "$elsewhere" "$work/home-tamrisk/config"
export QT_QPA_PLATFORM=xcb

# --- The installed tree -------------------------------------------------------

install_to() {
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    e2e_fail "cmake --install into $1 failed"
  }
}

articles=(Stolpi.rtf 12.rtf 13.rtf 14.rtf 15.rtf 16.rtf 17.rtf 21.rtf 22.rtf 23.rtf 24.rtf 25.rtf
  31.rtf 32.rtf 33.rtf 34.rtf 35.rtf)

check_tree() {
  local p="$1"
  [ -x "$p/Tamrisk" ] || e2e_fail "installed tree: no Tamrisk in $p"
  [ -x "$p/Vorelan/Vorelan" ] || e2e_fail "installed tree: no Vorelan/Vorelan in $p"
  for f in bismillahi.wav Huruj.wav; do
    [ -s "$p/$f" ] || e2e_fail "installed tree: no $f"
  done
  for d in WavKuran RtfKuran WavTajwid RtfTajwid Arab Namaz; do
    [ -n "$(ls -A "$p/$d" 2>/dev/null)" ] || e2e_fail "installed tree: folder $d missing or empty"
  done
  for a in "${articles[@]}"; do
    [ -s "$p/Vorelan/$a" ] || e2e_fail "installed tree: no article Vorelan/$a"
  done
  # The two programs are installed once each, and nothing of the build comes along.
  [ "$(find "$p" -type f -perm -u+x | wc -l)" = 2 ] || e2e_fail "installed tree: executables other than the two programs"
}

# --- Four kinds of content ----------------------------------------------------

# Everything but the two programs goes.
make_missing() {
  find "$1" -mindepth 1 \( -type f ! -path "$1/Tamrisk" ! -path "$1/Vorelan/Vorelan" \) -delete
  find "$1" -mindepth 1 -type d -empty ! -path "$1/Vorelan" -delete
}

# Damages every file of one kind in place, each in one of several ways, the
# same way on every run.
damage() {
  python3 - "$1" "$2" <<'EOF'
import os, random, struct, sys

root, kind = sys.argv[1], sys.argv[2]
rng = random.Random(20240607)

def noise(n):
    return bytes(rng.getrandbits(8) for _ in range(n))

def damaged_throughout(old):
    return bytes(b ^ 0x5A if i % 37 == 0 else b for i, b in enumerate(old))

def cut_short(old):
    return old[: max(1, len(old) // 3)]

def wave_header(channels, rate, bits, data_len, tag=1, block=None, byte_rate=None):
    block = channels * bits // 8 if block is None else block
    byte_rate = rate * block if byte_rate is None else byte_rate
    fmt = struct.pack("<HHIIHH", tag, channels, rate, byte_rate, block, bits)
    return b"RIFF" + struct.pack("<I", min(36 + data_len, 0xFFFFFFFF)) + b"WAVEfmt " + struct.pack("<I", 16) + fmt \
        + b"data" + struct.pack("<I", data_len)

# A whole sound behind a chunk of odd length, with its pad byte, as RIFF allows.
def odd_chunk_first(old):
    body = b"LIST" + struct.pack("<I", 3) + b"abc\0" + old[12:]
    return b"RIFF" + struct.pack("<I", 4 + len(body)) + b"WAVE" + body

rtf_ways = [
    lambda old: b"",                                            # zero length
    cut_short,                                                  # cut short
    lambda old: noise(3000),                                    # noise
    lambda old: b"{\\rtf1\\ansi\\ansicpg1251 " + noise(5000),   # a header, then noise
    lambda old: b"{\\rtf1" + b"{" * 200000 + b"deep",           # nesting without end
    lambda old: b"{\\rtf1\\ansi \\bin2000000000 abc}",          # a binary run longer than the file
    lambda old: b"{\\rtf1\\ansi\\uc9\\u-99999999999 \\fs999999999999 \\'zz\\'\\f99999{\\fonttbl{\\f0\\fcharset999 X;}}"
                b"\\cf4294967296\\li-2147483649 text\\par " * 50,
    lambda old: b"{\\rtf1{\\pict\\pngblip\\picw999999\\pich999999 89504e470d0a1a0a" + noise(400).hex().encode() + b"}}",
    lambda old: old[: max(1, len(old) * 2 // 3)] + b"\\'",     # cut inside an escape
    lambda old: b"{\\rtf1\\ansi" + b"\\trowd\\cellx2147483647\\intbl a\\cell" * 2000 + b"\x00\x00\xff",
    lambda old: b"{\\rtf1\\ansi{\\*\\unknown " + b"}" * 5000 + b"{" * 5000,
    damaged_throughout,                                         # every 37th byte flipped
]

wave_ways = [
    lambda old: b"",                                                        # zero length
    lambda old: noise(2000),                                                # noise
    lambda old: old[:30],                                                   # cut inside the header
    lambda old: old[: max(45, len(old) // 2)],                              # cut inside the samples
    lambda old: wave_header(1, 22050, 16, 0xFFFFFFF0) + noise(100),         # claims 4 GB of samples
    lambda old: wave_header(8, 384000, 8, 4000) + noise(4000),              # every limit at once
    lambda old: wave_header(1, 22050, 16, 4000, tag=2) + noise(4000),       # a compressed format
    lambda old: wave_header(2, 44100, 16, 4000, block=0, byte_rate=0) + noise(4000),
    lambda old: b"RIFF\xff\xff\xff\xffWAVE" + b"LIST\xff\xff\xff\x7f" + noise(64),
    lambda old: b"{\\rtf1\\ansi not a sound\\par}",
    lambda old: wave_header(1, 22050, 16, 4001) + noise(4001),              # half a sample at the end
    lambda old: odd_chunk_first(old),                                       # a chunk of odd length first
]

# Not a readable file at all: a folder in its place, or a file its reader may not
# open (root reads it all the same).
FOLDER, LOCKED = "folder", "locked"
rtf_ways += [FOLDER, LOCKED]
wave_ways += [FOLDER, LOCKED]

ways = rtf_ways if kind == "rtf" else wave_ways
suffix = "." + kind
files = []
for folder, _, names in os.walk(root):
    files += [os.path.join(folder, n) for n in names if n.lower().endswith(suffix)]
files.sort()
if not files:
    sys.exit("no %s files under %s" % (suffix, root))
for i, path in enumerate(files):
    way = ways[i % len(ways)]
    # The two large articles: one damaged throughout, one cut short.
    if kind == "rtf" and os.path.getsize(path) > 1000000:
        way = damaged_throughout if path.endswith("34.rtf") else cut_short
    if way == FOLDER:
        os.remove(path)
        os.mkdir(path)
    elif way == LOCKED:
        os.chmod(path, 0)
    else:
        with open(path, "rb") as f:
            old = f.read()
        with open(path, "wb") as f:
            f.write(way(old))
print("damaged %d %s files" % (len(files), suffix))
EOF
}

# A listing of every entry of the tree with its size, time and checksum.
snapshot() {
  (cd "$1" && find . -printf '%y %m %s %T@ %p\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# --- The reader's settings store ----------------------------------------------

# The settings file of a home folder, once a first run has shown where it lies.
settings_relative=""

plant_settings() {
  local home="$1" how="$2" file
  file="$home/config/$settings_relative"
  mkdir -p "$(dirname "$file")"
  case "$how" in
    none) ;;
    empty) : >"$file" ;;
    garbage)
      for n in $(seq 1 300); do printf '\x89\x00\xfe=[%d]\\\x01\r' "$n"; done >"$file"
      printf '\n[Settings]\nMainLeft=\xff\xfe\nMainWidth=1e999\n' >>"$file"
      ;;
    unreadable)
      # A folder where the file belongs cannot be read even by root; others also lose the right to read.
      mkdir -p "$file"
      [ "$(id -u)" != 0 ] && chmod 000 "$file"
      ;;
  esac
}

# --- Starting and closing the installed programs ------------------------------

# Asks every visible window of the process to close, the one named first.
close_windows_of() {
  local pid="$1" first="$2"
  python3 "$here/../e2e/wmclose.py" "$first"
  sleep 0.5
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    python3 "$here/../e2e/wmclose.py" "$w" 2>/dev/null
  done
  e2e_wait_gone "$pid" 5 && return 0
  # A frameless picture window closes on a click.
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  done
  e2e_wait_gone "$pid" 10
}

# The "Ворелан" button starts the installed reader through the shell, in its own folder.
start_reader_from() {
  local prefix="$1" label="$2" main="$3" reader rpid cwd
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # A click on the main window closes the start-up picture and gives the buttons the focus. The
  # window manager may activate the picture a moment after it is shown, over the click, and a user
  # would then click once more: the keys go only to the main window once it is the active one.
  local attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((X + 10)) $((Y + HEIGHT - 10)) click 1
    sleep 0.5
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && break
  done
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] ||
    e2e_fail "$label: the main window did not become the active one on a click"
  # Tab order: Command1, 2, 3, 4, 6, 7, then Command5 "Ворелан".
  xdotool key --delay 100 Tab Tab Tab Tab Tab Tab space
  reader=$(e2e_wait_window "^ Ворелан$" 20) || e2e_fail "$label: the button did not start the installed reader"
  rpid=$(xdotool getwindowpid "$reader")
  [ -n "$rpid" ] || e2e_fail "$label: no process behind the reader's window"
  started+=("$rpid")
  cwd="$(readlink "/proc/$rpid/cwd")"
  [ "$cwd" = "$prefix/Vorelan" ] || e2e_fail "$label: the reader runs in '$cwd', not in its own folder"
  close_windows_of "$rpid" "$reader" || e2e_fail "$label: the reader started by Tamrisk did not end"
  echo "  $label: the button started the reader in its own folder"
}

# Starts an installed program from another working folder with a home of its own,
# waits for its main window, runs what the caller checks while it is shown (a
# command, given the program's process and main window after its own arguments),
# lets it live a few seconds and closes its windows: it must then end, cleanly.
# usage: run_installed <name> <program> <main window title> <label> <home> [command args...]
run_installed() {
  local name="$1" program="$2" title="$3" label="$4" home="$5" log pid main rc
  shift 5
  log="$work/${name,,}-$label.log"
  (cd "$elsewhere" && HOME="$home" XDG_CONFIG_HOME="$home/config" exec "$program") >"$log" 2>&1 &
  pid=$!
  started+=("$pid")
  # Bounded generously: under the sanitizers on a busy machine a start is slow.
  main=$(e2e_wait_window "$title" 60) ||
    { cat "$log" >&2; e2e_fail "$label: $name's main window did not appear"; }
  if [ $# -gt 0 ]; then
    "$@" "$pid" "$main"
  fi
  sleep 3
  kill -0 "$pid" 2>/dev/null || e2e_fail "$label: $name ended on its own"
  close_windows_of "$pid" "$main" || e2e_fail "$label: $name did not end when its windows closed"
  wait "$pid"
  rc=$?
  [ "$rc" = 0 ] || { cat "$log" >&2; e2e_fail "$label: $name ended with $rc"; }
}

# While Tamrisk is shown, with the whole content: its greeting sounds, and its button starts the reader.
tamrisk_shown() {
  local prefix="$1" label="$2" pid="$3" main="$4"
  [ "$label" = full ] || return 0
  e2e_wait_stream "$pid" 10 || e2e_fail "$label: no greeting sound from the installed Tamrisk"
  start_reader_from "$prefix" "$label" "$main"
}

# While Vorelan is shown: its greeting window comes up over it.
vorelan_shown() {
  local label="$1"
  e2e_wait_window "Во имя Аллаха Милостивого Милосердного" 60 >/dev/null ||
    e2e_fail "$label: Vorelan's greeting window did not appear"
}

walk() {
  local label="$1" program="$2" root="$3" kind="$4" bound="$5" seconds="$6" rc
  (cd "$elsewhere" && exec timeout --kill-after=10 "$seconds" "$program" "$root" "$kind" "$bound") \
    >"$work/walk.log" 2>&1
  rc=$?
  if [ "$rc" != 0 ]; then
    cat "$work/walk.log" >&2
    [ "$rc" = 124 ] && e2e_fail "$label: $(basename "$program") hung (no end within $seconds s)"
    e2e_fail "$label: $(basename "$program") failed with $rc"
  fi
  grep "resident" "$work/walk.log" | sed "s/^/  $label $(basename "$program"): /"
}

# --- The run ------------------------------------------------------------------

variants=(full missing badtext badsound)
settings=(none empty garbage unreadable)
programs_dir="$work/Мои программы"

for i in "${!variants[@]}"; do
  label="${variants[$i]}"
  prefix="$programs_dir/Tamrisk $((i + 1)) ($label)"
  install_to "$prefix"
  check_tree "$prefix"
  case "$label" in
    missing) make_missing "$prefix" ;;
    badtext) damage "$prefix" rtf >/dev/null || e2e_fail "could not damage the RTF files" ;;
    badsound) damage "$prefix" wav >/dev/null || e2e_fail "could not damage the WAVE files" ;;
  esac
  snapshot "$prefix" >"$work/before-$label.txt"
  echo "== $label: $(grep -c '^f ' "$work/before-$label.txt") files"

  walk "$label" "$walk_lessons" "$prefix" "$label" "$LESSONS_BOUND_MB" 150
  walk "$label" "$walk_reader" "$prefix/Vorelan" "$label" "$READER_BOUND_MB" 150

  home="$work/home-$label"
  mkdir -p "$home/config"
  run_installed Tamrisk "$prefix/Tamrisk" "$TAMRISK_TITLE" "$label" "$work/home-tamrisk" \
    tamrisk_shown "$prefix" "$label"

  if [ -n "$settings_relative" ]; then
    plant_settings "$home" "${settings[$i]}"
  fi
  run_installed Vorelan "$prefix/Vorelan/Vorelan" "^ Ворелан$" "$label" "$home" vorelan_shown "$label"
  if [ -z "$settings_relative" ]; then
    # The first run shows where the store keeps its file.
    settings_relative="$(cd "$home/config" && find . -type f | head -1)"
    [ -n "$settings_relative" ] || e2e_fail "the reader saved no placement on its first clean exit"
  fi

  snapshot "$prefix" >"$work/after-$label.txt"
  if ! diff -u "$work/before-$label.txt" "$work/after-$label.txt" >"$work/diff-$label.txt"; then
    cat "$work/diff-$label.txt" >&2
    e2e_fail "$label: the programs wrote into the installed tree"
  fi
done
echo "PASS"
