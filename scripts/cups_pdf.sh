#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a real print queue for the print test: CUPS with the cups-pdf printer as the
# default, writing its PDF files to the folder given (default /tmp/zk-pdf). Needs root.
set -euo pipefail
ausgabe=${1:-/tmp/zk-pdf}

if [ "$(id -u)" -ne 0 ]; then
    echo "cups_pdf.sh: needs root; the print test will be skipped" >&2
    exit 0
fi
pakete=()
for p in cups printer-driver-cups-pdf poppler-utils; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || pakete+=("$p")
done
if [ ${#pakete[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${pakete[@]}"
fi

mkdir -p "$ausgabe"
chmod 1777 "$ausgabe"
sed -i "s|^#\?Out .*|Out $ausgabe|" /etc/cups/cups-pdf.conf

# The package install does not start the scheduler here.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    /usr/sbin/cupsd
    for _ in $(seq 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
fi
ppd=$(lpinfo -m | awk '/CUPS-PDF/ {print $1; exit}')
lpadmin -p ZK_PDF -E -v cups-pdf:/ -m "${ppd:-lsb/usr/cups-pdf/CUPS-PDF_opt.ppd}" \
    -o pdftops-renderer-default=pdftocairo
lpadmin -d ZK_PDF
lpstat -d
