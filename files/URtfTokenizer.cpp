// SPDX-License-Identifier: GPL-3.0-or-later
#include "URtfTokenizer.h"

#include <limits>

namespace {

// Splits RTF source into tokens, one per call of Naechstes. Braces and text runs are handled
// there; after a backslash Steuerfolge takes over, and it leaves anything that starts with a
// letter to Steuerwort. All three move the same Pos forward, so a token is read once and there is
// no way back. Name and Daten are views into Quelle, so the source has to outlive the tokens.
bool IstBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for anything but a hex digit, so the caller can test both digits before it consumes
// either.
int HexWert(char c) {
    if (IstZiffer(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

TRtfToken TRtfTokenizer::Naechstes() {
    while (Pos < Quelle.size() && (Quelle[Pos] == '\r' || Quelle[Pos] == '\n')) {
        ++Pos;
    }
    TRtfToken t;
    if (Pos >= Quelle.size()) {
        return t;
    }
    switch (Quelle[Pos]) {
    case '{':
        ++Pos;
        t.Art = TRtfToken::TArt::GruppeAuf;
        return t;
    case '}':
        ++Pos;
        t.Art = TRtfToken::TArt::GruppeZu;
        return t;
    case '\\':
        ++Pos;
        return Steuerfolge();
    default:
        break;
    }
    // The special characters were handled above, so the run holds at least one byte and the loop
    // makes progress. A line break ends it: "ab", LF, "cd" gives two Text tokens.
    const std::size_t start = Pos;
    while (Pos < Quelle.size()) {
        const char c = Quelle[Pos];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') {
            break;
        }
        ++Pos;
    }
    t.Art = TRtfToken::TArt::Text;
    t.Daten = Quelle.substr(start, Pos - start);
    return t;
}

TRtfToken TRtfTokenizer::Steuerfolge() {
    TRtfToken t;
    if (Pos >= Quelle.size()) {
        return t; // a lone backslash at the end means nothing
    }
    const char c = Quelle[Pos];
    if (IstBuchstabe(c)) {
        return Steuerwort();
    }
    ++Pos;
    // Only one character is consumed. With CR LF the LF stays behind and the next call of
    // Naechstes drops it, so the pair gives a single par.
    if (c == '\r' || c == '\n') {
        t.Art = TRtfToken::TArt::Wort;
        t.Name = "par";
        return t;
    }
    if (c == '\'') {
        if (Pos + 1 < Quelle.size()) {
            const int hoch = HexWert(Quelle[Pos]);
            const int tief = HexWert(Quelle[Pos + 1]);
            if (hoch >= 0 && tief >= 0) {
                Pos += 2;
                t.Art = TRtfToken::TArt::HexByte;
                // For \'e4 this is 14 * 16 + 4 = 228.
                t.Byte = static_cast<unsigned char>(hoch * 16 + tief);
                return t;
            }
        }
        // A broken \' stands for nothing; what follows it is read as usual.
    }
    t.Art = TRtfToken::TArt::Symbol;
    t.Zeichen = c;
    return t;
}

TRtfToken TRtfTokenizer::Steuerwort() {
    TRtfToken t;
    t.Art = TRtfToken::TArt::Wort;
    const std::size_t start = Pos;
    while (Pos < Quelle.size() && IstBuchstabe(Quelle[Pos])) {
        ++Pos;
    }
    // Longer runs of letters are no valid control word; they are read whole and named nothing,
    // so that the reader ignores them like any unknown word.
    if (Pos - start <= MaxWortlaenge) {
        t.Name = Quelle.substr(start, Pos - start);
    }

    // A minus belongs to the word only when a digit follows; otherwise it stays in the source and
    // is read as text.
    const bool negativ =
        Pos + 1 < Quelle.size() && Quelle[Pos] == '-' && IstZiffer(Quelle[Pos + 1]);
    if (negativ) {
        ++Pos;
    }
    if (Pos < Quelle.size() && IstZiffer(Quelle[Pos])) {
        // Huge values saturate instead of overflowing; every digit is still consumed.
        constexpr std::int64_t grenze = std::numeric_limits<std::int32_t>::max();
        std::int64_t wert = 0;
        while (Pos < Quelle.size() && IstZiffer(Quelle[Pos])) {
            // The test comes before the multiplication, so wert never exceeds ten times the limit
            // plus 9, which fits in 64 bits.
            if (wert <= grenze) {
                wert = wert * 10 + (Quelle[Pos] - '0');
            }
            ++Pos;
        }
        if (wert > grenze) {
            // The negative range reaches one further: -99999999999 becomes -2147483648, the
            // positive counterpart 2147483647.
            wert = negativ ? grenze + 1 : grenze;
        }
        t.HatParameter = true;
        t.Parameter = static_cast<std::int32_t>(negativ ? -wert : wert);
    }
    // One blank ends the control word and is swallowed; a second one is text.
    if (Pos < Quelle.size() && Quelle[Pos] == ' ') {
        ++Pos;
    }

    // This has to follow the blank, because the raw bytes start right after it. A missing or
    // negative count gives no bytes, and one past the end is cut to what is left.
    if (t.Name == "bin") {
        const std::size_t rest = Quelle.size() - Pos;
        std::size_t laenge = t.Parameter > 0 ? static_cast<std::size_t>(t.Parameter) : 0;
        if (laenge > rest) {
            laenge = rest;
        }
        t.Art = TRtfToken::TArt::Binaer;
        t.Daten = Quelle.substr(Pos, laenge);
        Pos += laenge;
    }
    return t;
}
