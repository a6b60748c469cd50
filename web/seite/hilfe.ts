// SPDX-License-Identifier: GPL-3.0-or-later
// The help window F_Hilfe: shown without being modal, so that the page stays usable beside
// it, in view wherever the page is scrolled to, at the start of its text and with the focus on
// its OK button. The text stays editable, but is not where the focus goes: a tablet would
// bring up its keyboard over the help.

export function HilfeZeigen(fenster: HTMLDialogElement) {
    const ok = fenster.querySelector<HTMLButtonElement>("#BitBtn1")!;
    if (!fenster.open) {
        const text = fenster.querySelector("textarea")!;
        text.setSelectionRange(0, 0);
        fenster.show();
        text.scrollTop = 0;
    }
    // Already open, it only comes to the front, as a window brought forward.
    ok.focus({ preventScroll: true });
}
