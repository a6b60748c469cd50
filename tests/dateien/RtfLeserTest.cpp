// SPDX-License-Identifier: GPL-3.0-or-later
#include "ELadefehler.h"
#include "URtfLeser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds RTF documents to RtfLesen and compares the lines it returns. The cases stand in tables by
// topic, such as paragraphs, control words, skipped destinations, Unicode escapes and code pages,
// and all of them run through the one parameterized test. A case pairs a short document with its
// exact lines, so blanks and empty lines count too. The last test covers input without an RTF
// header, which must be refused with a load error.
struct TFall {
    const char* Name;
    std::string Rtf;
    // An empty list means a document without any paragraph, while a list with one empty string
    // means one empty line: "{\rtf1 \par}" gives the latter.
    std::vector<std::string> Zeilen;
};

// GoogleTest finds this by the argument's type and shows the case name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class RtfLeser : public testing::TestWithParam<TFall> {};

TEST_P(RtfLeser, LiestZeilen) {
    EXPECT_EQ(RtfLesen(GetParam().Rtf), GetParam().Zeilen);
}

// clang-format off
const TFall Absaetze[] = {
    {"EinfacheAbsaetze", R"({\rtf1\ansi load 1\par store 2\par})", {"load 1", "store 2"}},
    {"LetzterAbsatzOhnePar", R"({\rtf1 load 1\par end})", {"load 1", "end"}},
    {"LeereAbsaetzeAmEnde", R"({\rtf1 end\par\par\par})", {"end", "", ""}},
    {"NurEinPar", R"({\rtf1 \par})", {""}},
    {"LeeresDokument", R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}})", {}},
    {"FehlendeSchlussklammer", R"({\rtf1 load 1\par end)", {"load 1", "end"}},
    {"TextNachDemDokument", R"({\rtf1 end}danach\par mehr)", {"end"}},
    {"BackslashVorZeilenumbruch", "{\\rtf1 load 1\\\nstore 2\\\r\nend\\\r}",
     {"load 1", "store 2", "end"}},
    {"ZeilenumbruecheImQuelltext", "{\\rtf1 lo\r\nad\n 1\\par\r\n}", {"load 1"}},
    {"LeerzeichenNachSteuerwort", R"({\rtf1\fs20  zwei\tab  x \par\b0   drei  \par})",
     {" zwei\t x ", "  drei  "}},
    {"LineEndetZeile", R"({\rtf1 a\line b\par})", {"a", "b"}},
    {"AbsatzformateEndenNichts", R"({\rtf1 a\pard b\plain c\sectd d\par})", {"abcd"}},
    {"SeiteAbschnittSpalteNurMitText", R"({\rtf1 a\page b\par\page\sect c\column\column d\sect})",
     {"a", "b", "c", "d"}},
    {"TabellenzellenZeileFuerZeile",
     R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b1\par b2\cell\row)"
     R"(\trowd\cellx1000\cellx2000\pard\intbl\cell c\cell\row\pard end\par})",
     {"a", "b1", "b2", "", "c", "end"}},
    {"RowMitTextEndetZeile", R"({\rtf1 a\cell x\row y\par})", {"a", "x", "y"}},
};

const TFall Steuerwoerter[] = {
    {"UnbekannteWoerterMitParameter", R"({\rtf1\foo-12 a\bar7b\qux c\par})", {"abc"}},
    {"WortMitMehrAls32Buchstaben", R"({\rtf1 a\abcdefghijklmnopqrstuvwxyzabcdefgh5 b\par})",
     {"ab"}},
    {"Steuersymbole",
     R"({\rtf1 a\~b\-c\{d\}e\\f\tab g\_h)"
     R"(\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\par})",
     {"a\u00A0bc{d}e\\f\tg\u2011h\u2014\u2013\u2018\u2019\u201C\u201D\u2022"}},
    {"KaputtesHexEscape", R"({\rtf1 a\'g1b\'4\par})", {"ag1b4"}},
    {"ZeilenumbruchZeichenImTextEntfallen", R"({\rtf1 a\'0d\'0ab\u10?c\par})", {"abc"}},
    {"RiesigeZahlen",
     R"({\rtf1 a\u99999999999999?\u-99999999999?{\uc99999999999\u65 bcd})"
     R"(e\f99999999999 f\fs-2147483649 g\par})",
     {"a\uFFFD\uFFFDAefg"}},
};

