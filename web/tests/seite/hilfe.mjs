// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests share: the built page (ZK_SEITE, from scripts/web.sh) served on
// 127.0.0.1 from a port of its own, and a headless browser through puppeteer-core: Debian's
// Chromium, or with ZK_BROWSER=firefox its Firefox ESR over WebDriver BiDi.
import { execFileSync } from "node:child_process";
import assert from "node:assert/strict";
import http from "node:http";
import { after, before } from "node:test";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { Kiste } from "../../kern/kiste.mjs";

const hier = path.dirname(fileURLToPath(import.meta.url));
export const Quellen = process.env.ZK_QUELLEN ?? path.resolve(hier, "../../..");
export const Seite = process.env.ZK_SEITE ?? path.join(Quellen, "build-web/zifferkiste-web");

// The runner, built to JavaScript beside the module; its report on stdout whatever its exit code
// (which says how the run ended).
const Zkrun = process.env.ZK_ZKRUN ?? path.join(Quellen, "build-web/tools/zkrun.js");
export function zkrun(...argumente) {
    try {
        return execFileSync("node", ["--no-experimental-fetch", Zkrun, ...argumente], { encoding: "utf8" });
    } catch (e) {
        if (e.stdout) return e.stdout;
        throw e;
    }
}

const Typen = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm", ".txt": "text/plain; charset=utf-8", ".svg": "image/svg+xml",
    ".map": "application/json", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// Packed as a school's server with gzip packs them.
const Packbar = /^(text\/|application\/(wasm|json|manifest\+json)|image\/svg)/;

// Serves a folder (the built page unless named), with gzip where asked and the client takes it.
export function Dienen(ordner = Seite, { gzip = false } = {}) {
    const server = http.createServer(async (anfrage, antwort) => {
        let name = decodeURIComponent(new URL(anfrage.url, "http://x").pathname);
        if (name === "/") name = "/index.html";
        const datei = path.join(ordner, path.normalize(name));
        try {
            let inhalt = await readFile(datei);
            const kopf = { "Content-Type": Typen[path.extname(datei)] ?? "application/octet-stream" };
            if (gzip && Packbar.test(kopf["Content-Type"]) && /\bgzip\b/.test(anfrage.headers["accept-encoding"] ?? "")) {
                inhalt = gzipSync(inhalt);
                Object.assign(kopf, { "Content-Encoding": "gzip", Vary: "Accept-Encoding" });
            }
            antwort.writeHead(200, kopf);
            antwort.end(inhalt);
        } catch {
            antwort.writeHead(404);
            antwort.end();
        }
    });
    return new Promise((fertig) => server.listen(0, "127.0.0.1", () => fertig(server)));
}

export const Engine = process.env.ZK_BROWSER ?? "chromium";
if (!["chromium", "firefox"].includes(Engine)) throw new Error(`ZK_BROWSER: chromium oder firefox, nicht ${Engine}`);
export const Firefox = Engine === "firefox";

// What a test needs that puppeteer does not offer over BiDi: the test is skipped there, with
// the reason in its skip message. Use as test(name, { skip: NurChromium("...") }, ...).
export const NurChromium = (grund) => Firefox && `Firefox (BiDi): ${grund}`;

// schalter: Chromium's own switches beside the usual ones (Firefox takes none).
export async function Browser(schalter = []) {
    if (Firefox) {
        return puppeteer.launch({
            browser: "firefox",
            executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
            headless: true,
            // The page's clipboard without Firefox's paste button, which no test could press;
            // Firefox has no permission for it.
            extraPrefsFirefox: { "dom.events.testing.asyncClipboard": true },
        });
    }
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", ...schalter],
    });
}

// Each page's downloads go to a folder of its own.
const Downloadordner = new WeakMap();

// A download the page makes when ausloesen runs: its name and bytes once it is complete. Both
// engines write to a partial file first (.crdownload, .part) and give it its name at the end;
// the file is removed after, so that the next one of that name keeps it.
export async function Herunterladen(seite, ausloesen) {
    const ordner = Downloadordner.get(seite.browserContext());
    const vorher = new Set(readdirSync(ordner));
    await ausloesen();
    let groesse = -1;
    for (;;) {
        await new Promise((f) => setTimeout(f, 50));
        const namen = readdirSync(ordner);
        const neu = namen.filter((n) => !vorher.has(n));
        if (neu.length !== 1 || namen.some((n) => /\.(part|crdownload)$/.test(n))) continue;
        const pfad = path.join(ordner, neu[0]);
        const jetzt = statSync(pfad).size;
        if (jetzt === 0 || jetzt !== groesse) {
            groesse = jetzt;
            continue;
        }
        const bytes = readFileSync(pfad);
        rmSync(pfad);
        return { name: neu[0], bytes, text: bytes.toString("utf8") };
    }
}

