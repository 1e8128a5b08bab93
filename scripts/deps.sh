#!/usr/bin/env bash
# Installs the Debian 12 packages Morvale needs to build, run and test. Idempotent: apt-get runs only
# when something is missing. Needs root (run with sudo as a normal user).
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev qt6-qpa-plugins
    libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-eng
    # Script detection and the models for accented, Vietnamese, Cyrillic, Greek, Chinese, Japanese and
    # Korean text, and a Chinese font for drawing a menu in the tests
    tesseract-ocr-osd tesseract-ocr-script-latn tesseract-ocr-script-viet tesseract-ocr-script-cyrl
    tesseract-ocr-script-grek tesseract-ocr-script-hans tesseract-ocr-script-hant
    tesseract-ocr-script-jpan tesseract-ocr-script-hang fonts-wqy-microhei
    libx11-dev libxtst-dev
    libgtest-dev libgmock-dev
    # The fuzz targets: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-14-dev
    xvfb xauth xdotool xclip x11-xserver-utils x11-utils trayer openbox imagemagick tk curl attr
    # Fonts the tests draw with: DejaVu, GTK's Cantarell, whose letters touch a zero, the web's and
    # the office suite's sans (Liberation, Carlito), whose ones have a sloping flag, and two
    # programming fonts that draw "->" and "!=" as ligatures
    fonts-dejavu-core fonts-cantarell fonts-liberation2 fonts-crosextra-carlito fonts-jetbrains-mono
    fonts-firacode python3
    # Rendering the manual pages in the installed-tree test
    groff-base
    # Wayland: the session's tools Morvale calls, and a headless sway session for the tests
    libwayland-dev qt6-wayland grim wl-clipboard wtype
    sway xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire waybar
    libglib2.0-bin dbus-user-session passwd
    # A headless GNOME Shell session for the tests, with its portal backend and a tray
    gnome-shell mutter xdg-desktop-portal-gnome gnome-shell-extension-appindicator
    # (its media-keys daemon serves custom shortcuts)
    gnome-settings-daemon
    # ... and a headless KDE Plasma one: KWin, the tray's watcher (a kded module of plasma-workspace),
    # the portal backend, and Qt 5's Wayland platform for KDE's own Qt 5 programs
    kwin-wayland plasma-workspace xdg-desktop-portal-kde qtwayland5
    # The Debian package (cpack -G DEB runs dpkg-shlibdeps and file) and the checks of its files
    dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this as root, e.g.: sudo $0" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
