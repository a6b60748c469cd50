// SPDX-License-Identifier: GPL-3.0-or-later
#include "USyntaxhinweis.h"

#include "EKonvertierungsfehler.h"
#include "UBefehlssatz.h"
#include "UProgSpeicher.h"
#include "UZeilenUebersetzer.h"

#include <algorithm>
#include <vector>

namespace {

const char* const HexRegel =
    "Hexadezimal: $, x oder 0x, dann 1 bis 8 Ziffern 0–9, a–f, ohne Vorzeichen";

bool IstLeerraum(char c) {
    return c == ' ' || c == '\t';
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

bool IstHexziffer(char c) {
    return IstZiffer(c) || (c >= 'a' && c <= 'f');
}

bool NurLeerzeichen(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c == ' '; });
}

bool NurLeerraum(std::string_view t) {
    return std::all_of(t.begin(), t.end(), IstLeerraum);
}

// Whether the translator's own conversion takes the text.
bool IstZahl(std::string_view t) {
    try {
        OperandUmwandeln(std::string(t));
        return true;
    } catch (const EKonvertierungsfehler&) {
        return false;
    }
}

bool NimmtOperand(std::string_view wort) {
    return std::any_of(std::begin(Befehlssatz), std::end(Befehlssatz), [&](const TBefehlsart& a) {
        return a.Operand != TOperandform::Ohne && a.Kuerzel == wort;
    });
}

// Part of the line as typed, for quoting in a tooltip: short, cut at a character boundary, and
// without control characters, which a tooltip would not show.
std::string Zitat(std::string_view text) {
    constexpr std::size_t MaxBytes = 20;
    bool gekuerzt = false;
    if (text.size() > MaxBytes) {
        std::size_t n = MaxBytes;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        text = text.substr(0, n);
        gekuerzt = true;
    }
    std::string z = "„";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        z += b < 0x20 || b == 0x7F ? '?' : c;
    }
    if (gekuerzt)
        z += "…";
    return z + "“";
}

// Edit distance in which swapping two neighbours counts as one edit, the commonest typo.
std::size_t Abstand(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t ersetzen = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, ersetzen});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The mnemonic the user most likely meant, or none when nothing is close. Short words allow
// one edit, longer ones two; on a tie the mnemonic with the same first letter wins ("lade",
// two edits from add and from load, is rather load).
std::optional<std::string_view> Vorschlag(std::string_view wort) {
    if (wort.empty() || wort.size() > TBefehl::MaxKuerzel + 2)
        return std::nullopt;
    const std::size_t grenze = wort.size() >= 4 ? 2 : 1;
    std::optional<std::string_view> bester;
    std::size_t besterAbstand = grenze + 1;
    bool besterGleicherAnfang = false;
    for (const TBefehlsart& art : Befehlssatz) {
        // The empty slot and "kom" cannot be written.
        if (art.Code == TBefehlsCode::Keiner || art.Code == TBefehlsCode::Kom)
            continue;
        const std::size_t abstand = Abstand(wort, art.Kuerzel);
        const bool gleicherAnfang = art.Kuerzel[0] == wort[0];
        if (abstand < besterAbstand ||
            (abstand == besterAbstand && gleicherAnfang && !besterGleicherAnfang)) {
            bester = art.Kuerzel;
            besterAbstand = abstand;
            besterGleicherAnfang = gleicherAnfang;
        }
    }
    return bester;
}

// The operand mnemonic the word begins with when the rest of the word is a number ("load5").
std::optional<std::string_view> AngeklebterBefehl(std::string_view wort) {
    std::optional<std::string_view> gefunden;
    for (const TBefehlsart& art : Befehlssatz) {
        if (art.Operand == TOperandform::Ohne || wort.size() <= art.Kuerzel.size() ||
            wort.substr(0, art.Kuerzel.size()) != art.Kuerzel)
            continue;
        if (IstZahl(wort.substr(art.Kuerzel.size())) &&
            (!gefunden || art.Kuerzel.size() > gefunden->size()))
            gefunden = art.Kuerzel;
    }
    return gefunden;
}

// The line lowered as the translator sees it, beside the line as typed; lowering keeps every
// byte in place, so a position in one is the same position in the other.
struct TZeilentext {
    std::string_view Original;
    std::string Klein;
};

