// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QStyle;

// The pictures of the tool buttons.
enum class TBild { Neu, Laden, Speichern, Drucken, Uebergabe, Run, Schritt, Stop, Hilfe, Info };

QIcon Bild(TBild bild, const QStyle& stil);

// The program's own symbol for its windows: a box of digits, as in the menu entry's icon.
QIcon Programmsymbol();
