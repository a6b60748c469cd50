#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The projector action of the menu entry under a real X server (Xvfb) and window manager
# (openbox) at the screen sizes of common projectors: the window with its frame lies whole on
# the available area and is as large as fits. A factor the user gives is kept, and a window
# too large for the screen keeps its title bar on it. Without a display the program ends as
# it does without --beamer.
#   ui_beamer.sh DESKTOPDATEI PROGRAMM DATENORDNER [BILDERORDNER]
# With BILDERORDNER a picture of the screen of each case is saved there (needs ImageMagick).
# Exit status 77: skipped, since Xvfb, openbox or xdotool is missing.
set -uo pipefail

desktop=$(readlink -f "$1")
programm=$(readlink -f "$2")
daten=$(readlink -f "$3")
bilder=${4:-}

arbeit=$(mktemp -d)
prozesse=()
aufraeumen() {
    local p
    for p in "${prozesse[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT
ulimit -c 0
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}

# The action's command line, with `zifferkiste` a starter that, like the installed one, runs
# the window program in the folder of its data.
# The file's field code (%f) stands for no file here.
befehl=$(sed -n '/^\[Desktop Action Beamer\]/,/^\[/s/^Exec=//p' "$desktop" | sed 's/ %[fFuU]//g')
[ -n "$befehl" ] || { echo "FEHLER: keine Beamer-Aktion in $desktop" >&2; exit 1; }
echo "Beamer-Aktion: $befehl"
# A factor fixed when building (ZK_BEAMER_FAKTOR) is kept like the user's own.
fest=$(sed -n 's/.*QT_SCALE_FACTOR=\([0-9.]*\).*/\1/p' <<< "$befehl")
mkdir "$arbeit/bin"
printf '#!/bin/sh\ncd "%s" && exec "%s" "$@"\n' "$daten" "$programm" > "$arbeit/bin/zifferkiste"
chmod +x "$arbeit/bin/zifferkiste"

# --- Without a display: the probe fails quietly and the program ends as without --beamer.
ohne() {
    (cd "$daten" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb \
        timeout 30 "$programm" "$@")
}
ohne > /dev/null 2> "$arbeit/ohne.txt"
status_ohne=$?
ohne --beamer > /dev/null 2> "$arbeit/beamer.txt"
status_beamer=$?
echo "ohne Bildschirm: Status $status_ohne, mit --beamer $status_beamer"
[ "$status_ohne" -ne 0 ] || falsch "ohne Bildschirm lief das Fenster"
[ "$status_beamer" -eq "$status_ohne" ] ||
    falsch "ohne Bildschirm endet --beamer mit $status_beamer statt $status_ohne"
grep -q "Bildschirmgröße ließ sich nicht ermitteln" "$arbeit/beamer.txt" ||
    falsch "ohne Bildschirm fehlt der Hinweis von --beamer"
# Qt's message once, from the program itself, not again from the probe.
qt_meldungen() { grep -c "could not connect to display" "$1"; }
[ "$(qt_meldungen "$arbeit/beamer.txt")" -eq "$(qt_meldungen "$arbeit/ohne.txt")" ] ||
    falsch "ohne Bildschirm meldet --beamer Qts Fehler mehrfach"

for werkzeug in Xvfb openbox xdotool xwininfo xprop; do
    if ! command -v "$werkzeug" > /dev/null; then
        echo "übersprungen: $werkzeug fehlt (scripts/pakete.sh installiert es)"
        [ "$fehler" -eq 0 ] && exit 77
        exit 1
    fi
done

# openbox with a bar of `unten` pixels kept free at the bottom, as a task bar would.
openbox_rc() {
    cat > "$arbeit/rc.xml" << EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$1</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF
}

warte_auf() { # seconds, command...
    local frist=$(($(date +%s) + $1))
    shift
    until "$@" > /dev/null 2>&1; do
        [ "$(date +%s)" -lt "$frist" ] || return 1
        sleep 0.2
    done
}

# The numbers of a line "name = a, b, c, d" of xprop.
zahlen() { sed -n 's/^[^=]*= //p' | tr -d ',' | head -1; }

