#!/usr/bin/env bash
# Runs a command on an X display of its own: a new Xvfb server with openbox
# managing its windows, as on a desktop (or none, below), both ended when the
# command ends.
# Each window test process gets its own, so that tests run in parallel never
# take the focus from one another. The command runs with the xcb platform.
# Usage: on-own-display.sh COMMAND [ARG...]
set -euo pipefail

dir=$(mktemp -d /tmp/quillon-display-XXXXXX)
server=""
manager=""
finish() {
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT

# Waits until test OP FILE holds (a few seconds at most), or the
# process PID has ended; fails naming WHAT, with its LOG, when it does not.
started() {
  local what=$1 pid=$2 op=$3 file=$4 log=$5
  for _ in $(seq 200); do
    test "$op" "$file" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  test "$op" "$file" && return 0
  echo "on-own-display.sh: $what did not start:" >&2
  cat "$log" >&2
  exit 1
}

# The server picks a free display itself and writes its number once it
# accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
started Xvfb "$server" -s "$dir/display" "$dir/server.log"
export DISPLAY=":$(head -n 1 "$dir/display")"

# openbox runs its start-up command once it manages the screen. With
# QUILLON_NO_WINDOW_MANAGER set the display has none: no frames, no
# placement but the program's own.
if [ -z "${QUILLON_NO_WINDOW_MANAGER:-}" ]; then
  openbox --sm-disable --startup "touch $dir/managed" >"$dir/manager.log" 2>&1 &
  manager=$!
  started openbox "$manager" -e "$dir/managed" "$dir/manager.log"
fi

# A bare X desktop: not the one the tests may have been started from, whose
# name would make Qt take its platform theme (and its native file dialogs).
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
