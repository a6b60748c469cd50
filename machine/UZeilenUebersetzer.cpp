// SPDX-License-Identifier: GPL-3.0-or-later
#include "UZeilenUebersetzer.h"

#include "EKonvertierungsfehler.h"
#include "UBefehlssatz.h"

#include <limits>

namespace {

// Knows lower-case digits only. ZeileUebersetzen lowers the whole line first; a direct caller of
// OperandUmwandeln must do so itself, or "$FF" is refused.
int HexZiffer(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Decimal with optional sign; false when the text is no int32.
bool DezimalLesen(std::string_view t, std::int32_t& wert) {
    bool negativ = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativ = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return false;
    std::int64_t betrag = 0;
    for (const char c : t) {
        if (!IstZiffer(c))
            return false;
        betrag = betrag * 10 + (c - '0');
        // Tested at each digit so that betrag cannot overflow on a long text. 2147483648 still
        // passes here, since with a minus it is the smallest int32; without one the range check
        // below refuses it.
        if (betrag > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false; // more digits can only make it bigger
    }
    const std::int64_t v = negativ ? -betrag : betrag;
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    wert = static_cast<std::int32_t>(v);
    return true;
}

// Hex digits after the prefix: up to 8 significant digits, taken as a 32-bit pattern.
bool HexLesen(std::string_view t, std::int32_t& wert) {
    if (t.empty())
        return false;
    std::uint32_t muster = 0;
    int signifikant = 0;
    for (const char c : t) {
        const int z = HexZiffer(c);
        if (z < 0)
            return false;
        // Leading zeros do not count: "$0000000001" has one significant digit. A ninth would push
        // the top bits out of muster unnoticed.
        if (signifikant > 0 || z != 0)
            ++signifikant;
        if (signifikant > 8)
            return false;
        muster = (muster << 4) | static_cast<std::uint32_t>(z);
    }
    // With the top bit set the value is negative: ffffffff gives -1.
    wert = static_cast<std::int32_t>(muster);
    return true;
}

} // namespace

std::string Kleinschreiben(std::string_view text) {
    std::string klein(text);
    for (std::size_t i = 0; i < klein.size(); ++i) {
        const auto c = static_cast<unsigned char>(klein[i]);
        if (c >= 'A' && c <= 'Z') {
            klein[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < klein.size()) {
            // U+00C0..U+00DE (without U+00D7, the multiplication sign) lie 0x20 below their
            // lower-case letters; in UTF-8 that is the second byte 0x80..0x9E.
            const auto d = static_cast<unsigned char>(klein[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                klein[i + 1] = static_cast<char>(d + 0x20);
            // Steps over the second byte, changed or not: Ä (C3 84) becomes ä (C3 A4) as one unit.
            ++i;
        }
    }
    return klein;
}

std::int32_t OperandUmwandeln(const std::string& text) {
    std::string_view t(text);
    // Skips blanks only; a tab, or a blank after the number, makes the conversion fail.
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    std::int32_t wert = 0;
    bool gelesen = false;
    // The prefix must come first: "-$5" goes to DezimalLesen, which refuses the "$".
    if (t.substr(0, 2) == "0x")
        gelesen = HexLesen(t.substr(2), wert);
    else if (!t.empty() && (t[0] == '$' || t[0] == 'x'))
        gelesen = HexLesen(t.substr(1), wert);
    else
        gelesen = DezimalLesen(t, wert);
    if (!gelesen)
        throw EKonvertierungsfehler(text);
    return wert;
}

void ZeileUebersetzen(std::string_view zeile, TBefehl& befehl, TZeilenart& zeilenart) {
    const std::string text = Kleinschreiben(zeile);
    // Holds for every way out that sets nothing else, including an exception from the operand.
    zeilenart = Ungueltig;
    // An empty line becomes an instruction like a comment, so line n still fills slot n.
    if (text.empty()) {
        zeilenart = Kommentar;
        befehl = TBefehl("kom", -1);
        return;
    }
    // Compares the whole line, so "end" followed by a blank does not match here.
    if (text == "end") {
        zeilenart = Ende;
        befehl = TBefehl("end", -1);
        return;
    }
    const std::size_t blank = text.find(' ');
    // Without a blank the word stays empty, so a bare "//" is no comment line.
    const std::string_view wort =
        blank == std::string::npos ? std::string_view{} : std::string_view(text).substr(0, blank);
    for (const TBefehlsart& art : Befehlssatz) {
        if (art.Operand != TOperandform::Ohne && wort == art.Kuerzel) {
            // Takes all the text after the first blank, so "5 6" throws. Converting before the
            // assignment leaves befehl untouched then.
            const std::int32_t operand = OperandUmwandeln(text.substr(blank + 1));
            befehl = TBefehl(art.Kuerzel, operand);
            zeilenart = MitOperand;
            return;
        }
    }
    // Any other word returns normally with Ungueltig, whereas a bad operand throws; callers must
    // handle both.
    if (wort == "//") {
        zeilenart = Kommentar;
        befehl = TBefehl("kom", -1);
    }
}
