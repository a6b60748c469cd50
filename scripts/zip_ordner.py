#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a folder into a zip archive under the folder's own name, reproducibly: the names in
# sorted order, one fixed date and mode for every file, so the same files give the same bytes.
# Usage: python3 scripts/zip_ordner.py ORDNER ZIEL.zip
import pathlib
import sys
import zipfile

if len(sys.argv) != 3:
    sys.exit("zip_ordner.py ORDNER ZIEL.zip")
ordner = pathlib.Path(sys.argv[1])
dateien = sorted(p.relative_to(ordner).as_posix() for p in ordner.rglob("*") if p.is_file())
with zipfile.ZipFile(sys.argv[2], "w") as archiv:
    for name in dateien:
        eintrag = zipfile.ZipInfo(f"{ordner.name}/{name}", date_time=(1980, 1, 1, 0, 0, 0))
        eintrag.compress_type = zipfile.ZIP_DEFLATED
        eintrag.external_attr = 0o100644 << 16
        archiv.writestr(eintrag, (ordner / name).read_bytes())
