#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The core as WebAssembly: installs what is missing, builds the web preset (zkrun for node and
# the module for pages) and runs its tests: the runner's golden tests in node, the C API's tests
# and the comparison of every program's reports with the native zkrun's, which is built in
# build/ for that (only that target).
#
# Debian's emscripten brings its system libraries prebuilt (a frozen cache under
# /usr/share/emscripten/cache), so no first run builds them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/pakete.sh web
# emscripten's optimiser needs acorn, which Debian keeps there.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

start=$SECONDS
[ -f build/CMakeCache.txt ] || cmake --preset default
cmake --build build --target zkrun -j"$jobs"
echo "web_kern.sh: natives zkrun nach $((SECONDS - start)) s"

cmake --preset web -DZK_ZKRUN_NATIV="$PWD/build/tools/zkrun"
cmake --build --preset web -j"$jobs"
echo "web_kern.sh: Web-Build nach $((SECONDS - start)) s"
ls -l build-web/web/zifferkiste_kern.wasm build-web/web/zifferkiste_kern.js
echo "gzip -9: $(gzip -9c build-web/web/zifferkiste_kern.wasm | wc -c) + $(gzip -9c build-web/web/zifferkiste_kern.js | wc -c) Bytes"

ctest --preset web -j"$jobs"
echo "web_kern.sh: fertig nach $((SECONDS - start)) s"
