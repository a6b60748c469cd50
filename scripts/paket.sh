#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build-paket/zifferkiste_<version>_<arch>.deb, with the web page
# (scripts/web.sh --bauen) in /usr/share/zifferkiste/web, and checks it:
# lintian (errors and warnings fail), the desktop file, the MIME type and the AppStream data,
# the binaries, and a run of the unpacked package from a temporary folder: zkrun on an
# example, the starter's --version without a display, and the window started through its
# starter, which must find the unpacked data. With --zweimal the package is built a second
# time from scratch (the page bundled again too) and must come out byte for byte the same.
set -euo pipefail
cd "$(dirname "$0")/.."

# File times in the package: the time of the last commit, so that the same commit gives the
# same package.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date -d 2026-12-15 +%s)
export SOURCE_DATE_EPOCH

bash scripts/pakete.sh
bauen() {
    # The page first: the package's install rules take its folder when it is there.
    bash scripts/web.sh --bauen
    cmake --preset paket
    cmake --build --preset paket -j"$(nproc)" "$@"
    rm -f build-paket/zifferkiste_*.deb
    cpack --preset paket
}
bauen
debs=(build-paket/zifferkiste_*.deb)
deb=${debs[0]}
echo "Paket: $deb"
dpkg-deb --info "$deb"

if [ "${1:-}" = "--zweimal" ]; then
    echo "--- ein zweites Mal gebaut"
    cp "$deb" build-paket/erstes.deb
    sleep 1 # a second build at another time
    bauen --clean-first
    if ! cmp build-paket/erstes.deb "$deb"; then
        echo "zwei Bauten desselben Stands ergeben verschiedene Pakete:" >&2
        diff <(dpkg-deb -c build-paket/erstes.deb) <(dpkg-deb -c "$deb") >&2 || true
        exit 1
    fi
    rm build-paket/erstes.deb
    echo "beide Pakete gleich"
fi

echo "--- lintian"
befund=0
lintian --fail-on error --display-info "$deb" > build-paket/lintian.txt 2>&1 || befund=$?
cat build-paket/lintian.txt
warnungen=$(grep -c '^W:' build-paket/lintian.txt || true)
echo "lintian: $(grep -c '^E:' build-paket/lintian.txt || true) Fehler, $warnungen Warnungen"
grep '^W:' build-paket/lintian.txt || true
if [ "$befund" -ne 0 ] || [ "$warnungen" -ne 0 ]; then
    exit 1
fi

wurzel=$(mktemp -d)
heim=$(mktemp -d)
trap 'rm -rf "$wurzel" "$heim"' EXIT
dpkg-deb -x "$deb" "$wurzel"

echo "--- Inhalt"
fehlt=0
for datei in usr/bin/zifferkiste usr/bin/zkrun usr/libexec/zifferkiste/Zifferkiste \
    usr/share/zifferkiste/befehlserklaerung.txt usr/share/zifferkiste/befehle.tsv \
    usr/share/zifferkiste/befehlsuebersicht.html usr/share/zifferkiste/Programme/summe.zkp \
    usr/share/zifferkiste/web/index.html usr/share/zifferkiste/web/zifferkiste.html \
    usr/share/zifferkiste/web/zifferkiste_kern.wasm \
    usr/share/applications/zifferkiste.desktop \
    usr/share/icons/hicolor/scalable/apps/zifferkiste.svg \
    usr/share/icons/hicolor/48x48/apps/zifferkiste.png \
    usr/share/icons/hicolor/256x256/apps/zifferkiste.png \
    usr/share/man/man1/zifferkiste.1.gz usr/share/man/man1/zkrun.1.gz \
    usr/share/doc/zifferkiste/copyright usr/share/doc/zifferkiste/changelog.gz \
    usr/share/doc/zifferkiste/README.md usr/share/mime/packages/zifferkiste.xml; do
    if [ ! -e "$wurzel/$datei" ]; then
        echo "fehlt im Paket: /$datei" >&2
        fehlt=1
    fi
