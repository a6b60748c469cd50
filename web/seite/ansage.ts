// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears after a command: the machine's announcement in a polite live
// region that is not seen. The same words again (a loop's second pass) are cleared first and
// set a moment later, so that they count as new and are heard again.

export class Ansage {
    private uhr = 0;

    constructor(private readonly ort: HTMLElement) {}

    sagen(text: string) {
        if (!text) return;
        clearTimeout(this.uhr);
        if (this.ort.textContent !== text) {
            this.ort.textContent = text;
            return;
        }
        this.ort.textContent = "";
        this.uhr = window.setTimeout(() => { this.ort.textContent = text; }, 100);
    }
}
