// SPDX-License-Identifier: GPL-3.0-or-later
#include "UCodepage.h"

#include "UUtf8.h"

#include <cerrno>

namespace {

const iconv_t KeinHandle = reinterpret_cast<iconv_t>(-1);

struct TName {
    int Codepage;
    const char* Name;
};

// Pages that iconv knows as "CP<n>" and the ones it names otherwise. Only pages that keep ASCII
// in 0x00-0x7F are listed, because the reader passes ASCII text through unchanged.
constexpr int CpSeiten[] = {437,  720,  737,  775,  850,  852,  855,  857,  858, 860, 861,
                            862,  863,  864,  865,  866,  869,  874,  932,  936, 949, 950,
                            1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
constexpr TName AndereNamen[] = {
    {1361, "JOHAB"},         {10000, "MACINTOSH"},
    {10007, "MAC-CYRILLIC"}, {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},       {20127, "ASCII"},
    {28591, "ISO-8859-1"},   {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},   {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},   {65001, "UTF-8"},
};

std::string IconvName(int cp) {
    for (const int seite : CpSeiten) {
        if (seite == cp) {
            return "CP" + std::to_string(cp);
        }
    }
    for (const TName& n : AndereNamen) {
        if (n.Codepage == cp) {
            return n.Name;
        }
    }
    return {};
}

struct TCharset {
    int Charset;
    int Codepage;
};

// \fcharset values and their Windows code pages.
constexpr TCharset Charsets[] = {
    {0, 1252},   // ANSI
    {77, 10000}, // Mac Roman
    {128, 932},  // Shift-JIS
    {129, 949},  // Hangul
    {130, 1361}, // Johab
    {134, 936},  // GB2312
    {136, 950},  // Big5
    {161, 1253}, // Greek
    {162, 1254}, // Turkish
    {163, 1258}, // Vietnamese
    {177, 1255}, // Hebrew
    {178, 1256}, // Arabic
    {186, 1257}, // Baltic
    {204, 1251}, // Cyrillic
    {222, 874},  // Thai
    {238, 1250}, // Eastern European
    {254, 437},  // PC 437
    {255, 850},  // OEM
};

} // namespace

int CodepageFuerCharset(int charset) {
    for (const TCharset& c : Charsets) {
        if (c.Charset == charset) {
            return c.Codepage;
        }
    }
    return 0;
}

TCodepages::~TCodepages() {
    for (auto& [schluessel, handle] : Handles) {
        if (handle != KeinHandle) {
            iconv_close(handle);
        }
    }
}

iconv_t TCodepages::Handle(int codepage, bool nachUtf8) {
    const auto schluessel = std::make_pair(codepage, nachUtf8);
    const auto it = Handles.find(schluessel);
    if (it != Handles.end()) {
        return it->second;
    }
    iconv_t handle = KeinHandle;
    const std::string name = IconvName(codepage);
    if (!name.empty()) {
        handle = nachUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
    }
    Handles.emplace(schluessel, handle);
    return handle;
}

void TCodepages::NachUtf8(int codepage, std::string_view bytes, std::string& ziel) {
    iconv_t cd = Handle(codepage, true);
    if (cd == KeinHandle) {
        cd = Handle(StandardCodepage, true);
    }
    if (cd == KeinHandle) {
        // Without the C library's conversion modules, Latin-1 is the best that remains.
        for (const char c : bytes) {
            Utf8Anhaengen(ziel, static_cast<unsigned char>(c));
        }
        return;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ein = const_cast<char*>(bytes.data()); // iconv does not write its input
    std::size_t einRest = bytes.size();
    char puffer[1024];
    while (einRest > 0) {
        char* aus = puffer;
        std::size_t ausRest = sizeof puffer;
        const std::size_t r = iconv(cd, &ein, &einRest, &aus, &ausRest);
        ziel.append(puffer, static_cast<std::size_t>(aus - puffer));
        if (r != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        Utf8Anhaengen(ziel, Ersatzzeichen);
        if (errno == EINVAL) {
            break; // the bytes end inside a character
        }
        ++ein; // EILSEQ: drop the byte and go on with the next one
        --einRest;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

std::optional<unsigned char> TCodepages::EinzelByte(int codepage, char32_t zeichen) {
    iconv_t cd = Handle(codepage, false);
    if (cd == KeinHandle) {
        return std::nullopt;
    }
    std::string utf8;
    Utf8Anhaengen(utf8, zeichen);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ein = utf8.data();
    std::size_t einRest = utf8.size();
    char puffer[8];
    char* aus = puffer;
    std::size_t ausRest = sizeof puffer;
    if (iconv(cd, &ein, &einRest, &aus, &ausRest) == static_cast<std::size_t>(-1) ||
        aus - puffer != 1) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(puffer[0]);
}
