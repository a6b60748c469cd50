// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The projector mode (--beamer): the whole window scaled by the largest factor at which it
// fits the screen with its frame. Qt takes the factor only from QT_SCALE_FACTOR before the
// application object exists, so a child process asks the screen first.

#include <QMargins>
#include <QSize>

// What the window manager's frame (title bar and borders) may take, in the screen's pixels:
// its real size is known only once the window is shown. The window manager draws it
// unscaled, whatever factor the program runs at.
inline constexpr QMargins BeamerRahmen{8, 40, 8, 8};

// The factor is a multiple of this, so that lengths and fonts come out at few sizes.
inline constexpr int BeamerStufenJeEins = 20;

// The largest factor, a multiple of 1/BeamerStufenJeEins, at which a window of `fenster`
// with the frame `rahmen` fits into `verfuegbar`; at least 1. All in the same pixels.
double BeamerFaktor(QSize verfuegbar, QSize fenster, QMargins rahmen = BeamerRahmen);

// Takes the argument --beamer out of the command line; whether it was there.
bool BeamerVerlangt(int& argc, char** argv);

// Before the application object: sets QT_SCALE_FACTOR to the factor that fits the primary
// screen, unless the user set one. A child process builds the window unshown to learn its
// size and the screen's available area; if it finds no screen or fails, the program runs
// unscaled and says so on standard error.
void BeamerFaktorSetzen(int argc, char** argv);

// The factor the program runs at by QT_SCALE_FACTOR; 1 without one.
double Skalierung();
