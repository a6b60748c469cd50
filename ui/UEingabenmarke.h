// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mark that inputs are active: a small coloured triangle in the top right corner of the
// trace grid's cells, without text; its tooltip lists the inputs. Hidden while there are none.

#include "UEingaben.h"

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

    QAbstractScrollArea& Gitter;
};
