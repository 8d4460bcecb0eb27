#!/bin/sh
# Runs a command on a private session bus with an unlocked keyring answering as the Secret Service, in a
# temporary home that is removed afterwards, and exits with the command's status. The credential store's
# tests run under it, so that they never touch the user's own keyring.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/oxlen-keyring.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run"
unset DISPLAY WAYLAND_DISPLAY
dbus-run-session -- sh -c '
  printf "%s" "oxlen-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' oxlen-keyring "$@"
