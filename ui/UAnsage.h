// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Says a short text to a screen reader after a step, a run's end or a breakpoint change.
// Qt 6.4 has no announcement event; a screen reader speaks a change of the description of the
// object that has focus, so the text becomes the focused widget's accessible description (the
// editor adds it in front of its own). The widget spoken to last gets its description back.

#include <QPointer>
#include <QString>
#include <QWidget>

class TAnsage {
public:
    void Sagen(const QString& text);

private:
    QPointer<QWidget> Ziel;
    QString Frueher; // the description Ziel had before
};
