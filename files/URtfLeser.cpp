// SPDX-License-Identifier: GPL-3.0-or-later
#include "URtfLeser.h"

#include "ELadefehler.h"
#include "UCodepage.h"
#include "UProgrammDatei.h"
#include "URtfTokenizer.h"
#include "UUtf8.h"
#include "UZeilenSammler.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

namespace {

// Deeper nesting is taken for a broken or hostile file rather than followed.
constexpr std::size_t MaxTiefe = 1000;

// Destinations whose text is not body text, sorted for binary search. Every {\* ...} group is
// skipped as well, so this list holds the ones that writers also emit without \*.
// clang-format off
constexpr std::string_view UebersprungeneZiele[] = {
    "aftncn",            "aftnsep",           "aftnsepc",          "annotation",        "atnauthor",
    "atndate",           "atnid",             "atnref",            "author",            "bkmkend",
    "bkmkstart",         "buptim",            "category",          "colortbl",          "comment",
    "company",           "creatim",           "datafield",         "do",                "doccomm",
    "docvar",            "falt",              "fchars",            "filetbl",           "fldinst",
    "fonttbl",           "footer",            "footerf",           "footerl",           "footerr",
    "footnote",          "ftncn",             "ftnsep",            "ftnsepc",           "header",
    "headerf",           "headerl",           "headerr",           "info",              "keywords",
    "lchars",            "listoverridetable", "listtable",         "listtext",          "manager",
    "nesttableprops",    "nonesttables",      "nonshppict",        "object",            "operator",
    "panose",            "pict",              "pn",                "pntext",            "pntxta",
    "pntxtb",            "printim",           "private",           "revtbl",            "revtim",
    "rsidtbl",           "rxe",               "shp",               "shpgrp",            "shpinst",
    "shprslt",           "stylesheet",        "subject",           "tc",                "tcn",
    "template",          "title",             "txe",               "userprops",         "xe",
    "xmlnstbl",
};
// clang-format on

constexpr bool ZieleSortiert() {
    for (std::size_t i = 1; i < std::size(UebersprungeneZiele); ++i) {
        if (!(UebersprungeneZiele[i - 1] < UebersprungeneZiele[i])) {
            return false;
        }
    }
    return true;
}
static_assert(ZieleSortiert(), "binary search needs the destinations sorted");

bool IstUebersprungenesZiel(std::string_view name) {
    return std::binary_search(std::begin(UebersprungeneZiele), std::end(UebersprungeneZiele), name);
}

// Control words that stand for one character.
char32_t ZeichenWort(std::string_view name) {
    static const std::map<std::string_view, char32_t> woerter = {
        {"tab", U'\t'},      {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},
        {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},
        {"zwnj", 0x200C},    {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    const auto it = woerter.find(name);
    return it == woerter.end() ? 0 : it->second;
}

struct TGruppe {
    bool Ueberspringen = false;  // the group's text is not body text
    bool Schrifttabelle = false; // the group declares fonts
    std::int32_t Uc = 1;         // fallback characters after \uN
    std::int32_t Schrift = -1;   // -1: the document's default font
    // \upr holds the same text twice, in the code page and in Unicode ({\*\ud ...}); only
    // the Unicode copy is read. Upr: the group is such a pair (met in body text); UnterUpr:
    // the group is one of its two halves.
    bool Upr = false;
    bool UnterUpr = false;
};

struct TSchrift {
    int Charset = 0; // code page from \fcharset, 0 if none
    int Cpg = 0;     // code page from \cpg, 0 if none
};

class TRtfLeser {
public:
    explicit TRtfLeser(std::string_view rtf) : Tokenizer(rtf), Zeilen(Codepages) {}

    std::vector<std::string> Lesen();

private:
    void Wort(const TRtfToken& t);
    void Schriftwort(const TRtfToken& t);
    void Symbol(char zeichen);
    void Unicode(std::int32_t n);
    bool FallbackUeberspringen(TRtfToken& t);
    int Codepage() const;
    TGruppe& Gruppe() { return Gruppen.back(); }

    TRtfTokenizer Tokenizer;
    TCodepages Codepages;
    TZeilenSammler Zeilen;
    std::vector<TGruppe> Gruppen;
    std::map<std::int32_t, TSchrift> Schriften;
    std::int32_t DefinierteSchrift = 0;
    std::int32_t StandardSchrift = 0;
    int DokumentCodepage = StandardCodepage;
    std::int64_t Fallback = 0; // characters still to skip after \uN
};

std::vector<std::string> TRtfLeser::Lesen() {
    for (;;) {
        TRtfToken t = Tokenizer.Naechstes();
        switch (t.Art) {
        case TRtfToken::TArt::Ende:
            return Zeilen.Ende(); // a missing final brace is tolerated
        case TRtfToken::TArt::GruppeAuf:
            if (Gruppen.size() >= MaxTiefe) {
                throw ELadefehler();
            }
            Fallback = 0;
            Gruppen.push_back(Gruppen.empty() ? TGruppe{} : Gruppe());
            if (Gruppen.size() > 1) {
                Gruppe().UnterUpr = Gruppen[Gruppen.size() - 2].Upr;
                Gruppe().Upr = false;
            }
            continue;
        case TRtfToken::TArt::GruppeZu:
            Fallback = 0;
            Gruppen.pop_back();
            if (Gruppen.empty()) {
                return Zeilen.Ende(); // whatever follows the document is not part of it
            }
            continue;
        default:
            break;
        }

        if (Gruppe().Ueberspringen) {
            if (t.Art == TRtfToken::TArt::Symbol && t.Zeichen == '*') {
                Gruppe().Schrifttabelle = false;
            } else if (t.Art == TRtfToken::TArt::Wort && t.Name == "ud" && Gruppe().UnterUpr) {
                Gruppe().Ueberspringen = false; // the Unicode half of \upr
            } else if (t.Art == TRtfToken::TArt::Wort && Gruppe().Schrifttabelle) {
                Schriftwort(t);
            }
            continue;
        }
        if (FallbackUeberspringen(t)) {
            continue;
        }
        switch (t.Art) {
        case TRtfToken::TArt::Wort:
            Wort(t);
            break;
        case TRtfToken::TArt::Symbol:
            Symbol(t.Zeichen);
            break;
        case TRtfToken::TArt::HexByte: {
            const char byte = static_cast<char>(t.Byte);
            Zeilen.Bytes(Codepage(), std::string_view(&byte, 1));
            break;
        }
        case TRtfToken::TArt::Text:
            Zeilen.Bytes(Codepage(), t.Daten);
            break;
        default: // \bin data is never text
            break;
        }
    }
}

// Skips the fallback characters that follow \uN: each control word, symbol, \'hh or text byte
// counts as one. Returns true when the whole token was skipped.
bool TRtfLeser::FallbackUeberspringen(TRtfToken& t) {
    if (Fallback <= 0) {
        return false;
    }
    if (t.Art == TRtfToken::TArt::Text) {
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(Fallback, static_cast<std::int64_t>(t.Daten.size())));
        Fallback -= static_cast<std::int64_t>(n);
        t.Daten.remove_prefix(n);
        return t.Daten.empty();
    }
    --Fallback;
    return true;
}

void TRtfLeser::Wort(const TRtfToken& t) {
    const std::string_view n = t.Name;
    const std::int32_t p = t.HatParameter ? t.Parameter : 0;
    if (IstUebersprungenesZiel(n)) {
        Gruppe().Ueberspringen = true;
        Gruppe().Schrifttabelle = n == "fonttbl";
    } else if (n == "upr") {
        Gruppe().Ueberspringen = true;
        Gruppe().Upr = true;
    } else if (n == "par" || n == "line" || n == "cell" || n == "nestcell") {
        Zeilen.ZeilenEnde();
    } else if (n == "page" || n == "sect" || n == "column" || n == "row" || n == "nestrow") {
        Zeilen.ZeilenEndeWennText();
    } else if (n == "u") {
        Unicode(p);
    } else if (n == "uc") {
        Gruppe().Uc = std::max<std::int32_t>(p, 0);
    } else if (n == "f") {
        Gruppe().Schrift = p;
    } else if (n == "plain") {
        Gruppe().Schrift = -1;
    } else if (n == "deff") {
        StandardSchrift = p;
    } else if (n == "ansi") {
        DokumentCodepage = StandardCodepage;
    } else if (n == "ansicpg") {
        DokumentCodepage = p;
    } else if (n == "pc") {
        DokumentCodepage = 437;
    } else if (n == "pca") {
        DokumentCodepage = 850;
    } else if (n == "mac") {
        DokumentCodepage = 10000;
    } else if (const char32_t z = ZeichenWort(n); z != 0) {
        Zeilen.Zeichen(z);
    }
}

void TRtfLeser::Schriftwort(const TRtfToken& t) {
    const std::int32_t p = t.HatParameter ? t.Parameter : 0;
    if (t.Name == "f") {
        DefinierteSchrift = p;
    } else if (t.Name == "fcharset") {
        Schriften[DefinierteSchrift].Charset = CodepageFuerCharset(p);
    } else if (t.Name == "cpg") {
        Schriften[DefinierteSchrift].Cpg = p;
    }
}

void TRtfLeser::Symbol(char zeichen) {
    switch (zeichen) {
    case '*':
        Gruppe().Ueberspringen = true;
        Gruppe().Schrifttabelle = false;
        break;
    case '~':
        Zeilen.Zeichen(0x00A0);
        break;
    case '_':
        Zeilen.Zeichen(0x2011);
        break;
    case '{':
    case '}':
    case '\\':
        // Kept as bytes: a double-byte writer may escape a trail byte this way.
        Zeilen.Bytes(Codepage(), std::string_view(&zeichen, 1));
        break;
    default: // \- (optional hyphen) and the rest stand for nothing
        break;
    }
}

void TRtfLeser::Unicode(std::int32_t n) {
    std::int64_t wert = n;
    if (wert < 0) {
        wert += 65536;
    }
    if (wert < 0) {
        Zeilen.Zeichen(Ersatzzeichen);
    } else if (wert <= 0xFFFF) {
        Zeilen.Utf16Einheit(static_cast<std::uint16_t>(wert));
    } else {
        Zeilen.Zeichen(static_cast<char32_t>(wert)); // beyond U+10FFFF this gives U+FFFD
    }
    Fallback = Gruppe().Uc;
}

int TRtfLeser::Codepage() const {
    const std::int32_t schrift =
        Gruppen.back().Schrift >= 0 ? Gruppen.back().Schrift : StandardSchrift;
    const auto it = Schriften.find(schrift);
    if (it != Schriften.end()) {
        if (it->second.Cpg != 0) {
            return it->second.Cpg;
        }
        if (it->second.Charset != 0) {
            return it->second.Charset;
        }
    }
    return DokumentCodepage;
}

} // namespace

std::vector<std::string> RtfLesen(std::string_view rtf) {
    if (!IstRtf(rtf)) {
        throw ELadefehler();
    }
    return TRtfLeser(rtf).Lesen();
}