# One case: screen size, free bar at the bottom, expected width (empty: the largest that fits),
# the factor of the environment (empty: none).
fall() {
    local bildschirm=$1 unten=$2 faktor=$3
    local name=$bildschirm bild=$bildschirm
    [ "$unten" -gt 0 ] && name+=", Leiste $unten" && bild+="-leiste$unten"
    [ -n "$faktor" ] && name+=", QT_SCALE_FACTOR=$faktor" && bild+="-faktor$faktor"
    local breite=${bildschirm%x*} hoehe=${bildschirm#*x}
    local gilt=${fest:-$faktor}

    exec 3> "$arbeit/anzeige"
    Xvfb -displayfd 3 -screen 0 "${bildschirm}x24" -nolisten tcp -noreset \
        > "$arbeit/xvfb.txt" 2>&1 &
    local xvfb=$!
    prozesse+=("$xvfb")
    exec 3>&-
    if ! warte_auf 10 test -s "$arbeit/anzeige"; then
        falsch "$name: Xvfb startet nicht: $(cat "$arbeit/xvfb.txt")"
        kill "$xvfb"
        wait "$xvfb"
        return
    fi
    export DISPLAY=":$(head -1 "$arbeit/anzeige")"
    if ! warte_auf 10 xprop -root; then
        falsch "$name: Xvfb antwortet nicht: $(cat "$arbeit/xvfb.txt")"
        kill "$xvfb"
        wait "$xvfb"
        return
    fi

    openbox_rc "$unten"
    HOME=$arbeit openbox --config-file "$arbeit/rc.xml" > "$arbeit/openbox.txt" 2>&1 &
    local wm=$!
    prozesse+=("$wm")
    local soll_arbeit="0 0 $breite $((hoehe - unten))"
    if ! warte_auf 10 sh -c "xprop -root _NET_WORKAREA | grep -q '= ${soll_arbeit// /, }'"; then
        falsch "$name: openbox startet nicht: $(cat "$arbeit/openbox.txt")"
        kill "$wm" "$xvfb"
        wait "$wm" "$xvfb"
        return
    fi

    env -u QT_SCALE_FACTOR PATH="$arbeit/bin:$PATH" QT_QPA_PLATFORM=xcb \
        ${faktor:+QT_SCALE_FACTOR=$faktor} sh -c "$befehl" > "$arbeit/programm.txt" 2>&1 &
    local zk=$!
    prozesse+=("$zk")

    local fenster="" frist=$(($(date +%s) + 20))
    while [ -z "$fenster" ] && kill -0 "$zk" 2>/dev/null && [ "$(date +%s)" -lt "$frist" ]; do
        sleep 0.2
        fenster=$(xdotool search --onlyvisible --class Zifferkiste | head -1)
    done
    if [ -z "$fenster" ]; then
        falsch "$name: kein Fenster: $(cat "$arbeit/programm.txt")"
        kill "$zk" "$wm" "$xvfb" 2>/dev/null
        wait "$zk" "$wm" "$xvfb" 2>/dev/null
        return
    fi
    # Framed and placed: the same position and frame twice in a row.
    local vorher="" jetzt="" i
    for i in $(seq 50); do
        jetzt="$(xwininfo -id "$fenster" | awk '/Absolute upper-left [XY]:|  Width:|  Height:/ \
            {printf "%s ", $NF}') $(xprop -id "$fenster" _NET_FRAME_EXTENTS | zahlen)"
        [ "$jetzt" = "$vorher" ] && [ "$(wc -w <<< "$jetzt")" -eq 8 ] && break
        vorher=$jetzt
        sleep 0.2
    done
    local x y b h l r o u wx wy wb wh
    read -r x y b h l r o u <<< "$jetzt"
    read -r wx wy wb wh _ <<< "$(xprop -root _NET_WORKAREA | zahlen)"
    [ -n "$bilder" ] && import -window root "$bilder/beamer-$bild.png"
    kill "$zk" "$wm" "$xvfb"
    wait "$zk" "$wm" "$xvfb" 2>/dev/null

    if [ -z "${u:-}" ]; then
        falsch "$name: keine Maße des Fensters: '$jetzt'"
        return
    fi
    # The frame, and how much of the available area it leaves free right and below.
    local rl=$((x - l)) ro=$((y - o)) rb=$((b + l + r)) rh=$((h + o + u))
    local frei_b=$((wx + wb - rl - rb)) frei_h=$((wy + wh - ro - rh))
    local f
    f=$(awk -v b="$b" 'BEGIN {printf "%.2f", b / 792}')
    echo "$name: Faktor $f, Fenster ${b}x$h, Rahmen ${rb}x$rh+$rl+$ro" \
        "(links $l, rechts $r, oben $o, unten $u), frei ${frei_b} rechts/${frei_h} unten" \
        "in ${wb}x$wh+$wx+$wy"

    # The title bar is always on the screen.
    [ "$rl" -ge "$wx" ] && [ "$ro" -ge "$wy" ] ||
        falsch "$name: der Rahmen beginnt bei $rl,$ro außerhalb von $wx,$wy"
    if [ -n "$gilt" ]; then
        local soll
        soll=$(awk -v f="$gilt" 'BEGIN {printf "%d", 792 * f + 0.5}')
        [ $((b - soll)) -ge -1 ] && [ $((b - soll)) -le 1 ] ||
            falsch "$name: $b Pixel breit statt $soll: der Faktor des Nutzers gilt nicht"
        return
    fi
    [ "$frei_b" -ge 0 ] && [ "$frei_h" -ge 0 ] ||
        falsch "$name: der Rahmen ragt rechts oder unten aus dem Bildschirm"
    # As large as fits: free at most the frame's reserve and one step of the factor.
    [ "$frei_b" -le 64 ] || [ "$frei_h" -le 64 ] ||
        falsch "$name: es bleibt zu viel frei, das Fenster könnte größer sein"
    [ "$b" -gt 792 ] || falsch "$name: nicht vergrößert"
}

fall 1024x768 0 ""
fall 1280x800 0 ""
fall 1366x768 0 ""
fall 1366x768 40 ""
fall 1920x1080 0 ""
fall 1280x800 0 1.1
fall 1024x768 0 2
exit "$fehler"
