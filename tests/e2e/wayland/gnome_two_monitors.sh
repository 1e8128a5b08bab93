#!/usr/bin/env bash
# Two monitors in a headless GNOME Shell session, a 1280x800 one on the left and a 1920x1200 one to
# its right, scaled one of the two ways GNOME 43 scales: by 2 in its default layout (where a scaled
# monitor is laid out in device pixels), or by 1.5 with fractional scaling on. On each monitor a
# 200x100 selection made from the keyboard at its top-left corner gives exactly the pixels GNOME's
# screenshots show there, as large as the monitor draws them: 400x200 on the monitor scaled
# by 2, 300x150 on the one scaled by 1.5. (With fractional scaling on, GNOME's picture of the whole
# desktop is drawn at the largest scale, so the unscaled monitor comes at 1.5 too.)
#   gnome_two_monitors.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR 2|1.5
set -uo pipefail

scale=${4:-}
case $scale in
2) ;;
# (On from the start, as a user's setting is.)
1.5) mutter_features="['scale-monitor-framebuffer']" ;;
*) echo "usage: gnome_two_monitors.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR 2|1.5" >&2; exit 2 ;;
esac
virtual_monitors="1280x800 1920x1200"
source "$(dirname "$0")/gnome_session.sh"

display_config() {
    as_user gdbus call --session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
        --method "org.gnome.Mutter.DisplayConfig.$1" "${@:2}"
}
# SCALE: the right monitor's scale, the left one's staying 1; applied for this session only, as
# Settings → Displays does before it asks to keep the change.
scale_right_monitor() {
    local state serial properties="@a{sv} {}"
    [ "$1" = 1.5 ] && properties="{'layout-mode': <uint32 1>}"
    state=$(display_config GetCurrentState) || fail "mutter's display configuration is not on the bus"
    serial=$(grep -oE '^\(uint32 [0-9]+' <<<"$state" | grep -oE '[0-9]+$')
    display_config ApplyMonitorsConfig "$serial" 1 \
        "[(0, 0, 1.0, 0, true, [('Meta-0', '1280x800@60.000', @a{sv} {})]), (1280, 0, $1, 0, false, [('Meta-1', '1920x1200@60.000', @a{sv} {})])]" \
        "$properties" >/dev/null || fail "mutter did not take scale $1 for the right monitor: $state"
    scaled() { display_config GetCurrentState | grep -qF "(1280, 0, $1, "; }
    wait_for 5 scaled "$1" || fail "the right monitor is not scaled by $1: $(display_config GetCurrentState)"
    # The picture back where it belongs (a new layout may move windows).
    move_to_monitor picture 1 || fail "the picture is gone"
}

# The desktop as GNOME shows it, once it has kept still for a while: the test window moved to a
# monitor of another scale may still show its old picture scaled (Qt draws itself again for the new
# scale only at its next repaint, which the selector's overlays may bring), so the screen is taken
# just before the selection, not after it.
still_desktop() {
    desktop_screenshot "$work/tmp/still-1.png"
    sleep 0.7
    desktop_screenshot "$work/tmp/desktop.png"
    [ "$(compare -metric AE "$work/tmp/still-1.png" "$work/tmp/desktop.png" null: 2>&1)" = 0 ]
}

# MONITOR X Y SIZE: a selection of the monitor's top-left 200x100 (logical) must be a SIZE PNG equal to GNOME's picture of the desktop at X,Y just before, and not the plain desktop: the
# test picture on the right monitor, the shell's top bar on the left one.
check_monitor() {
    local monitor=$1 x=$2 y=$3 expected_size=$4 png=$work/tmp/selection.png size
    rm -f "$png"
    wait_for 20 still_desktop || fail "the desktop did not keep still"
    spawn selector "$bin/morvale-region-select" -i -o -x "$png"
    local selector=$spawned
    # One overlay filling each monitor: GNOME maps a full-screen window where it likes, then moves it.
    overlays() { test_shell Monitors "Morvale region selection" | grep -qxF "([0, 1],)"; }
    wait_for 15 overlays || fail "the selector did not cover both monitors: $(test_shell Windows)"
    # (Asked again until it holds: an overlay may still be on its way to its monitor.) The keys act
    # on the focused overlay only, so the focus must also stay there: GNOME may still hand it to the
    # other overlay once that one reaches its monitor, and the keys would then be split between the
    # two (Enter on one, the arrows and the last Enter on the other), with no picture written.
    overlay_focused() { activate_on_monitor "Morvale region selection" "$monitor" && focused_monitor_is "$monitor"; }
    focus_kept() { overlay_focused && sleep 0.5 && focused_monitor_is "$monitor" && sleep 0.5 && focused_monitor_is "$monitor"; }
    WAIT_INTERVAL=0.5 wait_for 15 focus_kept || fail "the overlay on monitor $monitor did not keep the focus: $(test_shell Windows)"
    # shellcheck disable=SC2046
    press_keys --delay 5 Return $(repeat 70 ctrl+Left) $(repeat 45 ctrl+Up) Return || fail "could not drive the selector"
    wait_for 15 test -s "$png" ||
        fail "the selector wrote no picture on monitor $monitor (focus now on monitor $(test_shell FocusedMonitor); windows: $(test_shell Windows))"
    wait "$selector" 2>/dev/null
    wait_for 5 selector_gone || fail "the selector stayed"
    size=$(identify -format '%wx%h' "$png")
    [ "$size" = "$expected_size" ] || fail "the selection on monitor $monitor is $size pixels, not $expected_size"
    convert "$work/tmp/desktop.png" -crop "${size}+${x}+${y}" +repage "$work/tmp/expected.png"
    # With fractional scaling GNOME draws the whole desktop at 1.5, and the first column of the right
    # monitor is blended with the left one's last, whose top bar changes with the focus: it is left
    # out there.
    local differ shave=0
    [ "$scale" = 1.5 ] && [ "$monitor" = 1 ] && shave=1
    convert "$png" -crop "+${shave}+0" +repage "$work/tmp/selected.png"
    convert "$work/tmp/expected.png" -crop "+${shave}+0" +repage "$work/tmp/expected.png"
    differ=$(compare -metric AE "$work/tmp/selected.png" "$work/tmp/expected.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "the selection on monitor $monitor differs from the screen in $differ pixels"
    local colours
    colours=$(identify -format '%k' "$png")
    [ "$colours" -gt 8 ] || fail "the selection on monitor $monitor does not show the picture ($colours colours)"
}

grant_screenshots
show_image picture "$fixtures/ocr/d04_ts_light_12px.png"

if [ "$scale" = 2 ]; then
    scale_right_monitor 2.0
    check_monitor 1 1280 0 400x200
    check_monitor 0 0 0 200x100
else
    scale_right_monitor 1.5
    check_monitor 1 1920 0 300x150
    check_monitor 0 0 0 300x150
fi

echo "PASS"