// In the first case each letter from a to k stands between destinations that must give no text, so
// a lost or extra letter shows which one went wrong. A field keeps its result and drops its
// instruction, with or without \*. Braces and backslashes within \bin data are not syntax: after
// \bin6 the six bytes "}{\\x}" are skipped and the next brace closes the picture. A negative or
// missing length skips nothing.
const TFall Ziele[] = {
    {"NichtTextzieleUebersprungen",
     R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}})"
     R"({\info{\title Titel}{\author Autor}}{\*\generator Writer 1.0;})"
     R"({\header Kopf\par}{\footer Fuss\par}{\headerl L}{\footerf F}\pard )"
     R"(a{\footnote\pard Fussnote\par}b{\pict\wmetafile8 0102ab})"
     R"(c{\object\objemb{\*\objdata 01}{\result x}})"
     R"(d{\listtext 1.\tab}e{\pntext\f0 2.\tab}{\*\pn\pnlvlbody{\pntxta .}}f)"
     R"({\shp{\*\shpinst{\sp{\sn t}{\sv 1}}}{\shprslt Form}}g{\nonshppict{\pict 00}}h)"
     R"({\xe{\txe Index}}i{\tc Inhalt}j{\*\bkmkstart m}{\*\unbekannt{\sub Text}}k\par})",
     {"abcdefghijk"}},
    {"FeldergebnisOhneBefehl",
     R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt Link}})"
     R"( und {\field{\fldinst PAGE}{\fldrslt 3}}\par})",
     {"Link und 3"}},
    {"BinaerdatenMitKlammern", R"({\rtf1 a{\pict\bin6 }{\\x}}b\bin4 \}{\c\bin-5 d\bin e\par})",
     {"abcde"}},
};

// \upr carries its text twice; a reader that knows \ud takes the Unicode copy only.
const TFall Upr[] = {
    {"UprNurDieUnicodeFassung",
     R"({\rtf1\ansi\ansicpg1252 {\upr{\loch // Gr\'f6\'dfe ?}{\*\ud{\loch // Gr\u246\'f6\u223\'dfe )"
     R"(\u8364\'80}}}\par end\par})",
     {"// Größe €", "end"}},
    {"UprOhneSternchen", R"({\rtf1 {\upr{a}{\ud{b}}}c\par})", {"bc"}},
    {"UprSchrifttabelleAusUd",
     R"({\rtf1{\upr{\fonttbl{\f0\fcharset0 A;}}{\*\ud{\fonttbl{\f0\fcharset204 A;}}}}\f0\'cf\par})",
     {"П"}},
    {"UprInUebersprungenemZiel", R"({\rtf1{\header{\upr{k}{\*\ud{l}}}}a\par})", {"a"}},
    {"UdOhneUpr", R"({\rtf1 a{\*\ud{b}}c\par})", {"ac"}},
};

// Nested tables as Word writes them: the row's properties after its cells, and a paragraph
// mark for readers without nested tables in {\nonesttables ...}.
const TFall VerschachtelteTabellen[] = {
    {"JederZellabsatzEineZeile",
     R"({\rtf1\ansi\trowd\cellx4000\pard\intbl\itap1 // au\'dfen\par)" "\n"
     R"(\pard\intbl\itap2 cload 1\nestcell store 1\par load 1\nestcell)" "\n"
     R"({\*\nesttableprops\trowd\itap2\cellx1500\cellx3000\nestrow}{\nonesttables\par})" "\n"
     R"(\pard\intbl\itap2 add 1\nestcell\nestcell)" "\n"
     R"({\*\nesttableprops\trowd\itap2\cellx1500\cellx3000\nestrow}{\nonesttables\par})" "\n"
     R"(\pard\intbl\itap1 end\cell\row\pard})",
     {"// außen", "cload 1", "store 1", "load 1", "add 1", "", "end"}},
    {"ZeileneigenschaftenOhneSternchen",
     R"({\rtf1 a\nestcell{\nesttableprops\trowd\itap2 x\nestrow}{\nonesttables\par}b\par})",
     {"a", "b"}},
    {"NestrowNachTextEndetZeile", R"({\rtf1 a\nestrow b\par})", {"a", "b"}},
};

