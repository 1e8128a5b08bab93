#!/usr/bin/env bash
# Installs the build into a scratch folder as the package would (prefix /usr) and checks the result:
# exactly the program files a user needs and nothing from the test suite, the region selector where
# Morvale looks for it, a desktop entry that starts Morvale, one that lets KWin give the selector
# screenshots, and a morvale-ocr that runs on its own.
#   installed_tree.sh CMAKE BUILD_DIR SOURCE_DIR WITH_LLAMA(0|1)
set -uo pipefail
cmake=$1
build=$2
source=$3
with_llama=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR=$root/dest "$cmake" --install "$build" --prefix /usr >"$root/install.log" 2>&1 ||
    { cat "$root/install.log"; fail "cmake --install"; }
usr=$root/dest/usr

# The llama.cpp tool brings a folder of its own (the tool and its libraries); only its launcher is checked.
if [ "$with_llama" = 1 ]; then
    [ -x "$usr/libexec/morvale/llm/llama-completion" ] || fail "llm/llama-completion is not installed"
fi
actual=$(cd "$usr" && find . \( -type f -o -type l \) ! -path './libexec/morvale/llm/*' | sed 's|^\./||' | sort)
expected=$(sort <<'LIST'
bin/morvale
bin/morvale-ocr
libexec/morvale/morvale-region-select
share/applications/morvale.desktop
share/applications/morvale-region-select.desktop
share/icons/hicolor/scalable/apps/morvale.svg
share/metainfo/app.morvale.Morvale.metainfo.xml
share/man/man1/morvale.1
share/man/man1/morvale-ocr.1
LIST
)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
for exe in bin/morvale bin/morvale-ocr libexec/morvale/morvale-region-select; do
    [ -x "$usr/$exe" ] || fail "$exe is not executable"
done

# Qt finds the desktop entry by the name main.cpp gives it.
grep -q 'setDesktopFileName(QStringLiteral("morvale"))' "$source/src/app/main.cpp" ||
    fail "main.cpp no longer names the desktop entry morvale.desktop"
desktop=$usr/share/applications/morvale.desktop
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
[ "$(sed -n 's/^Exec=//p' "$desktop" | cut -d' ' -f1)" = morvale ] || fail "Exec does not start morvale"
icon=$(sed -n 's/^Icon=//p' "$desktop")
# KDE's KWin hands screenshots to the region selector through its entry: the installed path, by name.
selector_entry=$usr/share/applications/morvale-region-select.desktop
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$selector_entry" || fail "desktop-file-validate morvale-region-select.desktop"
fi
[ "$(sed -n 's/^Exec=//p' "$selector_entry")" = /usr/libexec/morvale/morvale-region-select ] ||
    fail "the selector's entry does not name the installed selector: $(grep ^Exec= "$selector_entry")"
grep -qx "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2" "$selector_entry" ||
    fail "the selector's entry does not ask for KWin's screenshots"
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon names no installed icon"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$usr/share/metainfo/app.morvale.Morvale.metainfo.xml" >/dev/null ||
        fail "appstreamcli validate"
fi

# The manual pages render without a warning, and name this version.
for page in morvale morvale-ocr; do
    groff -man -Tutf8 -ww -z "$usr/share/man/man1/$page.1" 2>"$root/groff.err" && [ ! -s "$root/groff.err" ] ||
        fail "man page $page: $(cat "$root/groff.err")"
    grep -q "Morvale $("$usr/bin/morvale-ocr" --version | cut -d' ' -f2)" "$usr/share/man/man1/$page.1" ||
        fail "man page $page does not name the version"
done

# The installed morvale-ocr runs without the build tree.
out=$(cd / && "$usr/bin/morvale-ocr" "$source/tests/fixtures/ocr/d04_ts_light_12px.png") || fail "installed morvale-ocr: exit $?"
grep -q "^export function debounce" <<<"$out" || fail "installed morvale-ocr read: $out"
echo "installed tree: ok"
