// SPDX-License-Identifier: GPL-3.0-or-later
// Printing, by the page's button or the browser's own command alike: the program text alone
// (seite.css lays it out as the window prints it), under the name the window gives its print
// job; the caption comes back afterwards.

const Druckauftragsname = "ZK-Programm";

export function DruckenEinrichten(druck: HTMLElement, programmtext: () => string) {
    // The title element's own text: document.title would fold the caption's two spaces.
    const titel = document.querySelector("title")!;
    let vorher: string | null = null;
    window.addEventListener("beforeprint", () => {
        druck.textContent = programmtext();
        vorher = titel.textContent;
        titel.textContent = Druckauftragsname;
    });
    window.addEventListener("afterprint", () => {
        if (vorher !== null) titel.textContent = vorher;
        vorher = null;
    });
}
