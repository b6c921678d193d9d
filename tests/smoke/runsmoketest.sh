#!/usr/bin/env bash
# Starts the program through scripts/run as a user would, on a virtual X
# server with a throw-away home, and checks that its window appears; then
# that it refuses to start without a display and with a project file that
# is not there. Uses the program already built: runsmoketest.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

export QUAVERLAY_SKIP_BUILD=1
export QUAVERLAY_BUILD_DIR=${1:?usage: runsmoketest.sh <build folder>}
QUAVERLAY_BUILD_DIR=$(cd "$QUAVERLAY_BUILD_DIR" && pwd)

fail() {
    echo "smoke: $*" >&2
    exit 1
}

# On the virtual X server: start, wait for the mapped window, end the program.
if [ "${1:-}" != "" ] && [ "${2:-}" = --on-display ]; then
    "$root/scripts/run" >"$HOME/run.log" 2>&1 &
    program=$!
    window=
    for _ in $(seq 300); do
        if ! kill -0 "$program" 2>/dev/null; then
            status=0
            wait "$program" || status=$?
            cat "$HOME/run.log" >&2
            fail "the program ended with status $status before its window appeared"
        fi
        window=$(xwininfo -root -tree | awk '/"Quaverlay": \("quaverlay"/ { print $1; exit }')
        if [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
            break
        fi
        window=
        sleep 0.1
    done
    if [ -z "$window" ]; then
        kill "$program"
        fail "no Quaverlay window was mapped within 30 s"
    fi
    xwininfo -id "$window" | grep -E 'Width|Height' | sed 's/^ */smoke: window /'
    kill "$program"
    status=0
    wait "$program" || status=$?
    # Ended by the signal sent, not by a failure of its own.
    [ "$status" -eq 143 ] || fail "the program ended with status $status instead of by SIGTERM"
    # The program only logs a call on the wrong thread and goes on; here it fails.
    if grep -q 'Called on the wrong thread' "$HOME/run.log"; then
        cat "$HOME/run.log" >&2
        fail "the program called an entry point on the wrong thread"
    fi
    exit 0
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Says whether the virtual X server is still up and shows what it wrote, for
# a command that failed on it or a server that did not start.
report_server() {
    local server=$1 log=$2 status=0
    if kill -0 "$server" 2>/dev/null; then
        echo "smoke: the virtual X server (pid $server) is still running" >&2
    else
        wait "$server" 2>/dev/null || status=$?
        echo "smoke: the virtual X server (pid $server) is no longer running; it ended with status $status" >&2
    fi
    if [ -s "$log" ]; then
        echo "smoke: the virtual X server's log:" >&2
        sed 's/^/smoke:   /' "$log" >&2
    else
        echo "smoke: the virtual X server's log is empty" >&2
    fi
}

stop_server() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The server writes its display number once it accepts connections.
wait_for_display() {
    local server=$1 number=$2 log=$3
    for _ in $(seq 100); do
        [ -s "$number" ] && return 0
        if ! kill -0 "$server" 2>/dev/null; then
            report_server "$server" "$log"
            fail "the virtual X server did not start"
        fi
        sleep 0.1
    done
    [ -s "$number" ] && return 0
    report_server "$server" "$log"
    stop_server "$server"
    fail "the virtual X server did not start within 10 s"
}

# Runs a command on a virtual X server of its own, on the free display the
# server picks, never before the server can take connections. -noreset: by
# default the server resets when its last client leaves and drops the
# connections still being set up, so the program, starting while the window
# check's xwininfo connects and leaves, could be refused the display.
on_virtual_display() {
    local number="$home/display" log="$home/server.log" server status=0
    : >"$number"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$number" >"$log" 2>&1 &
    server=$!
    wait_for_display "$server" "$number" "$log"
    DISPLAY=":$(head -n 1 "$number")" "$@" || status=$?
    [ "$status" -eq 0 ] || report_server "$server" "$log"
    stop_server "$server"
    return "$status"
}

# Nothing of the caller's desktop: defaults and Application Support live in the home.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
export HOME=$home

echo "smoke: the window"
on_virtual_display "$0" "$QUAVERLAY_BUILD_DIR" --on-display

echo "smoke: no display"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/scripts/run" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "scripts/run without a display succeeded"
grep -q 'needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set' <<<"$message" \
    || fail "scripts/run without a display said: $message"
grep -q 'xvfb-run -a scripts/run' <<<"$message" || fail "the message names no way to run on a virtual display"

echo "smoke: a missing project file"
status=0
message=$(on_virtual_display "$root/scripts/run" "$home/missing.json" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "a missing project file started the program"
grep -q "cannot open the project \"$home/missing.json\"" <<<"$message" \
    || fail "a missing project file said: $message"
grep -q 'usage: quaverlay \[project.json\] \[--speed-up N\]' <<<"$message" || fail "no usage line: $message"
echo "smoke: passed"
