#!/usr/bin/env bash
# Builds the Debian package build-paket/zifferkiste_<version>_<arch>.deb and checks it:
# lintian (errors fail, warnings are listed), the desktop file and the AppStream data, and a
# run of the unpacked package from a temporary folder: zkrun on an example and the window
# started through its starter, which must find the unpacked data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/pakete.sh
cmake --preset paket
cmake --build --preset paket -j"$(nproc)"
rm -f build-paket/zifferkiste_*.deb
cpack --preset paket
debs=(build-paket/zifferkiste_*.deb)
deb=${debs[0]}
echo "Paket: $deb"
dpkg-deb --info "$deb"

echo "--- lintian"
befund=0
lintian --fail-on error --display-info "$deb" > build-paket/lintian.txt 2>&1 || befund=$?
cat build-paket/lintian.txt
echo "lintian: $(grep -c '^E:' build-paket/lintian.txt || true) Fehler," \
    "$(grep -c '^W:' build-paket/lintian.txt || true) Warnungen"
grep '^W:' build-paket/lintian.txt || true
[ "$befund" -eq 0 ]

wurzel=$(mktemp -d)
heim=$(mktemp -d)
trap 'rm -rf "$wurzel" "$heim"' EXIT
dpkg-deb -x "$deb" "$wurzel"

echo "--- Inhalt"
fehlt=0
for datei in usr/bin/zifferkiste usr/bin/zkrun usr/libexec/zifferkiste/Zifferkiste \
    usr/share/zifferkiste/befehlserklaerung.txt usr/share/zifferkiste/befehle.tsv \
    usr/share/zifferkiste/befehlsuebersicht.html usr/share/zifferkiste/Programme/summe.zkp \
    usr/share/applications/zifferkiste.desktop \
    usr/share/icons/hicolor/scalable/apps/zifferkiste.svg \
    usr/share/icons/hicolor/48x48/apps/zifferkiste.png \
    usr/share/icons/hicolor/256x256/apps/zifferkiste.png \
    usr/share/man/man1/zifferkiste.1.gz usr/share/man/man1/zkrun.1.gz \
    usr/share/doc/zifferkiste/copyright usr/share/doc/zifferkiste/changelog.gz; do
    if [ ! -e "$wurzel/$datei" ]; then
        echo "fehlt im Paket: /$datei" >&2
        fehlt=1
    fi
done
metainfo=("$wurzel"/usr/share/metainfo/*.metainfo.xml)
[ -e "${metainfo[0]}" ] || { echo "fehlt im Paket: AppStream-Daten" >&2; fehlt=1; }
[ "$fehlt" -eq 0 ]
echo "vollständig"

echo "--- desktop-file-validate"
desktop-file-validate "$wurzel/usr/share/applications/zifferkiste.desktop"
echo "ohne Befund"
echo "--- appstreamcli validate"
appstreamcli validate --no-net "${metainfo[@]}"

echo "--- zkrun aus dem entpackten Paket"
"$wurzel/usr/bin/zkrun" "$wurzel/usr/share/zifferkiste/Programme/summe.zkp"

echo "--- Fensterstart aus dem entpackten Paket"
# Staying up until the timeout ends it (status 124) counts as a start.
status=0
HOME="$heim" QT_QPA_PLATFORM=offscreen timeout 5 "$wurzel/usr/bin/zifferkiste" || status=$?
if [ "$status" -ne 124 ]; then
    echo "das Fenster endete mit $status statt zu laufen" >&2
    exit 1
fi
for datei in befehlserklaerung.txt befehle.tsv Programme/summe.zkp; do
    if ! cmp -s "$heim/Zifferkiste/$datei" "$wurzel/usr/share/zifferkiste/$datei"; then
        echo "der Starter hat ~/Zifferkiste/$datei nicht aus dem Paket angelegt" >&2
        exit 1
    fi
done
echo "das Fenster lief 5 s und fand seine Daten"
