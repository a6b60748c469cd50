#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the code page tables built into the program with Python's codecs, which they were
generated from: what every byte gives, what every pair gives that starts with a byte that is
no character on its own (bytes that form no character are read as Python's "replace" reads
them), and which characters give one byte back, for each code point up to U+10FFFF.

    codeseiten_pruefen.py AUFLISTUNG     (AUFLISTUNG: the built codeseiten_auflistung)
"""

import subprocess
import sys
from pathlib import Path

QUELLEN = Path(__file__).resolve().parents[2] / "files"
sys.path.insert(0, str(QUELLEN / "codeseiten"))
from erzeuge_codeseiten import SEITEN  # noqa: E402

# A code page without a table reads as 1252 and gives no byte back.
UNBEKANNT = 4711
STANDARD = "cp1252"

# The code points in planes and blocks of 256, so that a plane or block no character of which a
# codec encodes costs one call.
BLOCKS = [(start, "".join(map(chr, range(start, start + 256))))
          for start in range(0, 0x110000, 256)]
EBENEN = [("".join(b for _, b in BLOCKS[i:i + 256]), BLOCKS[i:i + 256])
          for i in range(0, len(BLOCKS), 256)]


def zeichen(text):
    return "".join(f" {ord(z):04X}" for z in text)


def lesen(codec):
    zeilen = []
    for b in range(256):
        einzeln = bytes([b]).decode(codec, "replace")
        zeilen.append(f"b {b:02X}{zeichen(einzeln)}")
        if einzeln != "\ufffd":
            continue
        for t in range(256):
            zeilen.append(f"p {b:02X}{t:02X}{zeichen(bytes([b, t]).decode(codec, 'replace'))}")
    return zeilen


def einzelbytes(codec):
    zeilen = []
    for ebene, bloecke in EBENEN:
        if not ebene.encode(codec, "ignore"):
            continue
        for start, block in bloecke:
            if not block.encode(codec, "ignore"):
                continue
            for z in range(start, start + 256):
                try:
                    byte = chr(z).encode(codec)
                except UnicodeEncodeError:
                    continue
                if len(byte) == 1:
                    zeilen.append(f"e {z:04X} {byte[0]:02X}")
    return zeilen


def erwartet():
    seiten = {nummer: lesen(codec) + einzelbytes(codec) for nummer, codec in SEITEN}
    seiten[UNBEKANNT] = lesen(STANDARD)
    return seiten


def aufgelistet(programm, nummern):
    ausgabe = subprocess.run([programm, *map(str, nummern)], capture_output=True, text=True,
                             check=True).stdout
    seiten = {}
    zeilen = None
    for zeile in ausgabe.splitlines():
        if zeile.startswith("seite "):
            zeilen = seiten.setdefault(int(zeile.split()[1]), [])
        else:
            zeilen.append(zeile)
    return seiten


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    soll = erwartet()
    ist = aufgelistet(sys.argv[1], soll)
    fehler = 0
    for nummer, zeilen in soll.items():
        gelesen = ist.get(nummer, [])
        if gelesen == zeilen:
            continue
        fehler += 1
        gelesen_menge, zeilen_menge = set(gelesen), set(zeilen)
        fehlt = [z for z in zeilen if z not in gelesen_menge]
        zuviel = [z for z in gelesen if z not in zeilen_menge]
        print(f"code page {nummer}: {len(fehlt)} lines missing, {len(zuviel)} not expected")
        for z in fehlt[:10]:
            print(f"  expected: {z}")
        for z in zuviel[:10]:
            print(f"  got:      {z}")
    if fehler:
        kopf = (QUELLEN / "UCodeseitenTabellen.cpp").open(encoding="ascii").readlines()[1:3]
        print(f"{fehler} code pages differ from the codecs of Python {sys.version.split()[0]}."
              f"\nThe tables say:\n{''.join(kopf)}"
              f"Regenerate with: python3 {QUELLEN / 'codeseiten' / 'erzeuge_codeseiten.py'}")
        return 1
    print(f"{len(soll)} code pages as Python's codecs have them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
