#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and starts it in data/, where it finds its
# help text and the example programs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/pakete.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target Zifferkiste
cd data
exec ../build/ui/Zifferkiste