// Why the operand's first word, Klein[anfang, ende), is no number. What follows it only
// matters for a lone sign.
std::string ZahlHinweis(const TZeilentext& z, std::size_t anfang, std::size_t ende) {
    const std::string_view t = std::string_view(z.Klein).substr(anfang, ende - anfang);
    const std::string_view original = z.Original.substr(anfang, ende - anfang);
    const bool vorzeichen = t[0] == '-' || t[0] == '+';
    const std::string_view koerper = t.substr(vorzeichen ? 1 : 0);

    if (vorzeichen && koerper.empty()) {
        const std::string_view rest = std::string_view(z.Klein).substr(ende);
        const std::size_t weiter = rest.find_first_not_of(" \t");
        if (weiter != std::string_view::npos && IstZiffer(rest[weiter]))
            return "Zwischen " + Zitat(original) + " und der Zahl darf kein Leerzeichen stehen";
        return "Nach " + Zitat(original) + " fehlt die Zahl";
    }

    std::size_t praefix = 0;
    if (koerper[0] == '$')
        praefix = 1;
    else if (koerper.substr(0, 2) == "0x")
        praefix = 2;
    else if (koerper[0] == 'x' && koerper.size() > 1 && IstHexziffer(koerper[1]))
        praefix = 1; // a bare "x..." that goes on with letters is more likely a name
    if (praefix > 0) {
        const std::string_view ziffern = koerper.substr(praefix);
        if (vorzeichen)
            return std::string("Vorzeichen vor einer Hexadezimalzahl. ") + HexRegel;
        if (ziffern.empty())
            return std::string("Hexadezimalzahl ohne Ziffern. ") + HexRegel;
        const std::size_t falsch =
            std::find_if_not(ziffern.begin(), ziffern.end(), IstHexziffer) - ziffern.begin();
        if (falsch < ziffern.size()) {
            // Quote the whole character, which may take several bytes.
            const std::size_t pos = anfang + praefix + falsch;
            std::size_t laenge = 1;
            while (pos + laenge < ende &&
                   (static_cast<unsigned char>(z.Original[pos + laenge]) & 0xC0) == 0x80)
                ++laenge;
            return Zitat(z.Original.substr(pos, laenge)) + " ist keine Hexadezimalziffer. " +
                   HexRegel;
        }
        return std::string("Mehr als 8 Hexadezimalziffern. ") + HexRegel;
    }

    if (!koerper.empty() && std::all_of(koerper.begin(), koerper.end(), IstZiffer))
        return "Die Zahl liegt außerhalb von -2147483648 bis 2147483647";
    return Zitat(original) + " ist keine Zahl";
}

// Why the translator refuses the line; the checks go in the order a reader of the line would
// meet the fault, from its start.
std::string Begruendung(std::string_view zeile) {
    const TZeilentext z{zeile, Kleinschreiben(zeile)};
    const std::string_view t = z.Klein;

    if (NurLeerraum(t))
        return "Die Zeile enthält nur Leerzeichen – bitte löschen; eine leere Zeile ist erlaubt";
    if (t[0] == ' ')
        return "Leerzeichen am Zeilenanfang – bitte löschen";
    if (t[0] == '\t')
        return "Tabulator am Zeilenanfang – bitte löschen";

    const std::size_t wortEnde = std::min(t.find_first_of(" \t"), t.size());
    const std::string_view wort = t.substr(0, wortEnde);

    // Also the comment marks of other languages.
    if (wort[0] == '/' || wort[0] == ';' || wort[0] == '#')
        return "Kommentare beginnen mit „// “ (mit Leerzeichen)";
    if (wort == "end")
        return "Nach end darf nichts stehen";
    if (wort == "kom")
        return "kom ist kein Befehl; Kommentare beginnen mit „// “";

    if (!NimmtOperand(wort)) {
        if (const auto befehl = AngeklebterBefehl(wort))
            return "Zwischen „" + std::string(*befehl) + "“ und der Zahl fehlt ein Leerzeichen";
        const std::string unbekannt = "Unbekannter Befehl " + Zitat(z.Original.substr(0, wortEnde));
        if (const auto vorschlag = Vorschlag(wort))
            return unbekannt + " – meinten Sie " + std::string(*vorschlag) + "?";
        return unbekannt;
    }

    // The translator skips blanks before the number, so only the first separator matters.
    const std::size_t anfang = std::min(t.find_first_not_of(' ', wortEnde), t.size());
    if (anfang == t.size())
        return "Zu „" + std::string(wort) + "“ fehlt die Zahl, z. B. " + std::string(wort) + " 5";
    if (t[anfang] == '\t')
        return "Tabulator statt Leerzeichen zwischen Befehl und Zahl";

    const std::size_t ende = std::min(t.find_first_of(" \t", anfang), t.size());
    if (!IstZahl(t.substr(anfang, ende - anfang)))
        return ZahlHinweis(z, anfang, ende);
    const std::string_view rest = t.substr(ende);
    if (NurLeerzeichen(rest))
        return "Leerzeichen am Zeilenende – bitte löschen";
    if (NurLeerraum(rest))
        return "Tabulator am Zeilenende – bitte löschen";
    if (rest.substr(rest.find_first_not_of(" \t"), 2) == "//")
        return "Nach der Zahl darf nichts stehen; ein Kommentar braucht eine eigene Zeile";
    return "Nach der Zahl darf nichts stehen";
}

} // namespace

std::optional<std::string> Syntaxhinweis(std::string_view zeile, int zeilennummer) {
    if (zeilennummer > TProgrammspeicher::Anzahl)
        return "Zeile " + std::to_string(zeilennummer) + ": Ein Programm hat höchstens " +
               std::to_string(TProgrammspeicher::Anzahl) + " Zeilen";
    TBefehl befehl;
    TZeilenart art = Ungueltig;
    try {
        ZeileUebersetzen(zeile, befehl, art);
        if (art != Ungueltig)
            return std::nullopt;
    } catch (const EKonvertierungsfehler&) {
        // The transfer would stop here just as at a refused line.
    }
    return Begruendung(zeile);
}
