#!/usr/bin/env bash
# The real program in a headless GNOME or KDE Plasma session: it picks the backends the desktop
# offers; its tray item is there with its menu; the region is chosen from the keyboard and the text
# reaches the clipboard as other programs read it; Escape leaves the clipboard alone; switched on from
# the menu, auto-paste lands in the Qt text field that had the focus. On GNOME the first capture waits
# while GNOME asks whether programs may take screenshots, a "Deny" is a failure the log explains with
# the clipboard left alone, and the first paste waits while GNOME asks whether Morvale may use the
# keyboard; that first capture comes from Ctrl+Shift+7 bound as a custom shortcut. On KDE the screens
# come from KWin, the first capture comes from Ctrl+Shift+7 through Plasma's own global shortcuts,
# and nothing asks.
#   desktop_capture.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR gnome|kde
set -uo pipefail

desktop=${4:-}
case $desktop in
gnome) source "$(dirname "$0")/gnome_session.sh" ;;
kde) source "$(dirname "$0")/kde_session.sh" ;;
*) echo "usage: desktop_capture.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR gnome|kde" >&2; exit 2 ;;
esac

show_image code "$fixtures/ocr/d04_ts_light_12px.png"

start_morvale
case $desktop in
gnome) screen_source="screen through the Screenshot portal" ;;
kde) screen_source="screen through KWin" ;;
esac
for backend in "$screen_source" "auto-paste through the RemoteDesktop portal" "clipboard through wl-copy"; do
    grep -qF "$backend" "$log" || fail "not \"$backend\": $(cat "$log")"
done

# --- The tray item and its menu over dbusmenu
find_tray_menu
layout() { menu_layout; }
for row in "Capture Text" "Capture Table → Markdown" "Auto-paste after capture" "Quit"; do
    layout | grep -qF "'label': <'$row" || fail "the tray menu has no \"$row\" row:
$(layout)"
done

# --- Captures asked for as the desktop's shortcut asks: morvale --capture-text
selector_focused() { window_focused "Morvale region selection"; }
# The overlay starts a 200x100 selection in the middle of the screen: it is pushed into the corner
# and grown past the picture's 613x221 pixels.
select_picture() {
    # shellcheck disable=SC2046
    press_keys --delay 5 Return $(repeat 70 ctrl+Left) $(repeat 45 ctrl+Up) $(repeat 42 ctrl+shift+Right) \
        $(repeat 13 ctrl+shift+Down) Return
}
ask_capture() {
    as_user "$bin/morvale" --capture-text || fail "morvale --capture-text failed"
}

set_clipboard previous

# The first capture, from Ctrl+Shift+7. GNOME asks first ("Deny" has the focus, "Allow" is next), the
# selection waits.
if [ "$desktop" = gnome ]; then
    forget_screenshots
    # The custom shortcut the README describes. The settings daemon takes the keys from the shell a
    # moment after it starts: until then they go to the window in front.
    bind_shortcut "<Control><Shift>7" "$bin/morvale --capture-text"
    capture_from_keys() { press_keys ctrl+shift+7 && wait_for 3 selector_up; }
    wait_for 20 capture_from_keys || fail "Ctrl+Shift+7 as a custom shortcut started no capture"
    wait_for 15 shell_modal || fail "GNOME did not ask whether programs may take screenshots"
    selector_up || fail "the region selector did not wait for the answer"
    press_keys Tab Return
else
    # Plasma's own global shortcuts: Ctrl+Shift+7 starts the capture, nothing asked.
    wait_for 10 grep -qF "global hot key Ctrl+Shift+7 through KDE's global shortcuts" "$log" ||
        fail "no hot key from KDE's global shortcuts: $(cat "$log")"
    press_keys ctrl+shift+7
fi
wait_for 15 selector_focused || fail "the region selector did not appear with the focus"
select_picture || fail "could not drive the selector"
not_previous() { ! clipboard_is previous && [ -n "$(clipboard)" ]; }
wait_for 30 not_previous || fail "nothing was copied"
expect_code_in "$(clipboard)"
wait_for 10 selector_gone || fail "the selector stayed"