// Touch screens, each with its browser's name for itself (which the editor reads to follow
// that browser's on-screen keyboard) and its screen.
export const Geraete = {
    ipad: { agent: "Mozilla/5.0 (iPad; CPU OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
        "Version/17.4 Mobile/15E148 Safari/604.1", breite: 768, hoehe: 1024 },
    android: { agent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
        "Chrome/126.0.0.0 Mobile Safari/537.36", breite: 390, hoehe: 844 },
};

// A fresh page (its own storage) on the served page, or on the address given, once the
// machine is there. Requests anywhere else (for a file:// address: for any other file) go to
// fremde, script errors to fehler, for the test to check. touch: a phone's or a tablet's
// screen, touched by fingers (pointer: coarse); geraet (a name in Geraete): that touch screen,
// with its browser's name for itself.
export async function Oeffnen(browser, server, { breite = 1024, hoehe = 768, adresse, touch = false, geraet } = {}) {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-runter-"));
    const kontext = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: ordner } });
    Downloadordner.set(kontext, ordner);
    const seite = await kontext.newPage();
    const g = Geraete[geraet];
    if (g) await seite.setUserAgent(g.agent);
    await seite.setViewport(g ? { width: g.breite, height: g.hoehe, hasTouch: true, isMobile: true }
        : { width: breite, height: hoehe, ...(touch ? { hasTouch: true, isMobile: true } : {}) });
    const fremde = [];
    const fehler = [];
    adresse ??= `http://127.0.0.1:${server.address().port}/`;
    seite.on("request", (r) => {
        if (!r.url().startsWith(adresse) && !r.url().startsWith("blob:") && !r.url().startsWith("data:")) fremde.push(r.url());
    });
    seite.on("pageerror", (e) => fehler.push(String(e)));
    await seite.goto(adresse);
    await seite.waitForSelector("body[data-bereit]");
    return { seite, kontext, fremde, fehler };
}

// The open box: its title, text and buttons.
export async function Box(seite) {
    await seite.waitForSelector("#Box[open]");
    return seite.$eval("#Box", (b) => ({
        titel: b.querySelector(".zk-boxtitel").textContent,
        text: b.querySelector(".zk-boxtext").textContent,
        knoepfe: [...b.querySelectorAll(".zk-boxknoepfe button")].map((k) => k.textContent),
        symbol: b.dataset.symbol,
    }));
}

export async function BoxKnopf(seite, text) {
    const knoepfe = await seite.$$("#Box[open] .zk-boxknoepfe button");
    for (const k of knoepfe) if ((await k.evaluate((e) => e.textContent)) === text) return k.click();
    throw new Error(`kein Knopf ${text}`);
}

// The accumulator and the instruction display.
export function Anzeige(seite) {
    return seite.evaluate(() => ({
        akku: document.getElementById("E_Akku").value,
        befehl: document.getElementById("L_Befehl").textContent,
    }));
}

// The caption as the page sets it; document.title would fold its two spaces into one.
export function Titel(seite) {
    return seite.$eval("title", (t) => t.textContent);
}

// Watches the next click on a file input: whether it came within a user's gesture (only then
// does a browser open its file dialog), and in Firefox holds it (see DateiGeben).
function WahlBeobachten(seite) {
    return seite.evaluate((halten) => {
        window.zkWahl = null;
        document.addEventListener("click", function wahl(e) {
            if (!(e.target instanceof HTMLInputElement) || e.target.type !== "file") return;
            document.removeEventListener("click", wahl, true);
            window.zkWahl = { id: e.target.id, mehrfach: e.target.multiple, geste: navigator.userActivation.isActive };
            if (halten) e.preventDefault();
        }, true);
    }, Firefox);
}

// Gives a file to the page's file dialog that ausloesen opens: whether that dialog allows
// several files, and whether the input was clicked within the user's gesture. Chromium: through
// the dialog itself. Headless Firefox cancels a file dialog at once, before puppeteer's could
// answer: there the input's click is held (its default, the dialog, prevented) and the file set
// on the input, which fires input and change as a choice in the dialog does.
export async function DateiGeben(seite, ausloesen, pfad) {
    await WahlBeobachten(seite);
    if (Firefox) {
        await ausloesen();
        const wahl = await (await seite.waitForFunction(() => window.zkWahl)).jsonValue();
        await (await seite.$(`#${wahl.id}`)).uploadFile(pfad);
        return wahl;
    }
    const [waehler] = await Promise.all([seite.waitForFileChooser(), ausloesen()]);
    await waehler.accept([pfad]);
    return seite.evaluate(() => window.zkWahl);
}

