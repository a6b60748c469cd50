// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the page: a program file chosen in the browser's file dialog comes in as bytes
// (the machine's loader reads them), a program goes out as a download of the machine's RTF.

// Opens the file dialog: the chosen file, or null when it was cancelled.
export function DateiWaehlen(eingabe: HTMLInputElement): Promise<File | null> {
    return new Promise((fertig) => {
        const ende = (datei: File | null) => {
            eingabe.removeEventListener("change", gewaehlt);
            eingabe.removeEventListener("cancel", abgebrochen);
            fertig(datei);
        };
        const gewaehlt = () => ende(eingabe.files?.[0] ?? null);
        const abgebrochen = () => ende(null);
        eingabe.addEventListener("change", gewaehlt);
        eingabe.addEventListener("cancel", abgebrochen);
        // The same file chosen again is a new choice.
        eingabe.value = "";
        eingabe.click();
    });
}

// The name a program is saved under: the loaded file's, as a program file, since what is
// saved is the machine's RTF and the browser shows no dialog to change the name in; without a
// file "programm.zkp", as the window names its CSV "protokoll.csv" then.
export function Speichername(datei: string): string {
    if (/\.zkp$/i.test(datei)) return datei;
    const stamm = datei.replace(/\.[^.]*$/, "");
    return `${stamm || "programm"}.zkp`;
}

export function Herunterladen(name: string, inhalt: Uint8Array | Blob, typ: string) {
    const url = URL.createObjectURL(inhalt instanceof Blob ? inhalt : new Blob([inhalt as BlobPart], { type: typ }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    a.hidden = true;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

// The messages of the loader (files/) for a file that cannot be read, as the window shows them.
export const ZuGrossesProgramm = "Das Laden des Streams ist mißlungen"; // ELadefehler()
export const ProgrammUnlesbar = (name: string) => `Datei ${name} kann nicht geöffnet werden`;
// And of the task library (tasks/UAufgabe.cpp).
export const ZuGrosseAufgabe = (name: string, grenze: number) => `Aufgabe ${name} ist größer als ${grenze / 2 ** 20} MiB`;
export const AufgabeUnlesbar = (name: string) => `Aufgabe ${name} kann nicht gelesen werden`;

// The bytes of a chosen file; a file larger than `grenze` is refused by its size before a byte
// is read, as the window refuses it: read whole, a huge file took the tab's memory and a large
// one held up the page. The browser's own reasons come in English and are no help here: a file
// changed or gone since it was chosen, or not readable, gives `unlesbar`, no room for its bytes
// the loader's message for that. The caller's command shows the message in the error box.
export async function DateiLesen(datei: File, grenze: number, zuGross: string, unlesbar: string): Promise<Uint8Array> {
    if (datei.size > grenze) throw new Error(zuGross);
    try {
        return new Uint8Array(await datei.arrayBuffer());
    } catch (e) {
        throw new Error(e instanceof RangeError ? "Zu wenig Arbeitsspeicher" : unlesbar);
    }
}
