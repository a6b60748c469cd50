// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// The instruction codes the processor switches on, one per row of UBefehle.def. The mnemonic
// text is translated once, when a TBefehl is made, so that executing an instruction never
// compares strings. Keiner (the first row): empty or unknown Kuerzel, executes without effect.
enum class TBefehlsCode : std::uint8_t {
#define ZK_BEFEHL(kuerzel, code, operand, zugriff, adresse, wert, operation) code,
#include "UBefehle.def"
#undef ZK_BEFEHL
};

// The code of a mnemonic given as exact lower-case text; Keiner for anything else.
TBefehlsCode BefehlsCode(std::string_view kuerzel);

// One instruction, copied by value. Kuerzel is the mnemonic as the display shows it
// (at most 6 characters, NUL-terminated); Code is derived from it and kept beside it.
struct TBefehl {
    static constexpr std::size_t MaxKuerzel = 6;

    char Kuerzel[MaxKuerzel + 1] = {};
    TBefehlsCode Code = TBefehlsCode::Keiner;
    std::int32_t Operand = 0;

    TBefehl() = default;
    // Longer texts are cut to six characters, and the code follows the text as stored.
    TBefehl(std::string_view kuerzel, std::int32_t operand) : Operand(operand) {
        const std::string_view text = kuerzel.substr(0, MaxKuerzel);
        if (!text.empty())
            std::memcpy(Kuerzel, text.data(), text.size());
        Code = BefehlsCode(text);
    }

    std::string_view KuerzelText() const { return std::string_view(Kuerzel); }
    // "kuerzel operand", as messages and hints name the instruction.
    std::string Text() const;

    friend bool operator==(const TBefehl& a, const TBefehl& b) {
        return a.KuerzelText() == b.KuerzelText() && a.Operand == b.Operand;
    }
    friend bool operator!=(const TBefehl& a, const TBefehl& b) { return !(a == b); }
};

static_assert(std::is_trivially_copyable_v<TBefehl> && sizeof(TBefehl) <= 12,
              "an instruction is copied at every fetch");

// The instruction of a reset processor and of a fetch outside program memory.
inline TBefehl LeererBefehl() {
    return TBefehl({}, -1);
}
