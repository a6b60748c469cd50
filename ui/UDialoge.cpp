#include "UDialoge.h"

#include <QCoreApplication>
#include <QFileInfo>

QString Anwendungstitel(const QString& programmdatei) {
    QString name = QFileInfo(programmdatei).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt > 0)
        name.truncate(punkt);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString Anwendungstitel() {
    return Anwendungstitel(QCoreApplication::applicationFilePath());
}

QString Fehlertext(const QString& meldung) {
    if (meldung.isEmpty() || meldung.back() <= QLatin1Char('.'))
        return meldung;
    return meldung + QLatin1Char('.');
}
