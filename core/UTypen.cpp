#include "UTypen.h"

#include <array>
#include <utility>

TBefehlsCode BefehlsCode(std::string_view kuerzel) {
    using C = TBefehlsCode;
    static constexpr std::array<std::pair<std::string_view, TBefehlsCode>, 22> Tabelle{{
        {"add", C::Add},       {"cadd", C::Cadd},   {"iadd", C::Iadd},   {"sub", C::Sub},
        {"csub", C::Csub},     {"isub", C::Isub},   {"mult", C::Mult},   {"cmult", C::Cmult},
        {"imult", C::Imult},   {"div", C::Div},     {"cdiv", C::Cdiv},   {"idiv", C::Idiv},
        {"load", C::Load},     {"cload", C::Cload}, {"iload", C::Iload}, {"store", C::Store},
        {"istore", C::Istore}, {"goto", C::Goto},   {"igoto", C::Igoto}, {"jzero", C::Jzero},
        {"end", C::End},       {"kom", C::Kom},
    }};
    for (const auto& [text, code] : Tabelle)
        if (text == kuerzel)
            return code;
    return C::Keiner;
}
