# Sourced by the session scripts of the desktops that offer wtype no virtual keyboard (GNOME, KDE
# Plasma), once they define window_focused: windows shown as the tests need them, and keys typed
# through morvale-test-keys (mutter's own remote desktop interface on GNOME, the RemoteDesktop portal
# on KDE). Windows go where the desktop puts them, so a picture is shown full screen to be at the
# screen's top-left corner.

show_image() {
    [ -x "$bin/morvale-test-window" ] || fail "morvale-test-window is not built"
    spawn "window-$1" "$bin/morvale-test-window" --title "$1" --image "$2" --fullscreen
    wait_for 15 window_focused "$1" || fail "the window $1 did not appear with the focus"
}
show_text_field() {
    [ -x "$bin/morvale-test-window" ] || fail "morvale-test-window is not built"
    spawn "window-$1" "$bin/morvale-test-window" --title "$1" --text-field "$2"
    wait_for 15 window_focused "$1" || fail "the text field $1 did not appear with the focus"
}
press_keys() { as_user "$bin/morvale-test-keys" "$@"; }
type_text() { press_keys "text:$1"; }
press_paste() { press_keys ctrl+v; }
