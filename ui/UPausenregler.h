// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pause scroll bar for the keyboard: Right and Up move it towards "langsam" (a scroll
// bar's own keys go the other way, which reads as reversed next to its labels), and a frame
// around it shows when it has the focus, which the style draws for no scroll bar.

#include <QObject>

class QScrollBar;
class QWidget;

class TPausenregler final : public QObject {
    Q_OBJECT
public:
    explicit TPausenregler(QScrollBar& leiste);

    // The frame drawn around the bar while it has the focus.
    QWidget* Rahmen() const { return Rahmen_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QScrollBar& Leiste;
    QWidget* Rahmen_;
};
