// SPDX-License-Identifier: GPL-3.0-or-later
// Text onto the clipboard. The clipboard API is there only in a secure context (https, the
// computer itself); a page from a school server over plain http copies through the browser's
// own copy command instead, from a text field of its own that nobody sees. Either needs the
// user's gesture, which a menu entry's click is.

export async function InZwischenablage(text: string): Promise<boolean> {
    if (navigator.clipboard?.writeText && window.isSecureContext) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch {
            // Refused: the copy command may still be allowed.
        }
    }
    return Kopierbefehl(text);
}

function Kopierbefehl(text: string): boolean {
    const vorher = document.activeElement as HTMLElement | null;
    const feld = document.createElement("textarea");
    feld.value = text;
    feld.readOnly = true; // no on-screen keyboard
    feld.setAttribute("aria-hidden", "true");
    feld.style.cssText = "position:fixed;top:0;left:0;width:1px;height:1px;opacity:0;pointer-events:none";
    document.body.append(feld);
    feld.select();
    feld.setSelectionRange(0, text.length);
    let kopiert = false;
    try {
        kopiert = document.execCommand("copy");
    } catch {
        kopiert = false;
    }
    feld.remove();
    vorher?.focus({ preventScroll: true });
    return kopiert;
}

// Whether the page may read the clipboard for "Einfügen": only the clipboard API can, and only
// in a secure context.
export function EinfuegenMoeglich(): boolean {
    return !!navigator.clipboard?.readText && window.isSecureContext;
}