done
metainfo=("$wurzel"/usr/share/metainfo/*.metainfo.xml)
[ -e "${metainfo[0]}" ] || { echo "fehlt im Paket: AppStream-Daten" >&2; fehlt=1; }
[ "$fehlt" -eq 0 ]
echo "vollständig"

echo "--- Programme ohne RUNPATH"
for programm in usr/bin/zkrun usr/libexec/zifferkiste/Zifferkiste; do
    if readelf -d "$wurzel/$programm" | grep -E 'RUNPATH|RPATH'; then
        echo "/$programm hat einen RUNPATH" >&2
        exit 1
    fi
done
echo "keiner"

echo "--- desktop-file-validate"
eintrag="$wurzel/usr/share/applications/zifferkiste.desktop"
desktop-file-validate "$eintrag"
grep -qx 'MimeType=application/x-zifferkiste;' "$eintrag" ||
    { echo "der Menüeintrag nennt den Dateityp nicht" >&2; exit 1; }
# Both the plain entry and the projector action take the file.
[ "$(grep -c '^Exec=.* %f$' "$eintrag")" -eq 2 ] ||
    { echo "nicht jede Exec-Zeile nimmt die Datei (%f)" >&2; exit 1; }
echo "ohne Befund"

echo "--- Dateityp"
mime=$(mktemp -d)
mkdir -p "$mime/mime/packages" "$mime/applications"
cp "$wurzel/usr/share/mime/packages/zifferkiste.xml" "$mime/mime/packages/"
xmllint --noout "$mime/mime/packages/zifferkiste.xml"
XDG_DATA_DIRS="$mime:/usr/share" update-mime-database "$mime/mime"
printf 'cload 1\nend\n' > "$mime/text.zkp"
cp "$wurzel/usr/share/zifferkiste/Programme/summe.zkp" "$mime/summe.zkp"
cp "$mime/summe.zkp" "$mime/summe.rtf"
typ() { XDG_DATA_DIRS="$mime:/usr/share" XDG_DATA_HOME="$mime" xdg-mime query filetype "$1"; }
for datei in summe.zkp text.zkp; do
    [ "$(typ "$mime/$datei")" = application/x-zifferkiste ] ||
        { echo "$datei ist $(typ "$mime/$datei"), nicht application/x-zifferkiste" >&2; exit 1; }
done
# Only the suffix makes an RTF file ours.
[ "$(typ "$mime/summe.rtf")" = application/rtf ] ||
    { echo "eine .rtf-Datei gilt als $(typ "$mime/summe.rtf")" >&2; exit 1; }
rm -rf "$mime"
echo "*.zkp ist application/x-zifferkiste, *.rtf bleibt RTF"
echo "--- appstreamcli validate"
appstreamcli validate --no-net "${metainfo[@]}"

echo "--- zkrun aus dem entpackten Paket"
"$wurzel/usr/bin/zkrun" "$wurzel/usr/share/zifferkiste/Programme/summe.zkp"

echo "--- zifferkiste --version und --help ohne Anzeige und ohne HOME anzufassen"
leer=$(mktemp -d)
for option in --version --help; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$leer/heim" \
        "$wurzel/usr/bin/zifferkiste" "$option" > "$leer/aus.txt"
    head -n 1 "$leer/aus.txt"
done
[ ! -e "$leer/heim" ] || { echo "--help oder --version hat HOME angefasst" >&2; exit 1; }
echo "--- zifferkiste mit einem HOME, das sich nicht beschreiben lässt"
touch "$leer/datei"
status=0
HOME="$leer/datei" QT_QPA_PLATFORM=offscreen "$wurzel/usr/bin/zifferkiste" 2> "$leer/fehler.txt" ||
    status=$?
cat "$leer/fehler.txt"
[ "$status" -eq 1 ] && grep -q 'lässt sich nicht anlegen' "$leer/fehler.txt" ||
    { echo "kein deutscher Hinweis auf das HOME (Status $status)" >&2; exit 1; }
rm -rf "$leer"

echo "--- Fensterstart aus dem entpackten Paket"
# Staying up until the timeout ends it (status 124) counts as a start.
status=0
HOME="$heim" QT_QPA_PLATFORM=offscreen timeout 5 "$wurzel/usr/bin/zifferkiste" || status=$?
if [ "$status" -ne 124 ]; then
    echo "das Fenster endete mit $status statt zu laufen" >&2
    exit 1
fi
for datei in befehlserklaerung.txt befehle.tsv Programme/summe.zkp Aufgaben/summe_eingabe.json; do
    if ! cmp -s "$heim/Zifferkiste/$datei" "$wurzel/usr/share/zifferkiste/$datei"; then
        echo "der Starter hat ~/Zifferkiste/$datei nicht aus dem Paket angelegt" >&2
        exit 1
    fi
done
echo "das Fenster lief 5 s und fand seine Daten"
