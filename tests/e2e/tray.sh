# Sourced by the X11 end-to-end tests that use the tray (after session.sh): trayer as the tray host,
# Morvale's icon in it, its menu and the status word beside it, found through the X window tree.
# Callers define fail().

start_trayer() {
    trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
    pids+=($!)
    wait_for 10 xdotool search --classname trayer >/dev/null || fail "trayer did not start"
}
# Morvale's windows embedded in trayer's panel, one "WINDOW X Y" line each, X Y its centre.
tray_icons() {
    xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { inpanel = 1; next }
        inpanel && /^     0x/ { inpanel = 0 }
        inpanel && /\("morvale" "Morvale"\)/ {
            split($NF, pos, "+"); split($(NF-1), size, "[x+]")
            print $1, pos[2] + int(size[1] / 2), pos[3] + int(size[2] / 2) }'
}
tray_icon_shown() { [ -n "$(tray_icons)" ]; }
# Morvale's visible override-redirect windows but the tray icon, as "WINDOW HEIGHT" lines: the menu,
# and the status word shown for a moment after a capture.
popups() {
    local w icons
    icons=$(tray_icons | awk '{ print $1 }')
    for w in $(xdotool search --onlyvisible --classname morvale 2>/dev/null); do
        grep -qx "$(printf '0x%x' "$w")" <<<"$icons" && continue
        xwininfo -id "$w" 2>/dev/null | awk -v w="$w" '/Override Redirect State: yes/ { o = 1 }
            /^ *Height:/ { h = $2 } END { if (o) print w, h }'
    done
}
menu_open() { popups | awk '$2 > 100 { found = 1 } END { exit !found }'; }
word_window() { popups | awk '$2 <= 100 { print $1; exit }'; }
word_gone() { [ -z "$(word_window)" ]; }
# open_menu: right-clicks the tray icon; the menu is open when it returns.
open_menu() {
    local x y
    wait_for 15 tray_icon_shown || fail "the tray icon did not appear in trayer"
    read -r _ x y <<<"$(tray_icons | head -1)"
    # Without a window manager the word may lie over the icon.
    wait_for 5 word_gone || fail "the status word stayed on screen"
    xdotool mousemove "$x" "$y" click 3
    wait_for 10 menu_open || fail "right-clicking the tray icon did not open the menu"
}
# choose_menu_row N: opens the menu and takes its Nth row.
choose_menu_row() {
    open_menu
    xdotool key $(yes Down | head -n "$1") Return
}
readonly capture_text_row=1 capture_table_row=2 optimize_for_code_row=3 auto_paste_row=4
