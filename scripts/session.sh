# Sourced by scripts/run and scripts/test: a private X display with a real window
# manager (openbox) and a PulseAudio server with a null sink, so that windows and
# sound are real without hardware, and windows are framed, placed and activated
# as on a user's desktop.
# Starts only what is not running yet; the caller's EXIT trap stops what it started.

TAMRISK_SESSION_DIR="${TAMRISK_SESSION_DIR:-/tmp/tamrisk-session-$(id -u)}"
mkdir -p "$TAMRISK_SESSION_DIR"
chmod 700 "$TAMRISK_SESSION_DIR"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$TAMRISK_SESSION_DIR/xdg}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

tamrisk_started_pids=()

tamrisk_start_audio() {
  if pactl info >/dev/null 2>&1; then
    return 0
  fi
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=tamrisk_null" \
    --load="module-native-protocol-unix" \
    --log-target=file:"$TAMRISK_SESSION_DIR/pulse.log" >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl set-default-sink tamrisk_null >/dev/null 2>&1 || true
  tamrisk_started_audio=1
}

tamrisk_start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$TAMRISK_SESSION_DIR/xvfb.log" 2>&1 &
  tamrisk_started_pids+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  tamrisk_start_wm
}

# A display we started has no window manager until we give it one; a user's own
# desktop already has one.
tamrisk_start_wm() {
  openbox --sm-disable >"$TAMRISK_SESSION_DIR/openbox.log" 2>&1 &
  tamrisk_started_pids+=($!)
  # The manager owns the screen's WM_S0 selection once it manages windows.
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

tamrisk_stop_session() {
  for p in "${tamrisk_started_pids[@]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  if [ "${tamrisk_started_audio:-0}" = 1 ]; then
    pulseaudio --kill >/dev/null 2>&1 || true
  fi
}
