#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page: builds the machine's module (the web preset, that target only), bundles the page
# into build-web/zifferkiste-web/ (with the single file zifferkiste.html), packs that folder
# into build-web/zifferkiste-web.zip and serves it on http://127.0.0.1:8080/ (python3's
# http.server, only on this computer). --bauen only builds; --test builds and runs the page's
# tests headless in Chromium, then in Firefox, then its main path in WebKit, each engine's time
# in the log.
set -euo pipefail
cd "$(dirname "$0")/.."

art=dienen
case "${1:-}" in
"" | --dienen) ;;
--bauen) art=bauen ;;
--test) art=test ;;
*) echo "web.sh: unbekannte Option $1 (--dienen, --bauen oder --test)" >&2; exit 1 ;;
esac

if [ "$art" = test ]; then bash scripts/pakete.sh web-messung; else bash scripts/pakete.sh web-seite; fi
# emscripten's optimiser needs acorn, which Debian keeps there.
export NODE_PATH=/usr/share/nodejs

[ -f build-web/CMakeCache.txt ] || cmake --preset web
ziele=(zifferkiste_kern)
# The tests compare the page with zkrun's reports.
[ "$art" = test ] && ziele+=(zkrun)
cmake --build --preset web --target "${ziele[@]}" -j2

# The page's packages as locked; again only when the lock file has changed since.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund)
fi
(cd web && npx tsc -p tsconfig.json)
version=$(sed -n 's/^project(Zifferkiste VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# A fresh folder: nothing left over from an older build goes into the archive.
rm -rf build-web/zifferkiste-web
node web/bauen.mjs build-web/zifferkiste-web build-web/web "$version"
python3 scripts/zip_ordner.py build-web/zifferkiste-web build-web/zifferkiste-web.zip

case "$art" in
bauen) ;;
test)
    cd web
    for engine in chromium firefox; do
        beginn=$SECONDS
        ZK_BROWSER=$engine node --test tests/seite/
        echo "web.sh: die Seite in $engine: $((SECONDS - beginn)) s"
    done
    beginn=$SECONDS
    node --test tests/webkit/
    echo "web.sh: die Seite in WebKit: $((SECONDS - beginn)) s"
    ;;
dienen)
    echo "web.sh: http://127.0.0.1:8080/ (Strg+C beendet)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/zifferkiste-web
    ;;
esac
