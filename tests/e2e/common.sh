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
