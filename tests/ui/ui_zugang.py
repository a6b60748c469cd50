#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window as a screen reader sees it: the program runs under Xvfb with a D-Bus
session and the AT-SPI bus of its own, and the checks read the accessibility tree over AT-SPI
as Orca would.

    ui_zugang.py PROGRAMM DATENORDNER

Exit status 0: all checks passed; 1: a check failed; 77: skipped, since Xvfb, D-Bus, the
AT-SPI bus or its Python bindings are missing (scripts/pakete.sh installs them).

A check is a function taking the running window (TFenster) and listed in PRUEFUNGEN; it fails
by raising Fehler (see pruefen and gleich). The helpers: TFenster.finden/alle for accessible
objects by role, name and condition (TFenster.objekt: one that must exist), TFenster.text for
what a label or field says, TFenster.druecken for a button's action, TFenster.taste for keys
through the X server, TFenster.titel/titel_abwarten for the window's caption, and THoerer for
waiting on AT-SPI events.
"""

import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

UEBERSPRUNGEN = 77
# The processes started, "PID name" a line, in the working folder.
PROZESSLISTE = "prozesse"


def _mit_atspi():
    """Debian's bindings belong to Debian's Python; another python3 first in PATH has none."""
    if importlib.util.find_spec("pyatspi") is None and os.path.exists("/usr/bin/python3") \
            and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)


_mit_atspi()


class Fehler(Exception):
    """A check that did not hold."""


def pruefen(bedingung, meldung):
    if not bedingung:
        raise Fehler(meldung)


def gleich(ist, soll, was):
    if ist != soll:
        raise Fehler(f"{was}: {ist!r} statt {soll!r}")


def warten(bedingung, sekunden, was, pumpen=None):
    """Polls until bedingung() is true; raises Fehler after the time. pumpen runs meanwhile
    (the AT-SPI event loop), so that events reach their listeners."""
    frist = time.monotonic() + sekunden
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > frist:
            raise Fehler(f"nach {sekunden} s nicht eingetreten: {was}")
        if pumpen:
            pumpen(0.05)
        else:
            time.sleep(0.05)


# --- The surroundings: X server, window manager, D-Bus session, AT-SPI bus ----------------

class TUmgebung:
    """Starts the services the window needs and stops every process it started, in reverse
    order, however the test ends."""

    def __init__(self, ordner):
        self.ordner = ordner
        self.prozesse = []
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.env["HOME"] = self.ordner
        self.env["XDG_RUNTIME_DIR"] = self.ordner
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.ordner, ".config")
        self.env["GSETTINGS_BACKEND"] = "memory"

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for p in reversed(self.prozesse):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    def starten(self, befehl, ausgabe, **kwargs):
        log = open(os.path.join(self.ordner, ausgabe), "wb")
        p = subprocess.Popen(befehl, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                             stderr=subprocess.STDOUT, **kwargs)
        self.prozesse.append(p)
        # For the parent process, which stops what is left should this one die.
        with open(os.path.join(self.ordner, PROZESSLISTE), "a") as liste:
            liste.write(f"{p.pid} {os.path.basename(befehl[0])}\n")
        return p

    def protokoll(self, ausgabe):
        try:
            with open(os.path.join(self.ordner, ausgabe), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def _zeile_lesen(self, befehl, ausgabe):
        """Starts a service that writes where it listens to a pipe, and reads that line."""
        lesen, schreiben = os.pipe()
        befehl = [a.replace("{fd}", str(schreiben)) for a in befehl]
        p = self.starten(befehl, ausgabe, pass_fds=(schreiben,))
        os.close(schreiben)
        zeile = b""
        frist = time.monotonic() + 10
        while not zeile.endswith(b"\n") and time.monotonic() < frist and p.poll() is None:
            bereit, _, _ = select.select([lesen], [], [], 0.2)
            if bereit:
                stueck = os.read(lesen, 256)
                if not stueck:
                    break
                zeile += stueck
        os.close(lesen)
        if not zeile.strip():
            raise Fehler(f"{befehl[0]} startet nicht: {self.protokoll(ausgabe)}")
        return zeile.decode().strip()

    def x_starten(self):
        nummer = self._zeile_lesen(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24",
                                    "-nolisten", "tcp", "-noreset"], "xvfb.txt")
        self.env["DISPLAY"] = ":" + nummer
        # A window manager gives the window the keyboard focus that xdotool's keys need.
        if shutil.which("openbox"):
            self.starten(["openbox", "--sm-disable"], "openbox.txt")

    def dbus_starten(self):
        # A session bus of its own that activates nothing: every service here is started and
        # stopped by this script.
        konfiguration = os.path.join(self.ordner, "sitzung.conf")
        with open(konfiguration, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={self.ordner}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._zeile_lesen(
            ["dbus-daemon", "--nofork", f"--config-file={konfiguration}",
             "--print-address={fd}"], "dbus.txt")

    def atspi_starten(self):
        starter = self.starter()
        self.starten([starter, "--launch-immediately"], "atspi.txt")
        # The bus is up once the launcher answers with its address.
        def adresse():
            antwort = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            return antwort.stdout.strip() if antwort.returncode == 0 else None
        # Only for this script: Qt 6.4 given the address so stays off (its bridge misses the
        # signal that it is on); it asks the session bus, as on a desktop.
        self.atspi_adresse = warten(
            adresse, 10, "der AT-SPI-Bus meldet sich: " + self.protokoll("atspi.txt"))

    @staticmethod
    def starter():
        for pfad in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
            if os.access(pfad, os.X_OK):
                return pfad
        return None


def fehlt():
    """What the test needs and this machine lacks."""
    fehlend = [w for w in ("Xvfb", "dbus-daemon", "dbus-send", "xdotool") if not shutil.which(w)]
    if not TUmgebung.starter():
        fehlend.append("at-spi-bus-launcher")
    if importlib.util.find_spec("pyatspi") is None:
        fehlend.append("pyatspi")
    return fehlend


# --- The window as AT-SPI shows it -----------------------------------------------------------

def programmdatei(pfad, zeilen):
    """Writes a program file as the window saves it: RTF, one paragraph a line."""
    text = "\\par\n".join(zeilen) + "\\par\n"
    with open(pfad, "w", encoding="cp1252") as f:
        f.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1 Courier New;}}"
                "\\uc1\\pard\\f0 " + text + "}\n")


class THoerer:
    """Notes AT-SPI events of the given types ("object:state-changed:focused", "focus:", …)
    while it lives; warten_auf waits for one that matches."""

    def __init__(self, fenster, *arten):
        self.fenster = fenster
        self.arten = arten
        self.ereignisse = []

    def _notieren(self, ereignis):
        # The source is asked now: its object may be gone later.
        try:
            name, rolle = ereignis.source.name, ereignis.source.getRole()
        except Exception:  # noqa: BLE001 - a vanished object
            name, rolle = None, None
        self.ereignisse.append((ereignis.type, ereignis.detail1, name, rolle))

    def __enter__(self):
        for art in self.arten:
            self.fenster.pyatspi.Registry.registerEventListener(self._notieren, art)
        return self

    def __exit__(self, *_):
        for art in self.arten:
            self.fenster.pyatspi.Registry.deregisterEventListener(self._notieren, art)

    def warten_auf(self, passt, sekunden=5, was="ein Ereignis"):
        """The first event (type, detail1, name of the source, role of the source) for which
        passt(...) is true."""
        def gefunden():
            return next((e for e in self.ereignisse if passt(*e)), None)
        try:
            return warten(gefunden, sekunden, was, self.fenster.pumpen)
        except Fehler:
            raise Fehler(f"nach {sekunden} s nicht eingetreten: {was}; gehört: "
                         f"{self.ereignisse[-10:]}") from None


class TFenster:
    """The running program and its accessible objects."""

    def __init__(self, umgebung, programm, daten, datei):
        # pyatspi connects to the bus when imported: the environment's, not the caller's.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = umgebung.env[name]
        os.environ["AT_SPI_BUS_ADDRESS"] = umgebung.atspi_adresse
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.glib = GLib
        self.umgebung = umgebung
        umgebung.env["QT_QPA_PLATFORM"] = "xcb"
        # As when a screen reader runs: Qt's AT-SPI bridge on from the start.
        umgebung.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.prozess = umgebung.starten([programm, datei], "programm.txt", cwd=daten)
        self.app = warten(self._anwendung, 20, "das Programm erscheint im AT-SPI-Baum",
                          self.pumpen)
        self.rahmen = warten(lambda: self.finden(self.pyatspi.ROLE_FRAME, wurzel=self.app), 10,
                             "das Hauptfenster erscheint", self.pumpen)

    def pumpen(self, sekunden):
        """Lets AT-SPI deliver events for this long."""
        ende = time.monotonic() + sekunden
        kontext = self.glib.MainContext.default()
        while time.monotonic() < ende:
            if not kontext.iteration(False):
                time.sleep(0.01)

    def _anwendung(self):
        if self.prozess.poll() is not None:
            raise Fehler("das Programm endete: " + self.umgebung.protokoll("programm.txt"))
        desktop = self.pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.prozess.pid:
                return app
        return None

    def alle(self, rolle=None, name=None, bedingung=None, wurzel=None):
        """The accessible objects below wurzel (the application) with this role, name and
        condition, in tree order. The cells of a table are not walked: a trace has billions."""
        treffer = []
        offen = [wurzel or self.app]
        while offen:
            objekt = offen.pop(0)
            if objekt is None:
                continue
            objekt.clearCache()
            if (rolle is None or objekt.getRole() == rolle) and \
                    (name is None or objekt.name == name) and \
                    (bedingung is None or bedingung(objekt)):
                treffer.append(objekt)
            if objekt.getState().contains(self.pyatspi.STATE_MANAGES_DESCENDANTS):
                continue
            offen.extend(objekt.getChildAtIndex(i) for i in range(objekt.childCount))
        return treffer

    def finden(self, rolle=None, name=None, bedingung=None, wurzel=None):
        """The first of alle(…), or None."""
        treffer = self.alle(rolle, name, bedingung, wurzel)
        return treffer[0] if treffer else None

    def objekt(self, rolle, name):
        """Like finden, but a check fails when there is none."""
        gefunden = self.finden(rolle, name)
        pruefen(gefunden is not None, f"kein Objekt mit Rolle {rolle} und Namen {name!r}")
        return gefunden

    def druecken(self, name):
        """Presses a button by its accessible name through its AT-SPI action."""
        knopf = self.objekt(self.pyatspi.ROLE_PUSH_BUTTON, name)
        aktion = knopf.queryAction()
        namen = [aktion.getName(i) for i in range(aktion.nActions)]
        pruefen(namen, f"„{name}“ hat keine Aktion")
        aktion.doAction(namen.index("Press") if "Press" in namen else 0)

    def taste(self, *tasten):
        """Keys (xdotool's names: F8, ctrl+s, Down, …) pressed one after the other in the
        window, through the X server."""
        subprocess.run(["xdotool", "windowactivate", "--sync", self.x_fenster(), "key",
                        "--clearmodifiers", *tasten], env=self.umgebung.env, check=True,
                       timeout=10, stdout=subprocess.DEVNULL)

    def x_fenster(self):
        """The X window of the main window, as xdotool names it."""
        def suchen():
            antwort = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.prozess.pid),
                 "--name", "^Zifferkiste"], env=self.umgebung.env, stdout=subprocess.PIPE,
                stderr=subprocess.DEVNULL, text=True, timeout=10)
            return antwort.stdout.split()[0] if antwort.stdout.split() else None
        return warten(suchen, 10, "das X-Fenster des Programms")

    @staticmethod
    def text(objekt):
        """What AT-SPI's text interface of an object says (a field, the editor); its name
        where it has none (Qt's labels)."""
        objekt.clearCache()
        try:
            return objekt.queryText().getText(0, -1)
        except NotImplementedError:
            return objekt.name

    def titel(self):
        """The main window's caption as AT-SPI reports it now."""
        self.rahmen.clearCache()
        return self.rahmen.name

    def titel_abwarten(self, soll, sekunden=10):
        try:
            warten(lambda: self.titel() == soll, sekunden, f"Titel {soll!r}", self.pumpen)
        except Fehler:
            raise Fehler(f"Titel {self.titel()!r} statt {soll!r} nach {sekunden} s") from None


def status(text):
    """The caption while the machine is in that state."""
    return f"Zifferkiste  -- {text} --"


# --- The checks ------------------------------------------------------------------------------

# Three stores, in cells 1, 3 and 2: rows {5}, {5, _, 7}, {5, 9, 7}.
PROGRAMM = ["cload 5", "store 1", "cload 7", "store 3", "cload 9", "store 2", "end"]


def pruefe_lauf(f):
    """Transfer and run by the tool buttons' actions."""
    f.druecken("Programm übergeben")
    f.titel_abwarten(status("bereit"))
    f.druecken("Programm vollständig ausführen")
    f.titel_abwarten(status("fertig"))


def pruefe_gitter(f):
    """The trace grid is a table: its size, cells, column headers and row origins."""
    pyatspi = f.pyatspi
    gitter = f.objekt(pyatspi.ROLE_TABLE, "Datenspeicher")
    tabelle = gitter.queryTable()
    gleich(tabelle.nRows, 3, "Zeilen")
    gleich(tabelle.nColumns, 999, "Spalten")
    for zeile, spalte, text in ((0, 0, "5"), (0, 2, ""), (1, 2, "7"), (2, 1, "9"), (2, 998, "")):
        zelle = tabelle.getAccessibleAt(zeile, spalte)
        pruefen(zelle is not None, f"keine Zelle {zeile},{spalte}")
        gleich(zelle.getRole(), pyatspi.ROLE_TABLE_CELL, f"Rolle der Zelle {zeile},{spalte}")
        gleich(zelle.name, text, f"Text der Zelle {zeile},{spalte}")
    for spalte, text in ((0, "C[1]"), (1, "C[2]"), (998, "C[999]")):
        kopf = tabelle.getColumnHeader(spalte)
        pruefen(kopf is not None, f"kein Kopf über Spalte {spalte}")
        gleich(kopf.name, text, f"Kopf der Spalte {spalte}")
        gleich(kopf.getRole(), pyatspi.ROLE_TABLE_COLUMN_HEADER, f"Rolle des Kopfs {spalte}")
        gleich(tabelle.getColumnDescription(spalte), text, f"Beschreibung der Spalte {spalte}")
    for zeile, herkunft in ((0, "Zeile 2: store 1 – Schritt 2"), (1, "Zeile 4: store 3 – Schritt 4"),
                            (2, "Zeile 6: store 2 – Schritt 6")):
        gleich(tabelle.getRowDescription(zeile), herkunft, f"Herkunft der Zeile {zeile}")
    # The cell's place among the table's children, as Orca finds it.
    index = tabelle.getIndexAt(1, 2)
    gleich((tabelle.getRowAtIndex(index), tabelle.getColumnAtIndex(index)), (1, 2),
           "Zeile und Spalte des Kindes an getIndexAt(1, 2)")
    gleich(gitter.getChildAtIndex(index).name, "7", "Kind an getIndexAt(1, 2)")


def pruefe_fokus(f):
    """The keys move the current cell, and a screen reader hears which cell has it."""
    pyatspi = f.pyatspi
    gitter = f.objekt(pyatspi.ROLE_TABLE, "Datenspeicher")
    tabelle = gitter.queryTable()
    gitter.queryComponent().grabFocus()
    with THoerer(f, "object:state-changed:focused") as hoerer:
        # From the first cell (5) down twice and right once: row 2, column 1 (9).
        f.taste("Down", "Down", "Right")
        hoerer.warten_auf(lambda typ, an, name, rolle: an == 1 and name == "9" and
                          rolle == pyatspi.ROLE_TABLE_CELL, was="Fokus auf der Zelle mit 9")
    zelle = tabelle.getAccessibleAt(2, 1)
    pruefen(zelle.getState().contains(pyatspi.STATE_FOCUSED), "Zelle 2,1 hat den Fokus nicht")
    pruefen(not tabelle.getAccessibleAt(0, 0).getState().contains(pyatspi.STATE_FOCUSED),
            "Zelle 0,0 hat den Fokus noch")


def beschreibung(objekt):
    objekt.clearCache()
    return objekt.description


def pruefe_tasten(f):
    """Each run key changes the caption as its button would; after a step by F8 the focused
    editor says what the line did, and the instruction display tells its text."""
    pyatspi = f.pyatspi
    editor = f.objekt(pyatspi.ROLE_TEXT, "Programmeditor")
    editor.queryComponent().grabFocus()
    befehl = f.objekt(pyatspi.ROLE_LABEL, "Befehl")
    with THoerer(f, "object:property-change:accessible-description") as hoerer:
        f.taste("F3")
        f.titel_abwarten(status("bereit"))
        f.taste("F8")
        f.titel_abwarten(status("arbeitet"))
        hoerer.warten_auf(lambda typ, an, name, rolle: rolle == pyatspi.ROLE_TEXT and
                          beschreibung(editor).startswith("Zeile 1: cload 5, Akku 5"),
                          was="die Ansage des Schritts am Editor")
        warten(lambda: beschreibung(befehl) == "Zeile: 1   cload  5", 5,
               "die Befehlsanzeige nennt ihren Text", f.pumpen)
        # A step back and the same step again: each is heard.
        f.taste("F7")
        f.titel_abwarten(status("bereit"))
        zahl = len(hoerer.ereignisse)
        f.taste("F8")
        hoerer.warten_auf(lambda *e: len(hoerer.ereignisse) > zahl, was="die zweite Ansage")
        f.taste("F5")
        f.titel_abwarten(status("fertig"))
        hoerer.warten_auf(lambda *_: beschreibung(editor).startswith("Fertig nach 6 Schritten, Akku 9"),
                          was="die Ansage am Ende des Laufs")
        f.taste("F9")
        hoerer.warten_auf(lambda *_: beschreibung(editor).startswith("Haltepunkt gesetzt, Zeile "),
                          was="die Ansage des Haltepunkts")
        f.taste("F9")
        f.taste("F3")
        f.titel_abwarten(status("bereit"))
        # Abbrechen with no run: nothing, as its button.
        f.taste("shift+F5")
        f.pumpen(0.3)
        gleich(f.titel(), status("bereit"), "Titel nach Umschalt+F5 ohne Lauf")


PRUEFUNGEN = [pruefe_lauf, pruefe_gitter, pruefe_fokus, pruefe_tasten]


def pruefungen(programm, daten, ordner):
    """Starts the surroundings and the window and runs every check; returns the exit status."""
    # A hang fails the test instead of waiting for ctest's timeout; the services still stop.
    def abgelaufen(*_):
        raise Fehler("Zeit abgelaufen")
    signal.signal(signal.SIGALRM, abgelaufen)
    signal.alarm(60)
    anfang = time.monotonic()
    fehler = 0
    with TUmgebung(ordner) as umgebung:
        try:
            umgebung.x_starten()
            umgebung.dbus_starten()
            umgebung.atspi_starten()
            datei = os.path.join(umgebung.ordner, "drei_stores.zkp")
            programmdatei(datei, PROGRAMM)
            fenster = TFenster(umgebung, programm, daten, datei)
            print(f"Fenster im AT-SPI-Baum nach {time.monotonic() - anfang:.1f} s")
        except Fehler as f:
            print(f"FEHLER beim Start: {f}", file=sys.stderr)
            return 1
        for pruefung in PRUEFUNGEN:
            try:
                pruefung(fenster)
                print(f"ok: {pruefung.__name__}")
            except Fehler as f:
                print(f"FEHLER in {pruefung.__name__}: {f}", file=sys.stderr)
                fehler += 1
            except Exception:  # noqa: BLE001 - a broken check fails, the others still run
                print(f"FEHLER in {pruefung.__name__}:\n{traceback.format_exc()}",
                      file=sys.stderr)
                fehler += 1
        signal.alarm(0)
    print(f"Prüfungen: {len(PRUEFUNGEN) - fehler} bestanden, {fehler} fehlgeschlagen "
          f"({time.monotonic() - anfang:.1f} s)")
    return 1 if fehler else 0


def uebrige_beenden(ordner):
    """Stops the processes the checks started and left running, by their IDs."""
    try:
        with open(os.path.join(ordner, PROZESSLISTE)) as liste:
            eintraege = [zeile.split() for zeile in liste if zeile.strip()]
    except OSError:
        return
    for pid, name in reversed(eintraege):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                # The same process, not one that got its ID since (comm is cut to 15 bytes).
                if not name.startswith(comm.read().strip()):
                    continue
            os.kill(int(pid), signal.SIGKILL)
            print(f"beendet: {name} ({pid})", file=sys.stderr)
        except (OSError, ValueError):
            pass


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    programm, daten = (os.path.abspath(a) for a in sys.argv[1:])
    if "ZK_ZUGANG_ORDNER" in os.environ:
        return pruefungen(programm, daten, os.environ["ZK_ZUGANG_ORDNER"])
    fehlend = fehlt()
    if fehlend:
        print("übersprungen: es fehlt " + ", ".join(fehlend) + " (scripts/pakete.sh)")
        return UEBERSPRUNGEN
    # The checks run in a child process: should the AT-SPI library end it hard, this one
    # still stops the X server, the buses and the window.
    ordner = tempfile.mkdtemp(prefix="zk-zugang-")
    try:
        kind = subprocess.Popen([sys.executable, os.path.abspath(__file__), programm, daten],
                                env={**os.environ, "ZK_ZUGANG_ORDNER": ordner})
        try:
            status = kind.wait(90)
        except subprocess.TimeoutExpired:
            kind.kill()
            kind.wait()
            print("FEHLER: Zeit abgelaufen", file=sys.stderr)
            status = 1
    finally:
        uebrige_beenden(ordner)
        shutil.rmtree(ordner, ignore_errors=True)
    if status < 0:
        print(f"FEHLER: die Prüfungen endeten durch Signal {-status}", file=sys.stderr)
        return 1
    return status


if __name__ == "__main__":
    sys.exit(main())