# Escape: nothing copied; later captures are not asked about.
set_clipboard previous
ask_capture
wait_for 15 selector_focused || fail "the region selector did not appear with the focus"
press_keys Escape
wait_for 10 selector_gone || fail "the selector did not end on Escape"
sleep 1
clipboard_is previous || fail "Escape changed the clipboard to: $(clipboard)"

# A "Deny" on GNOME: the capture fails, the log says why, the clipboard stays.
if [ "$desktop" = gnome ]; then
    forget_screenshots
    ask_capture
    wait_for 15 shell_modal || fail "GNOME did not ask again after the answer was forgotten"
    press_keys Return
    wait_for 10 selector_gone || fail "the selector did not end after the refusal"
    wait_for 5 grep -q "did not allow Morvale to see the screen" "$log" || fail "the refusal is not in the log:
$(cat "$log")"
    clipboard_is previous || fail "the refusal changed the clipboard to: $(clipboard)"
    kill -0 "$morvale" 2>/dev/null || fail "morvale ended"
    grant_screenshots
fi

# --- Auto-paste, switched on from the tray menu
autopaste_id=$(layout | grep -oE "\(([0-9]+), \{[^}]*'label': <'Auto-paste after capture'" | grep -oE '^\([0-9]+' | tr -d '(')
[ -n "$autopaste_id" ] || fail "no id for the auto-paste row: $(layout 2>&1)"
field=$work/tmp/field.txt
show_text_field field "$field"
as_user gdbus call --session --dest "$service" --object-path "$menu_path" \
    --method com.canonical.dbusmenu.Event "$autopaste_id" clicked '<0>' 0 >/dev/null ||
    fail "the menu did not take the click"
wait_for 5 grep -qx "tavrin.autopaste=true" "$work/config/Morvale/Morvale.ini" ||
    fail "auto-paste was not switched on: $(cat "$work/config/Morvale/Morvale.ini")"
ask_capture
wait_for 15 selector_focused || fail "the region selector did not appear with the focus"
select_picture || fail "could not drive the selector"
# GNOME asks whether Morvale may use the keyboard: the dialog opens on its "Allow remote
# interaction" row, whose switch must be on for "Share". wl-copy's window of a moment (GNOME has no data-control) may be going just as the dialog comes,
# and the focus then goes back to the text field: the keys are sent once the dialog has kept the
# focus for a moment, and again if they did not reach it (it is still there, untouched).
if [ "$desktop" = gnome ]; then
    wait_for 15 window_shown "Remote desktop" || fail "GNOME did not ask whether Morvale may use the keyboard"
    dialog_holds_focus() { window_focused "Remote desktop" && sleep 0.3 && window_focused "Remote desktop"; }
    answered=
    for attempt in 1 2 3; do
        window_shown "Remote desktop" || { answered=yes; break; }
        activate_window "Remote desktop"
        wait_for 5 dialog_holds_focus || continue
        press_keys Return Tab Tab Tab Return
        dialog_gone() { ! window_shown "Remote desktop"; }
        wait_for 5 dialog_gone && { answered=yes; break; }
    done
    [ -n "$answered" ] || fail "the Remote desktop dialog did not take the answer"
fi
has_code() { grep -qF "clearTimeout(timer);" "$field" 2>/dev/null; }
wait_for 30 has_code || fail "the capture was not pasted into the focused field: \"$(cat "$field" 2>/dev/null)\""
expect_code_in "$(cat "$field")"

# The next capture pastes without asking again.
: >"$field"
activate_window field || fail "the text field is gone"
ask_capture
wait_for 15 selector_focused || fail "the region selector did not appear with the focus"
select_picture || fail "could not drive the selector"
wait_for 30 has_code || fail "the second capture was not pasted: \"$(cat "$field" 2>/dev/null)\""
kill -0 "$morvale" 2>/dev/null || fail "morvale ended"

echo "PASS"
