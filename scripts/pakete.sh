#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests and the Debian package need, if any is
# missing (the X server, window manager and X tools run the projector test; D-Bus, the AT-SPI
# bus and its Python bindings let the accessibility test read the window as a screen reader;
# librsvg2-bin draws the PNG icons, the page's in DejaVu Sans Mono; the rest of the last two
# lines builds and checks the package, its MIME type and its binaries). With "web": also
# emscripten and node for the web build (scripts/web_kern.sh); with "web-seite": also npm for
# the page (scripts/web.sh); with "web-messung": also Chromium for the web benchmark
# (web/messung/) and the page's tests, Firefox ESR and WebKitGTK (its WebDriver and MiniBrowser,
# headless on the X server above) for the page's tests in those engines, and pdftotext for
# reading what the page prints.
set -euo pipefail

pakete=(
    cmake g++ make pkg-config python3
    qt6-base-dev qt6-base-private-dev libgl-dev qt6-translations-l10n fonts-liberation
    libgtest-dev nlohmann-json3-dev
    unrtf clang clang-format libclang-rt-14-dev fonts-dejavu-core
    weasyprint poppler-utils
    xvfb openbox xdotool x11-utils
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    librsvg2-bin dpkg-dev fakeroot lintian desktop-file-utils appstream
    shared-mime-info xdg-utils libfile-mimeinfo-perl libxml2-utils binutils
)
case "${1:-}" in
web) pakete+=(emscripten nodejs) ;;
web-seite)
    pakete+=(emscripten nodejs)
    command -v npm >/dev/null || pakete+=(npm)
    ;;
web-messung)
    pakete+=(emscripten nodejs chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 poppler-utils)
    # npm comes with some builds of node; Debian's node has it apart.
    command -v npm >/dev/null || pakete+=(npm)
    ;;
"") ;;
*) echo "pakete.sh: unbekannte Gruppe $1" >&2; exit 1 ;;
esac

fehlend=()
for p in "${pakete[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        fehlend+=("$p")
    fi
done
[ ${#fehlend[@]} -eq 0 ] && exit 0

als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)
echo "Installiere: ${fehlend[*]}"
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${fehlend[@]}"
