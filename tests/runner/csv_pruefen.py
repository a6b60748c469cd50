#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the CSV outputs of zkrun with Python's csv module, as a spreadsheet would, and checks
them against the runner's JSON reports of the same runs.

    csv_pruefen.py ZKRUN...     (run in tests/runner; the runner's command, with node in front
                                 for the web build)
"""

import csv
import io
import json
import subprocess
import sys

ZKRUN = sys.argv[1:]
fehler = []


def lauf(*argumente):
    r = subprocess.run([*ZKRUN, *argumente], capture_output=True, check=False)
    return r.returncode, r.stdout.decode("utf-8")


def tabelle(text, trenner=","):
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=trenner))


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)


def protokoll(programm, zusatz):
    """The trace as CSV against --json --protokoll; returns the header and rows."""
    rc_csv, text = lauf("--csv", *zusatz, programm)
    rc_json, ausgabe = lauf("--json", "--protokoll", *zusatz, programm)
    j = json.loads(ausgabe)
    zeilen = json.loads(lauf("--zeilen", programm)[1])
    pruefe(rc_csv == rc_json, f"{programm}: Rückgabe {rc_csv} statt {rc_json}")
    kopf, *daten = tabelle(text)
    spalten = len(kopf) - 2
    pruefe(kopf == ["Schritt", "Zeile"] + [f"C[{n}]" for n in range(1, spalten + 1)],
           f"{programm}: Kopf {kopf}")
    erwartet = j["protokoll"] if j["protokollzeilen"] > 1 else []
    pruefe(len(daten) == len(erwartet), f"{programm}: {len(daten)} Zeilen statt {len(erwartet)}")
    hoechste = max([int(n) for z in erwartet for n in z] + [0])
    pruefe(spalten == hoechste, f"{programm}: Spalten bis C[{spalten}] statt C[{hoechste}]")
    vorher = 0
    for nummer, (zeile, soll) in enumerate(zip(daten, erwartet), 1):
        pruefe(len(zeile) == len(kopf), f"{programm}, Zeile {nummer}: {len(zeile)} Felder")
        schritt, programmzeile, *zellen = zeile
        pruefe(vorher < int(schritt) <= j["schritte"],
               f"{programm}, Zeile {nummer}: Schritt {schritt} nach {vorher}")
        vorher = int(schritt)
        befehl = zeilen[int(programmzeile) - 1].split()[0]
        pruefe(befehl in ("store", "istore"),
               f"{programm}, Zeile {nummer}: Zeile {programmzeile} ist {befehl}")
        ist = {str(n): int(w) for n, w in enumerate(zellen, 1) if w != ""}
        pruefe(ist == soll, f"{programm}, Zeile {nummer}: {ist} statt {soll}")
    return kopf, daten


FAELLE = [
    ("programme/summe.txt", []),
    ("programme/produkt.txt", ["--zelle", "1=6", "--zelle", "2=7"]),
    ("programme/istore_fehler.txt", []),
    ("programme/endlos.txt", ["--max-schritte", "2500"]),
    ("programme/goto_minus1.txt", ["--zelle", "5=1"]),
    ("programme/aufgabe_langsam.txt", ["--zelle", "1=30", "--zelle", "9=4"]),
]
einzeln = {programm: protokoll(programm, zusatz) for programm, zusatz in FAELLE}

# Several files: the same rows, behind a column with the file, padded to the widest.
programme = ["programme/summe.txt", "programme/istore_fehler.txt"]
kopf, *daten = tabelle(lauf("--csv", *programme)[1])
breite = max(len(einzeln[p][0]) for p in programme)
pruefe(kopf == ["Datei"] + max((einzeln[p][0] for p in programme), key=len),
       f"mehrere: Kopf {kopf}")
for p in programme:
    soll = [z + [""] * (breite - len(z)) for z in einzeln[p][1]]
    pruefe([z[1:] for z in daten if z[0] == p] == soll, f"mehrere: Zeilen von {p}")

# The class table: the same as the JSON table, reasons with commas in one field each.
klasse = ["programme/aufgabe_richtig.txt", "programme/aufgabe_falscher_akku.txt",
          "programme/aufgabe_falsche_zelle.txt", "programme/aufgabe_stillstand.txt",
          "programme/aufgabe_syntaxfehler.txt", "programme/fehlt.zkp"]
rc, text = lauf("--aufgabe", "aufgaben/klasse.json", "--csv", *klasse)
j = json.loads(lauf("--aufgabe", "aufgaben/klasse.json", "--json", *klasse)[1])
pruefe(rc == 5, f"Klassentabelle: Rückgabe {rc}")
kopf, *daten = tabelle(text)
pruefe(kopf == ["Datei", "Bestanden", "Fälle", "Schritte"]
       + [f"Fall {i}: {name}" for i, name in enumerate(j["faelle"], 1)],
       f"Klassentabelle: Kopf {kopf}")
pruefe(len(daten) == len(klasse), f"Klassentabelle: {len(daten)} Zeilen")
for zeile, d in zip(daten, j["dateien"]):
    felder = [d["datei"], str(d["bestanden"]), str(d["faelle"]), str(d["schritte"])]
    if "fehler" in d:
        felder += [d["fehler"]] * d["faelle"]
    else:
        felder += ["bestanden" if e["bestanden"] else e["grund"] for e in d["ergebnisse"]]
    pruefe(zeile == felder, f"Klassentabelle: {zeile} statt {felder}")
pruefe(any("," in feld for zeile in daten for feld in zeile), "kein Feld mit Komma geprüft")

# Another separator: the same table read with it, the trace and the class table alike.
for trenner, wert in ((";", ";"), ("\t", "\\t"), ("\t", "\t")):
    for aufruf in (["--csv", "--zelle", "7=3", *programme],
                   ["--aufgabe", "aufgaben/klasse.json", "--csv", *klasse]):
        rc_komma, komma = lauf(*aufruf)
        rc, text = lauf(*aufruf, "--trenner", wert)
        pruefe(rc == rc_komma, f"--trenner {wert!r}: Rückgabe {rc} statt {rc_komma}")
        pruefe(trenner in text and tabelle(text, trenner) == tabelle(komma),
               f"--trenner {wert!r} {aufruf[0]}: andere Tabelle")

for f in fehler:
    print(f, file=sys.stderr)
sys.exit(1 if fehler else 0)
