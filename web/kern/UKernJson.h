// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the views and the task check hold, as JSON texts for the page (the fields are those of
// zifferkiste_kern.h). Bytes that are no UTF-8 come out as U+FFFD.

#include "UAufgabenpruefung.h"
#include "UEingaben.h"
#include "UKern.h"
#include "UProtokoll.h"
#include "USichten.h"

#include <cstdint>
#include <string>
#include <vector>

std::string TexteJson(const std::vector<std::string>& texte);
std::string BoxenJson(const std::vector<TKern::TBox>& boxen);
std::string LaufzeileJson(const TLaufzeile& lauf);
std::string MaschineJson(const TKern& kern);
std::string ProtokollJson(const TProtokoll& protokoll, std::int32_t von, std::int32_t bis);
std::string PruefungJson(const TAufgabe& aufgabe, const TPruefung& pruefung);
// The verdict of a check of one case: its fields as in PruefungJson, or {"fehler"}.
std::string FallJson(const TPruefung& pruefung);
std::string AufgabenfehlerJson(const std::string& meldung);
std::string EingabenJson(const TZellvorgaben& eingaben);
