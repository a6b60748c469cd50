// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDialoge.h"

#include "EKonvertierungsfehler.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <new>

// Derives the application's title from the executable's path and turns errors into text for
// display. The overload without a parameter passes the running program's path to the other.
QString Anwendungstitel(const QString& programmdatei) {
    QString name = QFileInfo(programmdatei).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts no extension: ".zkp" stays whole, and "a.b.exe" loses only ".exe".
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
    // The empty test must come first, since back() needs a character.
    if (meldung.isEmpty() || meldung.back() <= QLatin1Char('.'))
        return meldung;
    return meldung + QLatin1Char('.');
}

QString Fehlermeldung(std::exception_ptr fehler) {
    try {
        // Rethrowing recovers the type for the handlers, specific ones before std::exception;
        // `fehler` must not be null.
        std::rethrow_exception(fehler);
    } catch (const EKonvertierungsfehler& e) {
        return QString::fromStdString(e.Meldung()); // what() would end at a NUL
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}
