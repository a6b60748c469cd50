#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Erzeugt die Befehlsübersicht aus befehle.tsv.

befehle.tsv ist die eine Quelle für die Erklärung der Befehle. Daraus schreibt dieses Skript

  - die Seite "AUF EINEN BLICK" am Anfang von befehlserklaerung.txt, zwischen ihren beiden
    Markierungszeilen; der übrige, von Hand geschriebene Text bleibt, wie er ist;
  - das Blatt befehlsuebersicht.html (HTML und CSS, eine Seite A4 zum Ausdrucken).

Den Text um die Befehlstabelle (leere Felder, Ausführen, Markierungen) enthält dieses
Skript selbst, damit die Hilfe und das Blatt dasselbe sagen.

Aufruf:
    python3 erzeuge_uebersicht.py             schreibt beide Dateien in diesen Ordner
    python3 erzeuge_uebersicht.py --ziel DIR  schreibt sie nach DIR (die Hilfe mit dem
                                              Text aus diesem Ordner)
"""

import html
import sys
import textwrap
from pathlib import Path

ANFANG = "-- AUF EINEN BLICK " + "-" * 69
ENDE = "-- ENDE: AUF EINEN BLICK " + "-" * 63

# Die Hilfe wird in fester Schrift ohne Umbruch gezeigt (siehe pruefe_befehlserklaerung.cmake).
BREITE = 88
ERLAUBT = set("äöüÄÖÜß")
# Zeichen, die die Hilfe nicht zeigen darf, und wie sie dort geschrieben werden.
NUR_ASCII = {"≥": ">=", "≤": "<="}

SPALTEN = ("kuerzel", "gruppe", "syntax", "wirkung", "nichts", "erklaerung")
STEHT = "sonst bleibt die Maschine auf der Zeile"

VORWORT = (
    "Nach jedem Befehl ist die nächste Zeile an der Reihe, außer nach einem Sprung und nach "
    "end. Ist die Bedingung eines Befehls nicht erfüllt, tut er nichts: Akku, Zellen und "
    "Befehlszähler bleiben, wie sie sind, und die Maschine bleibt auf der Zeile (sie wartet)."
)
KOMMENTAR = ("Kommentar", "// Text", "nichts (auch eine leere Zeile)", "nie")
SCHREIBWEISE = (
    "k ist die Zahl hinter dem Befehlswort, C[k] der Inhalt der Zelle k, C[C[k]] der Inhalt "
    "der Zelle, deren Nummer in Zelle k steht."
)
LEER = (
    "Leer heißt -1. Ein leeres Feld im Fenster, beim Akku wie bei einer Zelle, enthält die "
    "Zahl -1 und rechnet auch als -1 mit. Nach dem Übergeben sind alle Zellen und der Akku "
    "leer; wer -1 speichert, macht die Zelle leer. Eine Bedingung wie C[k] < 0 gilt also "
    "auch für eine leere Zelle."
)
AUSFUEHREN_TITEL = 'Ausführen (Menü "Ausführen" oder die Knöpfe der Werkzeugleiste)'
AUSFUEHREN = (
    ("Programm übergeben",
     'setzt die Maschine zurück und übersetzt das Programm; ohne Fehler steht "bereit" in '
     "der Befehlsanzeige, und das Programm beginnt in Zeile 1."),
    ("Vollständig",
     "führt das Programm bis zum end aus; zwischen zwei Schritten liegt die Pause, die der "
     "Schieberegler einstellt."),
    ("Schrittweise", "führt genau einen Schritt aus, also eine Zeile."),
    ("Abbrechen",
     "hält einen vollständigen Lauf vor seinem nächsten Schritt an; Vollständig oder "
     "Schrittweise machen dort weiter."),
)
MARKIERUNGEN_TITEL = "Markierungen im Fenster"
MARKIERUNGEN = (
    "Die Zeile, die als nächste an der Reihe ist, ist im Editor hinterlegt und gerandet "
    "(ausgefüllter Pfeil in der Zeilenleiste).",
    "Die zuletzt ausgeführte Zeile, die die Befehlsanzeige nennt, ist fein umrandet (hohler "
    "Pfeil).",
    "Nach einem Laufzeitfehler steht die Zeile, die ihn auslöste, in einer Fehlerfarbe "
    "(Kreuz); ihr Hinweis wiederholt die Meldung.",
    "Läuft das Programm im Kreis, ohne etwas zu speichern, steht es still: Die Zeile bekommt "
    "eine eigene Farbe (zwei Striche), und ihr Hinweis (Maus darauf) sagt, warum.",
    "Schon beim Tippen markiert die Zeilenleiste jede Zeile, die beim Übergeben ein "
    "Syntaxfehler wäre; ihr Hinweis nennt den Grund und wie man ihn behebt.",
    "Im Datenspeicher ist in jeder Protokollzeile die Zelle hervorgehoben und umrandet, die "
    "sich geändert hat. Der Hinweis einer Protokollzeile sagt, welche Programmzeile sie in "
    "welchem Schritt gespeichert hat; ein Klick darauf markiert diese Zeile im Editor.",
    "Zeigt man im Editor auf ein Befehlswort, erscheint seine Erklärung.",
    "Ein Klick auf eine Zeilennummer (oder F9) setzt einen Haltepunkt, einen roten Punkt: "
    "Vollständig hält vor dieser Zeile an wie nach Schritten bis dorthin. F7 nimmt den "
    "letzten Schritt zurück.",
)
TASTEN_TITEL = "Tasten (im ganzen Fenster)"
TASTEN = (
    ("F1", "Hilfe"),
    ("F3", "Programm übergeben"),
    ("F5 / Umschalt+F5", "Vollständig / Abbrechen"),
    ("F8 / F7", "Schrittweise / Schritt zurück"),
    ("F4", "bis zur Zeile der Schreibmarke ausführen"),
    ("F9", "Haltepunkt in der Zeile der Schreibmarke setzen oder entfernen"),
    ("Strg+G", "im Editor: Schreibmarke in die Zeile, die als nächste dran ist"),
    ("Umschalt+F10", "Kontextmenü des Editors oder des Datenspeichers"),
)
TASTEN_KURZ = (
    ("F1", "Hilfe"), ("F3", "übergeben"), ("F5", "vollständig"), ("Umschalt+F5", "abbrechen"),
    ("F8", "Schritt"), ("F7", "Schritt zurück"), ("F4", "bis hierher"), ("F9", "Haltepunkt"),
    ("Strg+G", "zur nächsten Zeile"), ("Umschalt+F10", "Kontextmenü"),
)


def fehler(text):
    sys.exit("erzeuge_uebersicht.py: " + text)


def befehle_lesen(pfad):
    """Die Zeilen von befehle.tsv als Wörterbücher, in ihrer Reihenfolge."""
    kopf = None
    befehle = []
    for nummer, zeile in enumerate(pfad.read_text(encoding="utf-8-sig").splitlines(), 1):
        if not zeile or zeile.startswith("#"):
            continue
        felder = zeile.split("\t")
        if kopf is None:
            if tuple(felder) != SPALTEN:
                fehler(f"{pfad.name}:{nummer}: Kopfzeile muss {SPALTEN} sein")
            kopf = felder
            continue
        if len(felder) != len(kopf) or not all(f.strip() == f and f for f in felder):
            fehler(f"{pfad.name}:{nummer}: {len(kopf)} nicht leere Spalten erwartet")
        b = dict(zip(kopf, felder))
        if b["kuerzel"] != b["kuerzel"].lower() or not b["syntax"].startswith(b["kuerzel"]):
            fehler(f"{pfad.name}:{nummer}: syntax muss mit dem kleinen kuerzel beginnen")
        if any(b["kuerzel"] == a["kuerzel"] for a in befehle):
            fehler(f"{pfad.name}:{nummer}: {b['kuerzel']} steht zweimal da")
        # Both columns say whether the instruction can stand still; they must agree.
        if b["nichts"].startswith("nie") == (STEHT in b["erklaerung"]):
            fehler(f"{pfad.name}:{nummer}: nichts und erklaerung widersprechen sich")
        befehle.append(b)
    if not befehle:
        fehler(f"{pfad.name}: keine Befehle")
    return befehle


def gruppen(befehle):
    """(Überschrift, Zeilen) in der Reihenfolge der Datei, der Kommentar am Ende."""
    ergebnis = []
    for b in befehle:
        if not ergebnis or ergebnis[-1][0] != b["gruppe"]:
            ergebnis.append((b["gruppe"], []))
        ergebnis[-1][1].append((b["syntax"], b["wirkung"], b["nichts"]))
    ergebnis.append((KOMMENTAR[0], [KOMMENTAR[1:]]))
    return ergebnis


def ascii_text(text):
    for zeichen, ersatz in NUR_ASCII.items():
        text = text.replace(zeichen, ersatz)
    return text


def absatz(text, einzug="  ", folgeeinzug=None):
    return textwrap.wrap(ascii_text(text), BREITE, initial_indent=einzug,
                         subsequent_indent=einzug if folgeeinzug is None else folgeeinzug,
                         break_on_hyphens=False)


def seite_text(befehle):
    """Die Zeilen der Seite AUF EINEN BLICK, Markierungszeilen eingeschlossen."""
    zeilen = [ANFANG, ""]
    zeilen += absatz(VORWORT) + [""]
    tabelle = [(ascii_text(s), ascii_text(w), ascii_text(n))
               for _, reihe in gruppen(befehle) for s, w, n in reihe]
    b1 = max(len("Befehl"), *(len(s) for s, _, _ in tabelle))
    b2 = max(len(w) for _, w, _ in tabelle)
    b3 = max(len("tut nichts, wenn"), *(len(n) for _, _, n in tabelle))
    zeile = "  {:<%d}  {:<%d}  {}" % (b1, b2)
    zeilen.append(zeile.format("Befehl", "Wirkung", "tut nichts, wenn").rstrip())
    zeilen.append(zeile.format("-" * b1, "-" * b2, "-" * b3))
    for titel, reihe in gruppen(befehle):
        zeilen += ["", "  " + titel]
        zeilen += [zeile.format(*map(ascii_text, r)).rstrip() for r in reihe]
    zeilen += [""] + absatz(SCHREIBWEISE) + [""] + absatz(LEER) + [""]
    zeilen += ["  " + AUSFUEHREN_TITEL + ":"]
    breite = max(len(name) for name, _ in AUSFUEHREN)
    for name, text in AUSFUEHREN:
        zeilen += absatz(text, "    " + name.ljust(breite) + "  ", " " * (breite + 6))
    zeilen += ["", "  " + MARKIERUNGEN_TITEL + ":"]
    for text in MARKIERUNGEN:
        zeilen += absatz(text, "  - ", "    ")
    zeilen += ["", "  " + TASTEN_TITEL + ":"]
    breite = max(len(name) for name, _ in TASTEN)
    for name, text in TASTEN:
        zeilen += absatz(text, "    " + name.ljust(breite) + "  ", " " * (breite + 6))
    zeilen += ["", ENDE]
    for z in zeilen:
        if len(z) > BREITE or any(ord(c) > 126 and c not in ERLAUBT for c in z):
            fehler(f"die Hilfe kann diese Zeile nicht zeigen: {z!r}")
    return zeilen


def hilfe_einsetzen(text, seite):
    zeilen = text.split("\n")
    if zeilen.count(ANFANG) != 1 or zeilen.count(ENDE) != 1:
        fehler("befehlserklaerung.txt braucht je genau eine Zeile\n  "
               + ANFANG + "\n  " + ENDE)
    a, e = zeilen.index(ANFANG), zeilen.index(ENDE)
    if e < a:
        fehler("in befehlserklaerung.txt steht das Ende der Übersicht vor ihrem Anfang")
    return "\n".join(zeilen[:a] + seite + zeilen[e + 1:])


CSS = """\
@page { size: A4; margin: 10mm 14mm; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 9pt;
       line-height: 1.15; color: #000; margin: 0; }
h1 { font-size: 14pt; margin: 0 0 4pt 0; }
h2 { font-size: 10pt; margin: 8pt 0 3pt 0; }
p, ul { margin: 0 0 4pt 0; }
ul { padding-left: 12pt; }
td.befehl { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; white-space: nowrap;
            width: 14%; }
td.nichts { width: 30%; }
table { border-collapse: collapse; width: 100%; margin: 4pt 0 6pt 0; page-break-inside: avoid; }
th, td { border: 0.5pt solid #777; padding: 1pt 4pt; text-align: left; vertical-align: top; }
thead th { background: #ddd; }
tr.gruppe th { background: #f0f0f0; }
table.ausfuehren { border-collapse: separate; width: auto; margin: 0 0 4pt 0; }
table.ausfuehren th, table.ausfuehren td { border: none; padding: 0 0 2pt 0; }
/* The label column is as wide as its widest label, whatever the font. */
table.ausfuehren th { white-space: nowrap; padding-right: 8pt; width: 1%; }
"""


def blatt_html(befehle):
    e = html.escape
    t = ["<!DOCTYPE html>", '<html lang="de">', "<head>", '<meta charset="utf-8">',
         "<title>Zifferkiste: Befehle auf einen Blick</title>", "<style>", CSS + "</style>",
         "</head>", "<body>", "<h1>Zifferkiste: Befehle auf einen Blick</h1>",
         f"<p>{e(VORWORT)}</p>", "<table>",
         "<thead><tr><th>Befehl</th><th>Wirkung</th><th>tut nichts, wenn</th></tr></thead>",
         "<tbody>"]
    for titel, reihe in gruppen(befehle):
        t.append(f'<tr class="gruppe"><th colspan="3">{e(titel)}</th></tr>')
        for s, w, n in reihe:
            t.append(f'<tr><td class="befehl">{e(s)}</td><td>{e(w)}</td>'
                     f'<td class="nichts">{e(n)}</td></tr>')
    t += ["</tbody>", "</table>", f"<p>{e(SCHREIBWEISE)}</p>", f"<p>{e(LEER)}</p>",
          f"<h2>{e(AUSFUEHREN_TITEL)}</h2>", '<table class="ausfuehren">', "<tbody>"]
    for name, text in AUSFUEHREN:
        t.append(f'<tr><th scope="row">{e(name)}</th><td>{e(text)}</td></tr>')
    t += ["</tbody>", "</table>", f"<h2>{e(MARKIERUNGEN_TITEL)}</h2>", "<ul>"]
    t += [f"<li>{e(text)}</li>" for text in MARKIERUNGEN]
    # On the printed sheet the keys share one paragraph with their short names: the page
    # has no room for more.
    tasten = " · ".join(f"<b>{e(name)}</b> {e(text)}" for name, text in TASTEN_KURZ)
    t += ["</ul>", f"<p><b>{e(TASTEN_TITEL)}:</b> {tasten}</p>", "</body>", "</html>"]
    return "\n".join(t) + "\n"


def main():
    hier = Path(__file__).resolve().parent
    if len(sys.argv) == 3 and sys.argv[1] == "--ziel":
        ziel = Path(sys.argv[2])
    elif len(sys.argv) == 1:
        ziel = hier
    else:
        sys.exit(__doc__)
    befehle = befehle_lesen(hier / "befehle.tsv")
    hilfe = hilfe_einsetzen((hier / "befehlserklaerung.txt").read_text(encoding="utf-8"),
                            seite_text(befehle))
    ziel.mkdir(parents=True, exist_ok=True)
    for name, inhalt in (("befehlserklaerung.txt", hilfe),
                         ("befehlsuebersicht.html", blatt_html(befehle))):
        with open(ziel / name, "w", encoding="utf-8", newline="\n") as datei:
            datei.write(inhalt)


if __name__ == "__main__":
    main()
