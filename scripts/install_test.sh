#!/usr/bin/env bash
# Builds the .deb, installs it, starts the installed program once as a normal
# user on a virtual display, closes its window as a user would (Alt+F4 through
# the window manager) and checks that:
#   - the settings were seeded into that user's data folder at the start,
#   - the window state was written there at the close,
#   - the package's own files are unchanged.
# Removes the package, and the test user if it created it, at the end.
# Needs root (run by scripts/test.sh after the tests).
#
# Usage: scripts/install_test.sh [BUILD_DIR]
# The virtual display takes the first free number, or ZOVANTA_TEST_DISPLAY (such as 97) where set.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
package=zovanta
program_folder=/opt/zovanta
test_user=zovanta-install-test
export DEBIAN_FRONTEND=noninteractive

log() { echo "install test: $*"; }
fail() {
    echo "install test FAILED: $*" >&2
    exit 1
}

[[ $(id -u) == 0 ]] || fail "needs root, to install the package and to start the program as another user"
for tool in Xvfb openbox xdotool setpriv cpack; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

screen_picture=$build_dir/install-test-screen.png
rm -f "$screen_picture" # a picture from an earlier run would mislead
work=$(mktemp -d)
chmod 755 "$work"
background_pids=()
created_user=false

package_installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; }
remove_package() { package_installed && { apt-get purge -y -q "$package" >/dev/null || dpkg --purge "$package" >/dev/null; }; }

cleanup() {
    local status=$?
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    remove_package || true
    if $created_user; then
        userdel --remove "$test_user" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# A package left by an interrupted run would hide whether this one installs.
remove_package || true

log "building the .deb"
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$build_dir"/packages/${package}_*.deb | head -n 1)
[[ -f $deb ]] || fail "no .deb in $build_dir/packages"

log "installing $(basename "$deb")"
apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
command -v zovanta >/dev/null || fail "no zovanta command on the PATH"
[[ -f /usr/share/applications/zovanta.desktop ]] || fail "no desktop entry"
[[ -f /usr/share/icons/hicolor/48x48/apps/zovanta.png ]] || fail "no icon in the hicolor theme"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/zovanta.desktop || fail "desktop entry not valid"
fi
list_program_folder() { find "$program_folder" -printf '%p %s %m %u\n' | sort; }
list_program_folder >"$work/files-before"

if ! id "$test_user" >/dev/null 2>&1; then
    useradd --create-home --shell /bin/bash "$test_user"
    created_user=true
fi
home=$(getent passwd "$test_user" | cut -d: -f6)
user_folder=$home/.local/share/Zovanta
rm -rf "$user_folder" # a first start

# Runs the command every half second until it succeeds; fails after the given seconds.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 2))); do
        "$@" && return 0
        sleep 0.5
    done
    return 1
}

# What a failure needs to be understood: the program's own output, whether it
# still runs, which windows the display shows, and a picture of the screen.
show_display_state() {
    {
        echo "--- program output:"
        cat "$work/zovanta.log" 2>/dev/null
        kill -0 "${program_pid:-}" 2>/dev/null && echo "--- the program still runs" || echo "--- the program has ended"
        echo "--- visible windows:"
        for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "$shown $(xdotool getwindowname "$shown" 2>/dev/null)"
        done
        echo "--- window manager output:"
        cat "$work/openbox.log" 2>/dev/null
        echo "--- display server output:"
        cat "$work/xvfb.log"
        if command -v import >/dev/null && import -window root "$screen_picture" 2>/dev/null; then
            echo "--- screen: $screen_picture"
        fi
    } >&2
}

log "starting a virtual display and a window manager"
if [[ -n ${ZOVANTA_TEST_DISPLAY:-} ]]; then
    [[ ! -e /tmp/.X$ZOVANTA_TEST_DISPLAY-lock ]] || fail "display :$ZOVANTA_TEST_DISPLAY is in use"
    echo "$ZOVANTA_TEST_DISPLAY" >"$work/display"
    Xvfb ":$ZOVANTA_TEST_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -ac 2>"$work/xvfb.log" &
else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$work/display" 2>"$work/xvfb.log" &
fi
background_pids+=($!)
wait_until 30 test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(head -n 1 "$work/display")
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
wait_until 30 display_answers || { cat "$work/xvfb.log"; fail "display $DISPLAY does not answer"; }

# A window shown while the window manager is still starting can stay unmapped
# for good, so the program starts only once the window manager has taken over
# the display: openbox runs its startup command when it is ready.
openbox --startup "touch $work/window-manager-ready" >"$work/openbox.log" 2>&1 &
background_pids+=($!)
wait_until 30 test -e "$work/window-manager-ready" || { show_display_state; fail "openbox did not start"; }
# The first key typed on a new display switches its keyboard to the typing
# tool's keymap, and openbox takes its key bindings off and on again; an
# Alt+F4 typed in that moment reaches the program instead, which ignores it.
# So a lone Shift is typed now, long before the close; the window's
# activation later waits for openbox, which by then has bound its keys again.
xdotool key shift

log "starting zovanta as $test_user on $DISPLAY"
(cd "$home" && exec setpriv --reuid="$test_user" --regid="$test_user" --init-groups \
    env -i HOME="$home" USER="$test_user" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    zovanta >"$work/zovanta.log" 2>&1) &
program_pid=$!
background_pids+=("$program_pid")

# Polled rather than waited for with --sync, which can miss a window mapped
# while it sets up its wait.
window=
main_window_shown() {
    window=$(xdotool search --onlyvisible --name '^Zovanta - ' 2>/dev/null | head -n 1) || true
    [[ -n $window ]] || ! kill -0 "$program_pid" 2>/dev/null
}
wait_until 90 main_window_shown
[[ -n $window ]] || {
    show_display_state
    fail "the main window did not appear within 90 s"
}
log "main window $window is shown"

settings=$user_folder/the_zov.ini
[[ -f $settings ]] || fail "settings not seeded into $user_folder"
[[ $(stat -c %U "$settings") == "$test_user" ]] || fail "$settings does not belong to $test_user"
settings_text() { tr -d '\000' <"$settings"; } # readable whether UTF-8 or UTF-16
settings_text | grep -q '^\[LANG\]' || fail "the seeded settings lack the delivered [LANG] section"
! settings_text | grep -q '^WindowWidth=' || fail "the window state was written before the close"

log "closing the window with Alt+F4"
timeout 30 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 ||
    { show_display_state; fail "the main window could not be activated and closed"; }
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until 30 program_ended || { show_display_state; fail "the program did not end within 30 s of the close"; }
wait "$program_pid" || fail "the program ended with status $?"

settings_text | grep -q '^WindowWidth=' || fail "the window state was not written to $settings"
[[ -d $user_folder/Temp ]] || fail "no Temp/ in $user_folder"
list_program_folder >"$work/files-after"
diff "$work/files-before" "$work/files-after" || fail "files in $program_folder changed"
verify=$(dpkg --verify "$package")
[[ -z $verify ]] || fail "package files changed: $verify"

log "removing the package"
remove_package
[[ ! -e $program_folder && ! -e /usr/bin/zovanta ]] || fail "the package left files behind"
log "passed: settings seeded into and window state written to $user_folder; package files unchanged"