// Cancels the file dialog that ausloesen opens. Headless Firefox cancels it by itself.
export async function DateiAbbrechen(seite, ausloesen) {
    if (Firefox) return ausloesen();
    const [waehler] = await Promise.all([seite.waitForFileChooser(), ausloesen()]);
    await waehler.cancel();
}

// Whether ausloesen opens a file dialog (which is then cancelled). A browser opens one only for
// a click within the user's gesture. Headless Firefox cancels a dialog it opens at once: its
// cancel event is the sign.
export async function DialogOeffnet(seite, ausloesen, ms = 3000) {
    if (Firefox) {
        await seite.evaluate(() => {
            window.zkAbgebrochen = false;
            for (const e of document.querySelectorAll("input[type=file]"))
                e.addEventListener("cancel", () => { window.zkAbgebrochen = true; }, { once: true });
        });
        await ausloesen();
        return seite.waitForFunction(() => window.zkAbgebrochen, { timeout: ms }).then(() => true, () => false);
    }
    const waehler = seite.waitForFileChooser({ timeout: ms }).catch(() => null);
    await ausloesen();
    const w = await waehler;
    await w?.cancel();
    return w !== null;
}

// Counts the page's reads of a chosen file's bytes (window.zkGelesen); with scheitern each read
// fails as the browser's does for a file changed or gone since it was chosen.
export function LesenBeobachten(seite, scheitern = false) {
    return seite.evaluate((scheitern) => {
        window.zkGelesen = 0;
        const echt = Blob.prototype.arrayBuffer;
        File.prototype.arrayBuffer = function () {
            window.zkGelesen++;
            return scheitern ? Promise.reject(new DOMException("The requested file could not be read.", "NotReadableError"))
                : echt.call(this);
        };
    }, scheitern);
}

// A file of `groesse` zero bytes that takes no room on the disk.
export function DuenneDatei(pfad, groesse) {
    writeFileSync(pfad, "");
    truncateSync(pfad, groesse);
    return pfad;
}

// Loads a file through the page's file dialog, by BB_Laden.
export function DateiLaden(seite, pfad) {
    return DateiGeben(seite, () => seite.click("#BB_Laden"), pfad);
}

// Lets the page use the clipboard (Chromium's permissions; Firefox: see Browser).
export async function Zwischenablage(kontext, server) {
    if (Firefox) return;
    await kontext.overridePermissions(`http://127.0.0.1:${server.address().port}`,
        ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
}

// The program the page keeps for its tab (ablage.ts), as an expression for the page:
// {text, geaendert, datei}, or null.
export const Gemerkt = `(() => {
    const id = sessionStorage.getItem("zifferkiste.tab");
    const roh = id && localStorage.getItem("zifferkiste.editor " + location.pathname + " " + id);
    return roh ? JSON.parse(roh) : null;
})()`;

// The editor's text as the page keeps it for a reload, in lines (the last one empty after a
// final line break); the editor itself draws only the lines in view. The page writes what
// typing left pending when it goes out of sight: that is asked for first.
export async function Editorzeilen(seite) {
    await seite.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
    return (await seite.evaluate(Gemerkt)).text.split("\n");
}

// Every row of the trace grid, read by scrolling it through: [{zelle: wert}] for rows 1.., and
// for each row the cell marked as changed by its store (0: none). Runs in the page.
export async function ProtokollLesen(spalten) {
    const g = document.getElementById("SG_Daten");
    const bild = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const reihen = new Map();
    const geaendert = new Map();
    for (let oben = 0; ; oben += g.clientHeight - 60) {
        for (let links = 0; ; links += g.clientWidth - 70) {
            g.scrollTo(links, oben);
            await bild();
            for (const z of g.querySelectorAll(".zk-reihen [data-row]")) {
                const r = Number(z.dataset.row);
                if (!reihen.has(r)) reihen.set(r, {});
                if (z.textContent !== "") reihen.get(r)[z.dataset.col] = Number(z.textContent);
                if (z.classList.contains("zk-geaendert")) geaendert.set(r, Number(z.dataset.col));
            }
            if (links + g.clientWidth >= spalten * 35) break;
        }
        if (oben + g.clientHeight >= g.scrollHeight) break;
    }
    const nummern = [...reihen.keys()].sort((a, b) => a - b);
    return { nummern, reihen: nummern.map((n) => reihen.get(n)), geaendert: nummern.map((n) => geaendert.get(n) ?? 0) };
}

export function Protokoll(seite, spalten) {
    return seite.evaluate(ProtokollLesen, spalten);
}

// A machine of the module in node, to say what the page should show.
export async function KernKiste() {
    const kern = path.join(Quellen, "build-web/web/zifferkiste_kern");
    const modul = await createRequire(import.meta.url)(`${kern}.js`)({ wasmBinary: readFileSync(`${kern}.wasm`) });
    return new Kiste(modul);
}

// Replaces the editor's text by typing.
export async function Tippen(seite, text) {
    await seite.click("#RE_Editor");
    await seite.keyboard.down("Control");
    await seite.keyboard.press("a");
    await seite.keyboard.up("Control");
    await seite.keyboard.type(text);
}

// The caption as the window writes it.
export const Caption = (wort) => `Zifferkiste  -- ${wort} --`;

// What a test file shares: the page served and Chromium, started before its tests and closed
// after them, and mitSeite, which runs a test on a fresh page (allowed the clipboard if asked)
// and then checks that the page asked no other host and raised no script error.
export function SeitenTests({ zwischenablage = false } = {}) {
    const u = { server: null, browser: null };
    before(async () => {
        u.server = await Dienen();
        u.browser = await Browser();
    });
    after(async () => {
        await u.browser?.close();
        u.server?.close();
    });
    u.mitSeite = async (f, groesse) => {
        const s = await Oeffnen(u.browser, u.server, groesse);
        try {
            if (zwischenablage) await Zwischenablage(s.kontext, u.server);
            await f(s.seite, s.kontext);
            assert.deepEqual(s.fremde, [], "the page asks no other host");
            assert.deepEqual(s.fehler, [], "no script error");
        } finally {
            await s.kontext.close();
        }
    };
    return u;
}

// A trace of more than `zeilen` rows (row r holds r - 1 in cell 1), made by a full run that is
// then aborted: the rows it has.
export async function LangesProtokoll(seite, zeilen) {
    await Tippen(seite, "cload 0\nstore 1\ncadd 1\ngoto 2\n");
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction((n) => Number(document.getElementById("SG_Daten").getAttribute("aria-rowcount")) > n,
        { polling: 50 }, zeilen);
    await seite.click("#SB_Stop");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));
    return Number(await seite.$eval("#SG_Daten", (g) => g.getAttribute("aria-rowcount"))) - 1;
}