const TFall Unicode[] = {
    {"UnicodeMitFallback", R"({\rtf1\uc1 \u228?\u-10179\'3f\u-8704\'3f \u8364\'80\u-4064?\par})",
     {"ä\U0001F600 €\uF020"}},
    {"SurrogatpaarOhneFallback", R"({\rtf1 \uc0 \u55357\uc1 \u56832\'3f x\par})", {"\U0001F600 x"}},
    {"EinzelneSurrogate", R"({\rtf1\u-10179?x\u-8704?\par})", {"\uFFFDx\uFFFD"}},
    {"UcGiltInDerGruppe",
     R"({\rtf1\uc2 {\uc0 \u228 x}\u246 ab{\u252\'fc\'fc}{\uc1 \u223\'df}\u223\'df\'dfc\par})",
     {"äxöüßßc"}},
    {"FallbackZaehltSteuerwortAlsEins", R"({\rtf1\uc2 \u228\tab\'e4x\par})", {"äx"}},
};

// The code page comes from the current font if it names one, else from the document; \cpg wins
// over \fcharset, and an unknown page reads as 1252. In a double-byte font the lead byte waits for
// its partner however that is written: as a hex escape, as an escaped backslash (\'95\\) or as a
// plain letter (\'83A). If no valid partner follows, the lead byte becomes U+FFFD and the next
// character is read on its own. \plain goes back to the font from \deff, so with \deff1 the byte
// E4 is Cyrillic again after it.
const TFall Codepages[] = {
    {"Hex1252", R"({\rtf1\ansi\ansicpg1252 \'e4\'F6\'fc\'df\'80\'93\'94\par})", {"äöüß€“”"}},
    {"RoheAchtBitBytes", "{\\rtf1\\ansi \xE4\xF6\\par}", {"äö"}},
    {"Ansicpg1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\par})", {"При"}},
    {"Pc437", R"({\rtf1\pc \'84\par})", {"ä"}},
    {"MacRoman", R"({\rtf1\mac \'8a\par})", {"ä"}},
    {"Fcharset128DoppelBytes",
     R"({\rtf1\ansi\ansicpg1252\deff0)"
     R"({\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset128 MS Gothic;}})"
     R"(\f0\'e4{\f1 \'82\'a0\'82\'a2\'95\\\'83A}\'e4\par})",
     {"äあい表アä"}},
    {"Fcharset129", R"({\rtf1{\fonttbl{\f2\fcharset129 Gulim;}}\f2\'c7\'d1\par})", {"한"}},
    {"DoppelByteOhneFolgebyte", R"({\rtf1{\fonttbl{\f1\fcharset128 G;}}\f1 a\'82\par})",
     {"a\uFFFD"}},
    // A pair that is no character gives up its lead byte only.
    {"DoppelByteMitFalschemFolgebyte",
     R"({\rtf1{\fonttbl{\f1\fcharset128 G;}}\f1 \'82 a\'85\'82\'a0\par})", {"\uFFFD a\uFFFDあ"}},
    {"Fcharset134", R"({\rtf1{\fonttbl{\f1\fcharset134 S;}}\f1 \'d6\'d0\'ce\'c4\par})", {"中文"}},
    {"Fcharset136", R"({\rtf1{\fonttbl{\f1\fcharset136 M;}}\f1 \'a4\'a4\'a4\'e5\par})", {"中文"}},
    {"HebraeischBisZumLetztenZeichen", R"({\rtf1\ansi\ansicpg1255 \'f9\'ec\'e5\'ed\par})",
     {"שלום"}},
    {"VietnamesischOhneZusammensetzen", R"({\rtf1\ansi\ansicpg1258 Vi\'ea\'f2t\par})",
     {"Vi\u00EA\u0323t"}},
    {"Cpg720", R"({\rtf1{\fonttbl{\f0\cpg720 X;}}\f0\'a1\par})", {"\u0629"}},
    {"Ansicpg65001", R"({\rtf1\ansi\ansicpg65001 \'e4\'b8\'ad\'ffx\'e4\'b8\par})",
     {"中\uFFFDx\uFFFD"}},
    {"SchrifttabelleOhneGruppen",
     R"({\rtf1\ansi\ansicpg1252)"
     R"({\fonttbl\f0\fswiss\fcharset0 Helvetica;\f1\fnil\fcharset204 PT Sans;})"
     R"(\f1 \'cf\f0 \'e4\par})",
     {"Пä"}},
    {"CpgVorCharset", R"({\rtf1{\fonttbl{\f0\fcharset0\cpg1251 X;}}\f0\'cf\par})", {"П"}},
    {"PlainKehrtZurStandardschrift",
     R"({\rtf1\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}\'e4\f0\'e4\plain\'e4\par})",
     {"дäд"}},
    {"UnbekannteCodepageWie1252", R"({\rtf1\ansi\ansicpg4711 \'e4\par})", {"ä"}},
};

