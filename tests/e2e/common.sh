# Shared by the end-to-end scripts: they drive the built programs in a real X
# session with a real sound server, which the test command provides.
set -uo pipefail

e2e_require_session() {
  if ! xdpyinfo >/dev/null 2>&1 || ! pactl info >/dev/null 2>&1; then
    if [ -n "${TAMRISK_REQUIRE_AUDIO:-}" ]; then
      echo "FAIL: no X display or no sound server" >&2
      exit 1
    fi
    echo "SKIP: needs an X display and a PulseAudio server (the test command starts both)"
    exit 77
  fi
}

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits until a window whose title matches appears; prints its id.
e2e_wait_window() {
  local pattern="$1" seconds="${2:-20}" id=""
  for _ in $(seq 1 $((seconds * 10))); do
    id=$(xdotool search --name "$pattern" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Streams of a process that play into the sound server now.
e2e_streams_of() {
  local pid="$1"
  pactl list sink-inputs 2>/dev/null | grep -c "application.process.id = \"$pid\"" || true
}

e2e_wait_stream() {
  local pid="$1" seconds="${2:-15}"
  for _ in $(seq 1 $((seconds * 10))); do
    [ "$(e2e_streams_of "$pid")" -gt 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# The accessibility bus hangs off a session bus: a run that reads windows back gets
# one of its own, with its socket in a folder of its own; the sound server stays
# the one given. Runs the calling script again inside it and ends with its status;
# inside, it returns at once.
e2e_enter_accessibility_session() {
  [ -n "${E2E_A11Y_INNER:-}" ] && return 0
  if ! command -v dbus-run-session >/dev/null || ! command -v gdbus >/dev/null \
    || [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "SKIP: needs dbus-run-session, gdbus and at-spi2-core to read the windows back"
    exit 77
  fi
  if [ -z "${PULSE_SERVER:-}" ] && [ -S "${XDG_RUNTIME_DIR:-}/pulse/native" ]; then
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  fi
  local runtime status
  runtime=$(mktemp -d)
  XDG_RUNTIME_DIR="$runtime" E2E_A11Y_INNER=1 dbus-run-session -- bash "$0" "$@"
  status=$?
  rm -rf "$runtime"
  exit $status
}

# Prints the address of the accessibility bus of the session.
e2e_accessibility_bus() {
  local a11y=""
  for _ in $(seq 1 50); do
    a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
      --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n "s/^('\(.*\)',)$/\1/p")
    [ -n "$a11y" ] && { echo "$a11y"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until a process has ended, for at most the given seconds.
e2e_wait_gone() {
  local pid="$1" seconds="${2:-10}"
  for _ in $(seq 1 $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