// The editor's menu, opened by a right click in the text of a line (from 1; past the last
// drawn line: below it): each entry as [id, text, key, enabled], "-" for a separator.
export async function Editormenue(seite, zeile) {
    // Measured in view, after the editor has drawn its lines; again while a text that was
    // still arriving (a load) redraws them under the measure.
    const { x, y } = await seite.evaluate(async (zeile) => {
        const bild = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        for (;;) {
            await bild();
            const linien = document.querySelectorAll("#RE_Editor > .cm-line");
            const linie = linien[Math.min(zeile, linien.length) - 1];
            linie.scrollIntoView({ block: "nearest" });
            await bild();
            const r = linie.getBoundingClientRect();
            const stelle = { x: r.x + 20, y: r.y + r.height / 2 + (zeile > linien.length ? 2 * r.height : 0) };
            if (linie.isConnected && document.elementFromPoint(stelle.x, stelle.y)?.closest(".cm-scroller")) return stelle;
        }
    }, zeile);
    await seite.mouse.click(x, y, { button: "right" });
    await seite.waitForSelector(".zk-kontextmenue");
    return seite.$$eval(".zk-kontextmenue > *", (teile) => teile.map((e) => e.getAttribute("role") === "separator" ? "-"
        : [e.id, e.querySelector(".zk-eintrag").textContent, e.querySelector(".zk-taste")?.textContent ?? "", !e.disabled]));
}

// Opens a task file through the editor's menu.
export async function AufgabeWaehlen(seite, datei) {
    await Editormenue(seite, 1);
    const wahl = await DateiGeben(seite, () => seite.click(".zk-kontextmenue #Aufgabe_pruefen"), datei);
    assert.equal(wahl.mehrfach, false);
}

// The task window once every case has its verdict: its title, the table's headers and rows,
// the summary.
export async function Aufgabenfenster(seite) {
    await seite.waitForSelector("#F_Aufgabe[open][data-geprueft]");
    return seite.$eval("#F_Aufgabe", (f) => ({
        titel: f.querySelector("h2").textContent,
        spalten: [...f.querySelectorAll("#SG_Faelle th")].map((t) => t.textContent),
        faelle: [...f.querySelectorAll("#SG_Faelle tbody tr")].map((r) => [...r.cells].map((c) => c.textContent)),
        ergebnis: f.querySelector("#L_Ergebnis").textContent,
    }));
}
