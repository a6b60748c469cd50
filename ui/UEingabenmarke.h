// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mark that inputs are active: a small coloured triangle in the top right corner of the
// trace grid's cells, without text; its tooltip lists the inputs. Hidden while there are none.

#include "UEingaben.h"

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;

class TEingabenmarke final : public QWidget {
    Q_OBJECT
public:
    explicit TEingabenmarke(QAbstractScrollArea& gitter);

    void SetEingaben(const TZellvorgaben& eingaben);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Platzieren();

    // The grid's viewport, kept apart from the grid: its events can still come while the grid
    // is being destroyed, when the grid is no scroll area any more.
    QPointer<QWidget> Sichtfeld;
};
