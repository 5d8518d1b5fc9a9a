# Shared by the window benchmarks: a private Xvfb display with Mesa's software OpenGL. Source it, then
# call `start_xvfb FIRST LAST`; `stop_xvfb` ends the server (call it from the script's EXIT trap).

xvfb_pid=""

# Starts Xvfb on the first free display from FIRST to LAST (no lock file and no socket) and exports
# DISPLAY; XVFB_SCREEN sets the screen's size (default 2000x2000). Another program may take the same
# display between the look and the start (tests run side by side): then that server ends at once and
# the next display is tried. Fails when none starts.
start_xvfb() {
    local n
    for n in $(seq "$1" "$2"); do
        [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
        Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-2000x2000}x24" -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            # The server answering must be ours, not another's that won the display's lock.
            if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null &&
                [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
                export DISPLAY=":$n" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
                return 0
            fi
            sleep 0.2
        done
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    echo "$(basename "$0"): Xvfb did not start on any free display from :$1 to :$2" >&2
    return 1
}

stop_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