const TFall Schreiber[] = {
    {"WordPad",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031"
     "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
     "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
     "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 load 1\\par\r\n"
     "// Gr\\'f6\\'dfe\\par\r\n"
     "\\par\r\n"
     "end\\par\r\n}\r\n",
     {"load 1", "// Größe", "", "end"}},
    {"TextEdit",
     "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
     "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
     "{\\colortbl;\\red255\\green255\\blue255;}\n"
     "{\\*\\expandedcolortbl;;}\n"
     "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
     "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n"
     "\\f0\\fs24 \\cf0 load 1\\\n"
     "\\\n"
     "// \\uc0\\u8364 \\'e4\\\n"
     "end}",
     {"load 1", "", "// €ä", "end"}},
};
// clang-format on

std::string Name(const testing::TestParamInfo<TFall>& fall) {
    // These become test names, so within one table they must be unique and consist of letters,
    // digits or underscores.
    return fall.param.Name;
}

// Each table needs its own line here, as its cases would not run without one. The first argument
// prefixes the test names, so two tables may use the same case name.
INSTANTIATE_TEST_SUITE_P(Absaetze, RtfLeser, testing::ValuesIn(Absaetze), Name);
INSTANTIATE_TEST_SUITE_P(Steuerwoerter, RtfLeser, testing::ValuesIn(Steuerwoerter), Name);
INSTANTIATE_TEST_SUITE_P(Ziele, RtfLeser, testing::ValuesIn(Ziele), Name);
INSTANTIATE_TEST_SUITE_P(Unicode, RtfLeser, testing::ValuesIn(Unicode), Name);
INSTANTIATE_TEST_SUITE_P(Upr, RtfLeser, testing::ValuesIn(Upr), Name);
INSTANTIATE_TEST_SUITE_P(VerschachtelteTabellen, RtfLeser,
                         testing::ValuesIn(VerschachtelteTabellen), Name);
INSTANTIATE_TEST_SUITE_P(Codepages, RtfLeser, testing::ValuesIn(Codepages), Name);
INSTANTIATE_TEST_SUITE_P(Schreiber, RtfLeser, testing::ValuesIn(Schreiber), Name);

TEST(RtfLeserFehler, OhneRtfKopfLadefehler) {
    // In turn: nothing at all, plain text, a blank before an otherwise valid header, and a header
    // cut one letter short.
    for (const char* inhalt : {"", "load 1", " {\\rtf1 x}", "{\\rt"}) {
        try {
            RtfLesen(inhalt);
            // Unlike FAIL this does not leave the function, so the remaining inputs are still
            // tried.
            ADD_FAILURE() << "kein Ladefehler fuer: " << inhalt;
        } catch (const ELadefehler& e) {
            // what() returns a char pointer, so the texts are compared and not the addresses. An
            // exception of another type is not caught here and fails the test.
            EXPECT_STREQ(e.what(), "Das Laden des Streams ist mißlungen");
        }
    }
}

} // namespace
