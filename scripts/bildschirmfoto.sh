#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's picture docs/bildschirmfoto.png: the window after a full run of an example
# program, drawn offscreen by the built program itself. Further arguments are scale factors
# (as QT_SCALE_FACTOR) for pictures of the projector size in build/bilder/, to check that the
# window stays aligned when scaled.
#   bash scripts/bildschirmfoto.sh [FAKTOR]...
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/pakete.sh
cmake --preset default > /dev/null
cmake --build --preset default -j"$(nproc)" --target bildschirmfoto

programm=Programme/summe.zkp
mkdir -p docs build/bilder
# In data/ the window finds its help text and table, as in the user's folder.
cd data
../build/bench/ui/bildschirmfoto "$programm" ../docs/bildschirmfoto.png
for faktor in "$@"; do
    QT_SCALE_FACTOR=$faktor ../build/bench/ui/bildschirmfoto "$programm" \
        "../build/bilder/bildschirmfoto-$faktor.png"
done
