// SPDX-License-Identifier: GPL-3.0-or-later
// The page's C API natively, so that the sanitizers see every entry point with bad input: no
// entry point may read or write outside what it was given, whatever the page hands it.

#include "zifferkiste_kern.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct TKisteLoeschen {
    void operator()(zk_kiste* k) const { zk_freigeben(k); }
};
using TKiste = std::unique_ptr<zk_kiste, TKisteLoeschen>;

TKiste Neu(std::string_view zeilen = {}) {
    TKiste k(zk_neu());
    zk_zeilen_setzen(k.get(), zeilen.data(), zeilen.size());
    return k;
}

std::string Text(const zk_kiste* k, const char* zeiger) {
    return std::string(zeiger, zk_laenge(k));
}

nlohmann::json Json(const zk_kiste* k, const char* zeiger) {
    return nlohmann::json::parse(Text(k, zeiger));
}

// Runs the active run to its end.
int BisZumEnde(zk_kiste* k) {
    for (;;)
        if (const int stand = zk_weiter(k, 100'000, 1); stand != ZK_LAEUFT)
            return stand;
}

} // namespace

// Without a machine every entry point gives its neutral answer.
TEST(KernApi, OhneKisteNeutraleAntworten) {
    zk_kiste* k = nullptr;
    const unsigned char byte = 'x';
    const int32_t zeile = 1;
    EXPECT_EQ(zk_laenge(k), 0u);
    EXPECT_STREQ(zk_fehler(k), "");
    EXPECT_EQ(zk_laden(k, &byte, 1), 0);
    EXPECT_STREQ(zk_ladefehler(k), "");
    zk_laden_abgebrochen(k);
    zk_zeilen_setzen(k, "x", 1);
    EXPECT_STREQ(zk_zeilen(k), "");
    EXPECT_STREQ(zk_rtf(k), "");
    EXPECT_STREQ(zk_syntaxhinweis(k, "x", 1, 1), "");
    EXPECT_EQ(zk_uebergeben(k), 0);
    EXPECT_EQ(zk_schritt(k), 0);
    EXPECT_EQ(zk_schritt_zurueck(k), 0);
    zk_zuruecksetzen(k);
    zk_haltepunkte(k, &zeile, 1);
    EXPECT_STREQ(zk_eingaben_setzen(k, "1=2", 3), "");
    EXPECT_STREQ(zk_eingaben(k), "");
    zk_stillstand_setzen(k, 1);
    EXPECT_EQ(zk_starten(k, -1, 0), ZK_STILL);
    EXPECT_EQ(zk_weiter(k, -1, 1), ZK_STILL);
    zk_abbrechen(k);
    EXPECT_EQ(zk_aktiv(k), 0);
    for (const char* t :
         {zk_akku_text(k), zk_befehl_text(k), zk_status(k), zk_laufzeile(k), zk_maschine(k),
          zk_meldungen(k), zk_boxen(k), zk_stillstand(k), zk_ansage(k),
          zk_haltepunkt_ansage(k, 1, 1), zk_markenbeschreibung(k), zk_befehlshinweis(k, "cload", 5),
          zk_protokoll(k, 0, 5), zk_csv(k, ';', 1), zk_aufgabe_pruefen(k, "{}", 2, "a", 1),
          zk_aufgabe_lesen(k, "{}", 2, "a", 1), zk_aufgabe_fall(k, "{}", 2, "a", 1, 0)})
        EXPECT_STREQ(t, "");
    zk_befehlstabelle(k, "x", 1);
    EXPECT_EQ(zk_protokollzeilen(k), 0);
    EXPECT_STREQ(zk_protokoll_ausschnitt(k, 0, 5, 0, 5), "");
    EXPECT_EQ(zk_csv_anfang(k, ';', 1, 0), 0);
    EXPECT_EQ(zk_csv_weiter(k), nullptr);
    zk_csv_abbrechen(k);
    EXPECT_STREQ(zk_aufgabe_fall_pruefen(k, 0, -1), "");
    EXPECT_EQ(zk_aufgabe_behalten(k, "{}", 2, "a", 1), -1);
    zk_freigeben(k);
}

// Null pointers with lengths, texts that are no UTF-8 or hold NUL bytes, and numbers out of
// every range: each call answers within its promise, and the machine goes on.
TEST(KernApi, SchlechteEingabenBleibenFolgenlos) {
    TKiste kiste = Neu("cload 3\nstore 1\nend\n");
    zk_kiste* k = kiste.get();
    const std::string kaputt("\xff\xfe\0\xc3", 4);

    EXPECT_EQ(zk_laden(k, nullptr, 99), 1) << "no bytes: an empty file";
    zk_zeilen_setzen(k, nullptr, 1234);
    EXPECT_EQ(Json(k, zk_zeilen(k)), nlohmann::json::array());
    zk_zeilen_setzen(k, kaputt.data(), kaputt.size());
    EXPECT_EQ(Json(k, zk_zeilen(k)).size(), 1u) << "invalid UTF-8 is replaced in JSON";
    EXPECT_EQ(Text(k, zk_syntaxhinweis(k, nullptr, 50, -7)), "") << "no text: an empty line";
    EXPECT_FALSE(Text(k, zk_syntaxhinweis(k, kaputt.data(), kaputt.size(), 1)).empty());
    EXPECT_FALSE(Text(k, zk_rtf(k)).empty());
    zk_haltepunkte(k, nullptr, 500);
    const int32_t zeilen[] = {-5, 0, 1, 1000, 2'000'000'000};
    zk_haltepunkte(k, zeilen, 5);
    EXPECT_FALSE(Text(k, zk_eingaben_setzen(k, kaputt.data(), kaputt.size())).empty());
    EXPECT_EQ(Text(k, zk_eingaben_setzen(k, nullptr, 9)), "") << "no text: no inputs";
    zk_befehlstabelle(k, nullptr, 77);
    zk_befehlstabelle(k, kaputt.data(), kaputt.size());
    EXPECT_EQ(Text(k, zk_befehlshinweis(k, nullptr, 3)), "");
    EXPECT_FALSE(Text(k, zk_haltepunkt_ansage(k, -3, 1)).empty());
    for (const auto& [von, bis] : {std::pair{-100, 5},
                                   {5, -100},
                                   {2'000'000'000, 2'100'000'000},
                                   {-2'000'000'000, 2'000'000'000},
                                   {3, 1}}) {
        const nlohmann::json p = Json(k, zk_protokoll(k, von, bis));
        EXPECT_TRUE(p.contains("reihen")) << von << ".." << bis;
    }
    EXPECT_FALSE(Text(k, zk_csv(k, 'x', 7)).empty()) << "an unknown separator is a comma";
    // The grid's window: a header of five, then per row five and its cells, cut to the grid.
    for (const auto& [von, bis, sv, sb] :
         {std::array{-9, 9, -9, 2000}, {1, 0, 5, 3}, {0, 1, 998, 999}, {-1, -1, -1, -1}}) {
        const std::string a = Text(k, zk_protokoll_ausschnitt(k, von, bis, sv, sb));
        ASSERT_GE(a.size(), 20u);
        int32_t kopf[5];
        std::memcpy(kopf, a.data(), sizeof kopf);
        EXPECT_EQ(a.size(), sizeof(int32_t) * (5 + std::size_t(kopf[3]) * (5 + kopf[4])));
    }
    // The CSV in pieces of one byte asked for: whole lines each, to an empty piece.
    ASSERT_EQ(zk_csv_anfang(k, ',', 0, 1), 1);
    std::string stuecke;
    for (const char* p; (p = zk_csv_weiter(k)) && zk_laenge(k) > 0;)
        stuecke += Text(k, p);
    EXPECT_EQ(stuecke, Text(k, zk_csv(k, ',', 0)));
    EXPECT_EQ(Text(k, zk_csv_weiter(k)), "") << "after the end";
    // Cases of a task never kept, or out of range.
    EXPECT_EQ(Json(k, zk_aufgabe_fall_pruefen(k, 0, -1)), nlohmann::json::object());
    EXPECT_EQ(zk_aufgabe_behalten(k, kaputt.data(), kaputt.size(), nullptr, 3), -1);
    const std::string eine =
        R"({"titel": "t", "faelle": [{"name": "a", "erwartet": {"akku": 3}}]})";
    zk_zeilen_setzen(k, "cload 3\nend\n", 12);
    EXPECT_EQ(zk_aufgabe_behalten(k, eine.data(), eine.size(), nullptr, 0), 1);
    for (const int32_t fall : {-1, 1, 2'000'000'000})
        EXPECT_EQ(Json(k, zk_aufgabe_fall_pruefen(k, fall, std::nan(""))),
                  nlohmann::json::object());
    EXPECT_EQ(Json(k, zk_aufgabe_fall_pruefen(k, 0, std::nan("")))["bestanden"], true);
    for (const int32_t fall : {-1, 1, 2'000'000'000}) {
        const std::string aufgabe =
            R"({"titel": "t", "faelle": [{"name": "a", "erwartet": {"akku": 3}}]})";
        EXPECT_EQ(Json(k, zk_aufgabe_fall(k, aufgabe.data(), aufgabe.size(), nullptr, 5, fall)),
                  nlohmann::json::object());
    }
    for (const std::string_view aufgabe : {std::string_view(), std::string_view(kaputt)}) {
        const nlohmann::json j =
            Json(k, zk_aufgabe_pruefen(k, aufgabe.data(), aufgabe.size(), nullptr, 0));
        EXPECT_TRUE(j.contains("aufgabenfehler"));
    }
    // Limits that are no numbers or out of range: no limit.
    zk_zeilen_setzen(k, "cload 3\nstore 1\nend\n", 20);
    ASSERT_EQ(zk_uebergeben(k), 1);
    for (const double grenze : {-1.0, 1e300, std::nan("")}) {
        ASSERT_EQ(zk_uebergeben(k), 1);
        EXPECT_EQ(zk_starten(k, grenze, 0), ZK_LAEUFT);
        EXPECT_EQ(zk_weiter(k, std::nan(""), -5), ZK_FERTIG);
    }
    EXPECT_EQ(zk_uebergeben(k), 1);
    EXPECT_EQ(zk_starten(k, -1, -9), ZK_LAEUFT);
    EXPECT_EQ(BisZumEnde(k), ZK_FERTIG);
    EXPECT_STREQ(zk_fehler(k), "");
}
