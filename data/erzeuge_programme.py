#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Erzeugt die Beispielprogramme (*.zkp) in diesem Ordner.

Die Programmtexte stehen unten in PROGRAMME. Damit die Zeilennummern der Sprünge nicht
von Hand gezählt werden müssen, gibt es zwei Schreibhilfen, die nur dieses Skript kennt:

    @name befehl k    die Zeile bekommt die Marke "name" (die Marke wird entfernt)
    {name}            wird durch die Zeilennummer der Marke ersetzt (auch in Kommentaren)

Jede Programmdatei ist ein schlichtes RTF-Dokument: ein Absatz je Programmzeile, Umlaute
als \\'hh in Windows-1252.

Aufruf:
    python3 erzeuge_programme.py             schreibt die .zkp-Dateien nach Programme/
    python3 erzeuge_programme.py --ziel DIR  schreibt die .zkp-Dateien nach DIR
    python3 erzeuge_programme.py --text DIR  schreibt dieselben Zeilen als UTF-8-Text (.txt)
                                             nach DIR (zum Ausprobieren)
"""

import re
import sys
from pathlib import Path

BEFEHLE = ("add cadd iadd sub csub isub mult cmult imult div cdiv idiv "
           "load cload iload store istore goto igoto jzero").split()

# Breite des Programmeditors: längere Kommentarzeilen würden dort umbrechen.
KOMMENTAR_BREITE = 36

PROGRAMME = {}

PROGRAMME["summe"] = r"""
// Summe 1 + 2 + ... + n
// Eingabe:  Zelle 1 = n (hier 10)
// Ergebnis: Zelle 2 = Summe
//           und Akku (n = 10: 55)
// Hilfe:    Zelle 3 = Zähler i

// n := 10
cload 10
store 1
// Summe := 0, i := n
cload 0
store 2
load 1
store 3
// solange i nicht 0 ist:
@schleife load 3
jzero {ende}
// Summe := Summe + i
add 2
store 2
// i := i - 1
load 3
csub 1
store 3
goto {schleife}
// Ergebnis in den Akku
@ende load 2
end
"""

PROGRAMME["multiplikation"] = r"""
// Multiplikation a * b durch
// wiederholtes Addieren
// Eingabe:  Zelle 1 = a (hier 6)
//           Zelle 2 = b (hier 7)
// Ergebnis: Zelle 3 = a * b
//           und Akku (6 * 7 = 42)
// Hilfe:    Zelle 4 = Zähler

// a := 6, b := 7
cload 6
store 1
cload 7
store 2
// Produkt := 0, Zähler := b
cload 0
store 3
load 2
store 4
// b-mal a addieren:
@schleife load 4
jzero {ende}
csub 1
store 4
load 3
add 1
store 3
goto {schleife}
// Ergebnis in den Akku
@ende load 3
end
"""

PROGRAMME["division_mit_rest"] = r"""
// Division mit Rest durch
// wiederholtes Abziehen
// Eingabe:  Zelle 1 = a (hier 47)
//           Zelle 2 = b (hier 5),
//           b größer als 0
// Ergebnis: Zelle 3 = a div b = 9
//           Zelle 4 = Rest = 2
//           Akku = a div b = 9

// a := 47, b := 5
cload 47
store 1
cload 5
store 2
// Quotient := 0, Rest := a
cload 0
store 3
load 1
store 4
// Ist Rest >= b? Dann ergibt
// b - Rest die 0, denn sub
// rechnet nie unter 0.
@pruefen load 2
sub 4
jzero {abziehen}
goto {ende}
// Rest := Rest - b
@abziehen load 4
sub 2
store 4
// Quotient := Quotient + 1
load 3
cadd 1
store 3
goto {pruefen}
// Ergebnis in den Akku
@ende load 3
end
"""

PROGRAMME["fakultaet"] = r"""
// Fakultät n! = 1 * 2 * ... * n
// Eingabe:  Zelle 1 = n (hier 5)
// Ergebnis: Zelle 2 = n!
//           und Akku (5! = 120)
// Hilfe:    Zelle 3 = Zähler i
// Ab n = 13 läuft die Zahl über
// (mehr als 2147483647).

// n := 5
cload 5
store 1
// Produkt := 1, i := n
cload 1
store 2
load 1
store 3
// solange i nicht 0 ist:
@schleife load 3
jzero {ende}
// Produkt := i * Produkt
mult 2
store 2
// i := i - 1
load 3
csub 1
store 3
goto {schleife}
// Ergebnis in den Akku
@ende load 2
end
"""

PROGRAMME["ggt"] = r"""
// Größter gemeinsamer Teiler
// (Euklid mit Subtraktion)
// Eingabe:  Zelle 1 = a (hier 84)
//           Zelle 2 = b (hier 36),
//           beide größer als 0
// Ergebnis: Zellen 1 und 2 = ggT
//           und Akku (hier 12)
// Solange a und b verschieden
// sind, wird die kleinere Zahl
// von der größeren abgezogen.

