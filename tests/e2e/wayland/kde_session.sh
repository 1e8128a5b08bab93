# Sourced by the scripts that run the real program in a headless KDE Plasma session of their own:
#   source kde_session.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
# Exits 77 (skipped) when KWin or one of its tools is not installed; any other trouble is a failure.
# What every desktop's session shares, and the helpers it offers, are in desktop_session.sh.
#
# When it returns, the session is up: KWin as a headless Wayland compositor with one 1280x800
# virtual output; kded5 as the tray's StatusNotifierWatcher; xdg-desktop-portal
# with KDE's backend. The region selector is allowed KWin's screenshot interface by a desktop entry
# of the session's own, as the package's entry allows the installed one. Plasma's shell is left out:
# its desktop window takes the focus from the windows already open. Besides the shared helpers it
# offers
#   window_shown TITLE          whether a window titled TITLE is mapped; window_focused TITLE: whether
#                               it has the focus
#   activate_window TITLE       gives it the focus, as a click would
#   show_image TITLE PATH       the test window, full screen, with the picture at the top-left corner
#   show_text_field TITLE FILE  the test window's text field, focused, in the middle of the screen; its
#                               text goes to FILE
#   press_keys CHORD...         types keys into the focused window (morvale-test-keys' chords)
#   type_text TEXT              types TEXT into the focused window
#   press_paste                 presses Ctrl+V
# Window titles come from small KWin scripts, loaded over D-Bus, that print them into KWin's log.

desktop_tools=(kwin_wayland kded5)
desktop_env=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 LIBGL_ALWAYS_SOFTWARE=1)
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"
# KDE's own programs (kded5, the portal backend) are Qt 5 ones, and need its Wayland platform.
compgen -G "/usr/lib/*/qt5/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    { echo "SKIP: qtwayland5 is not installed"; exit 77; }
[ -x "$bin/morvale-test-keys" ] || fail "morvale-test-keys is not built"

# --- The selector's permission for KWin's screenshots: KWin reads it off the desktop entry whose
# Exec names the calling program.
mkdir -p "$work/data/applications"
cat >"$work/data/applications/morvale-region-select.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Morvale region selection
Exec=$bin/morvale-region-select
NoDisplay=true
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2
EOF
[ "$(id -u)" -eq 0 ] && chown -R "$session_user:" "$work/data"

# --- KWin. The installed binary carries a file capability that a container refuses to execute
# ("Operation not permitted"); a copy has none.
cp /usr/bin/kwin_wayland "$work/kwin_wayland" && chmod 755 "$work/kwin_wayland" || fail "could not copy kwin_wayland"
spawn kwin "$work/kwin_wayland" --virtual --width 1280 --height 800 --no-lockscreen --socket wayland-0
wait_for 30 test -S "$work/run/wayland-0" || fail "KWin did not start"
wait_for 30 name_has_owner org.kde.KWin.ScreenShot2 || fail "KWin offers no screenshots"
session_env+=(WAYLAND_DISPLAY=wayland-0)
as_user dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE QT_QPA_PLATFORM \
    KDE_FULL_SESSION KDE_SESSION_VERSION LIBGL_ALWAYS_SOFTWARE ||
    fail "could not pass the session's environment to D-Bus activation"

spawn kded kded5
wait_for 30 tray_host_up || fail "kded5 did not start as the tray's watcher"

spawn portal gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.StartServiceByName org.freedesktop.portal.Desktop 0
wait_for 30 name_has_owner org.freedesktop.impl.portal.desktop.kde || fail "the KDE portal backend did not start"

# --- Helpers
kwin_script_count=0
# kwin_script BODY: runs BODY (JavaScript) in KWin and prints the lines it prints with say(...).
kwin_script() {
    kwin_script_count=$((kwin_script_count + 1))
    local name=morvale-test-$kwin_script_count mark="MORVALE-$$-$kwin_script_count" file id
    file=$work/tmp/$name.js
    printf 'function say(text) { print("%s " + text); }\n%s\nsay("end");\n' "$mark" "$1" >"$file"
    chmod a+r "$file"
    id=$(as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$file" "$name" | tr -dc '0-9-')
    [ -n "$id" ] && [ "$id" -ge 0 ] || return 1
    as_user gdbus call --session --dest org.kde.KWin --object-path "/$id" --method org.kde.kwin.Script.run >/dev/null
    WAIT_INTERVAL=0.05 wait_for 5 grep -q "js: $mark end" "$work/logs/kwin.log"
    as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    grep "js: $mark " "$work/logs/kwin.log" | grep -v "js: $mark end" | sed "s/^.*js: $mark //"
}
windows() {
    kwin_script 'workspace.clientList().forEach(function (c) {
        say((c === workspace.activeClient ? "focused\t" : "-\t") + c.caption); });'
}
window_shown() { windows | cut -f2- | grep -qxF "$1"; }
window_focused() { windows | grep -qxF "focused	$1"; }
activate_window() {
    kwin_script "workspace.clientList().forEach(function (c) {
        if (c.caption == \"$1\") { workspace.activeClient = c; say(\"found\"); } });" | grep -q found
}
source "$(dirname "${BASH_SOURCE[0]}")/keys_without_wtype.sh"
