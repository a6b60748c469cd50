// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window fonts at pixel sizes: free fonts with the metrics of the classic ones where such
// a font exists (Liberation Serif for Times New Roman, Liberation Mono for Courier New), and a
// plain sans-serif for MS Sans Serif, which has no free twin.

#include <QFont>

QFont Sans(int pixel);
QFont Serif(int pixel);
QFont Mono(int pixel);