// a := 84, b := 36
cload 84
store 1
cload 36
store 2
// a - b ist 0, wenn a <= b
@schleife load 1
sub 2
jzero {kleiner}
// a > b: a := a - b
store 1
goto {schleife}
// b - a ist 0, wenn a = b
@kleiner load 2
sub 1
jzero {ende}
// a < b: b := b - a
store 2
goto {schleife}
// Ergebnis in den Akku
@ende load 1
end
"""

PROGRAMME["maximum"] = r"""
// Größte von sechs Zahlen
// Eingabe:  Zellen 1 bis 6 =
//           23 7 58 15 42 31
// Ergebnis: Zelle 10 = Maximum
//           und Akku (hier 58)
// Hilfe:    Zelle 11 = Nummer i
//           der nächsten Zelle
//           Zelle 12 = Zähler
// iload 11 und isub 11 lesen die
// Zelle, deren Nummer in Zelle 11
// steht (indirekt).

// die sechs Zahlen
cload 23
store 1
cload 7
store 2
cload 58
store 3
cload 15
store 4
cload 42
store 5
cload 31
store 6
// Maximum := Zelle 1
load 1
store 10
// i := 2, noch 5 Zellen
cload 2
store 11
cload 5
store 12
@schleife load 12
jzero {ende}
// Maximum - C[i] ist 0, wenn
// C[i] mindestens so groß ist
load 10
isub 11
jzero {neu}
goto {weiter}
// neues Maximum := C[i]
@neu iload 11
store 10
// i := i + 1, Zähler - 1
@weiter load 11
cadd 1
store 11
load 12
csub 1
store 12
goto {schleife}
// Ergebnis in den Akku
@ende load 10
end
"""

PROGRAMME["fibonacci"] = r"""
// Fibonacci-Zahlen 1 1 2 3 5 8 ..
// Eingabe:  Zelle 1 = Anzahl n
//           (hier 12, höchstens 45)
// Ergebnis: Zellen 11 bis 22 =
//           1 1 2 3 5 8 13 21 34
//           55 89 144
// Hilfe:    Zellen 2 und 3 = zwei
//           Nachbarzahlen a und b
//           Zelle 4 = Zielzelle
//           Zelle 5 = Zähler
//           Zelle 6 = a + b
// istore 4 schreibt in die Zelle,
// deren Nummer in Zelle 4 steht.

// n := 12
cload 12
store 1
// a := 1, b := 1
cload 1
store 2
store 3
// Ziel := 11, Zähler := n
cload 11
store 4
load 1
store 5
// solange der Zähler nicht 0 ist:
@schleife load 5
jzero {ende}
// a in die Zielzelle schreiben
load 2
istore 4
// a := b, b := a + b
add 3
store 6
load 3
store 2
load 6
store 3
// Ziel + 1, Zähler - 1
load 4
cadd 1
store 4
load 5
csub 1
store 5
goto {schleife}
@ende end
"""

PROGRAMME["bubblesort"] = r"""
// Sortieren (Bubblesort) mit
// indirekter Adressierung
// Eingabe:  Zellen 1 bis 5 =
//           31 7 19 3 12
//           Zelle 10 = Anzahl n (5)
// Ergebnis: Zellen 1 bis 5
//           aufsteigend sortiert:
//           3 7 12 19 31
// Hilfe:    Zelle 11 = Durchläufe
//           Zelle 12 = Vergleiche
//           Zellen 13, 14 = p, q:
//           Nummern zweier
//           Nachbarzellen
//           Zelle 15 = zum Tauschen

// die fünf Zahlen und n
cload 31
store 1
cload 7
store 2
cload 19
store 3
cload 3
store 4
cload 12
store 5
cload 5
store 10
// n - 1 Durchläufe
load 10
csub 1
store 11
@durchlauf load 11
jzero {ende}
csub 1
store 11
// p := 1, q := 2
cload 1
store 13
cload 2
store 14
// n - 1 Vergleiche je Durchlauf
load 10
csub 1
store 12
@vergleich load 12
jzero {durchlauf}
csub 1
store 12
// C[p] - C[q] ist 0, wenn die
// zwei schon richtig stehen
iload 13
isub 14
jzero {weiter}
// sonst C[p] und C[q] tauschen
iload 13
store 15
iload 14
istore 13
load 15
istore 14
// p und q eine Zelle weiter
@weiter load 13
cadd 1
store 13
load 14
cadd 1
store 14
goto {vergleich}
@ende end
"""

PROGRAMME["istore_fehler"] = r"""
// Der istore-Fehler
// istore k schreibt den Akku in
// die Zelle, deren Nummer in
// Zelle k steht. Ist Zelle k leer
// oder steht dort 0 oder weniger,
// bricht das Programm mit einer
// Fehlermeldung ab.
// Erwartet: Zelle 20 = 77, dann
// Abbruch in Zeile {fehler}:
// "In Speicherzelle 5 ist kein
// Wert gespeichert."
// Zeile {danach} wird nie erreicht,
// Zelle 30 bleibt leer.

