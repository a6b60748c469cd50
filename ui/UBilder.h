#pragma once

#include <QIcon>

class QStyle;

// The pictures of the tool buttons.
enum class TBild { Neu, Laden, Speichern, Drucken, Uebergabe, Run, Schritt, Stop, Hilfe, Info };

QIcon Bild(TBild bild, const QStyle& stil);
