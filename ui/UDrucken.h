// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printing the program: the default printer, and the editor's text laid out to the page.

#include <QtGlobal>

#include <memory>

class QFont;
class QPrinter;
class QString;

// The document name of every program printout.
extern const char* const Druckauftragsname;

// A printer set to the system's default printer, for a program printout. Raises
// "Zur Zeit ist kein Standard-Drucker gewählt" when none is set up, before any dialog.
std::unique_ptr<QPrinter> Standarddrucker();

// Prints the text as one job: in the given font, its lines broken at the width of the page's
// printable area, each page filled from that area's top-left corner, nothing else on the paper.
// Tab stops are `tabweite` screen pixels apart, as in the editor. An empty text gives one empty
// page. Raises a message when the printer fails.
void TextDrucken(QPrinter& drucker, const QString& text, const QFont& schrift, qreal tabweite);