// richtig: Zelle 4 zeigt auf 20
cload 20
store 4
cload 77
istore 4
// falsch: Zelle 5 wurde nie
// gesetzt, sie ist leer
cload 88
@fehler istore 5
@danach cload 99
store 30
end
"""

PROGRAMME["summe_eingabe"] = r"""
// Summe 1 + 2 + ... + n
// Eingabe:  Zelle 1 = n
//   (vor dem Lauf: Rechtsklick in
//   den Datenspeicher, "Eingaben
//   ...", etwa 1=10)
// Ergebnis: Zelle 2 = Summe
//           und Akku (n = 10: 55)
// Hilfe:    Zelle 3 = Zähler i

// Summe := 0, i := n
cload 0
store 2
load 1
store 3
// solange i nicht 0 ist:
@schleife load 3
jzero {ende}
// Summe := Summe + i
add 2
store 2
// i := i - 1
load 3
csub 1
store 3
goto {schleife}
// Ergebnis in den Akku
@ende load 2
end
"""

PROGRAMME["groessere_zahl"] = r"""
// Größere von zwei Zahlen
// Eingabe:  Zelle 1 = a
//           Zelle 2 = b
//   (beide 0 oder größer, vor dem
//   Lauf gesetzt: "Eingaben ...",
//   etwa 1=7 2=12)
// Ergebnis: Zelle 3 = die größere
//           und Akku
// Hilfe:    Zellen 4 und 5 zählen
//           a und b herunter

load 1
store 4
load 2
store 5
// wer zuerst 0 ist, ist kleiner
@schleife load 4
jzero {b}
load 5
jzero {a}
load 4
csub 1
store 4
load 5
csub 1
store 5
goto {schleife}
// a ist zuerst 0: b ist größer
@b load 2
store 3
goto {ende}
// b ist zuerst 0: a ist größer
@a load 1
store 3
@ende load 3
end
"""

def zeilen_aufloesen(name, text):
    """Entfernt die Marken, ersetzt {name} durch Zeilennummern und prüft jede Zeile."""
    roh = text.strip("\n").split("\n")
    marken = {}
    zeilen = []
    for nummer, zeile in enumerate(roh, 1):
        treffer = re.match(r"@(\w+) (.*)$", zeile)
        if treffer:
            if treffer.group(1) in marken:
                sys.exit(f"{name}: Marke {treffer.group(1)} doppelt")
            marken[treffer.group(1)] = nummer
            zeile = treffer.group(2)
        zeilen.append(zeile)

    def ersetzen(treffer):
        if treffer.group(1) not in marken:
            sys.exit(f"{name}: unbekannte Marke {treffer.group(1)}")
        return str(marken[treffer.group(1)])

    zeilen = [re.sub(r"\{(\w+)\}", ersetzen, z) for z in zeilen]
    befehl = re.compile(r"(%s) +[+-]?[0-9]+" % "|".join(BEFEHLE))
    for nummer, zeile in enumerate(zeilen, 1):
        if zeile.startswith("// "):
            if len(zeile) > KOMMENTAR_BREITE:
                sys.exit(f"{name}, Zeile {nummer}: Kommentar zu lang: {zeile}")
        elif zeile not in ("", "end") and not befehl.fullmatch(zeile):
            sys.exit(f"{name}, Zeile {nummer}: keine gültige Programmzeile: {zeile!r}")
    if zeilen[-1] != "end":
        sys.exit(f"{name}: die letzte Zeile muss end sein")
    return zeilen


def rtf(zeilen):
    kopf = r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fmodern\fprq1 Courier New;}}\uc1\pard\f0 "
    teile = []
    for zeile in zeilen:
        text = ""
        for zeichen in zeile:
            if zeichen in "\\{}":
                text += "\\" + zeichen
            elif ord(zeichen) < 128:
                text += zeichen
            else:
                text += "\\'%02x" % zeichen.encode("cp1252")[0]
        teile.append(text + "\\par\n")
    return kopf + "".join(teile) + "}\n"


def main():
    hier = Path(__file__).resolve().parent
    if len(sys.argv) == 3 and sys.argv[1] == "--text":
        ziel, endung = Path(sys.argv[2]), ".txt"
    elif len(sys.argv) == 3 and sys.argv[1] == "--ziel":
        ziel, endung = Path(sys.argv[2]), ".zkp"
    elif len(sys.argv) == 1:
        ziel, endung = hier / "Programme", ".zkp"
    else:
        sys.exit(__doc__)
    ziel.mkdir(parents=True, exist_ok=True)
    for name, text in PROGRAMME.items():
        zeilen = zeilen_aufloesen(name, text)
        inhalt = rtf(zeilen) if endung == ".zkp" else "".join(z + "\n" for z in zeilen)
        with open(ziel / (name + endung), "w", encoding="ascii" if endung == ".zkp" else "utf-8",
                  newline="\n") as datei:
            datei.write(inhalt)


if __name__ == "__main__":
    main()
