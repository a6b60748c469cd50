// SPDX-License-Identifier: GPL-3.0-or-later
// The start under a system short date format far longer than usual, or odd. Qt on Linux takes
// its date formats from the locale's name alone, so no environment gives one: the test puts a
// system locale of its own in place of the real one, as Qt's own locale tests do, and then
// creates the window.

#include "USkriptDialoge.h"

#include <QDate>
#include <QPixmap>
#include <QTextBlock>

#include <QtCore/private/qlocale_p.h>

#include <memory>

namespace {

// The system locale with one short date format; everything else comes from German.
class TDatumsformat final : public QSystemLocale {
public:
    explicit TDatumsformat(QString format) : Format(std::move(format)) {}
    QVariant query(QueryType art, QVariant) const override {
        // Nothing else answered: Qt then takes the fallback's data and formats the date
        // itself with the format above.
        return art == DateFormatShort ? QVariant(Format) : QVariant();
    }
    QLocale fallbackLocale() const override { return QLocale(QLocale::German, QLocale::Germany); }

private:
    QString Format;
};

QStringList Zeilen(const QTextDocument& text) {
    QStringList z;
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
        z << b.text();
    return z;
}

} // namespace

class TDatumTest : public QObject {
    Q_OBJECT
private slots:
    void LangesDatum_data();
    void LangesDatum();
};

void TDatumTest::LangesDatum_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("merkmal"); // text the date must show, so the format was used
    QTest::addColumn<int>("mindestens");  // the date's least length

    QTest::newRow("80 Zeichen")
        << "dddd, 'den' dd. MMMM yyyy 'nach dem Kalender der Schule, Woche ungewiss'"
        << "nach dem Kalender der Schule" << 70;
    QTest::newRow("20000 Zeichen")
        << QStringLiteral("dddd, 'den' d. MMMM yyyy; ").repeated(800) << "den" << 20000;
    QTest::newRow("Kommentarzeichen und end") << "'// end' d.M.yyyy '//'"
                                              << "// end" << 12;
    QTest::newRow("offenes Anfuehrungszeichen") << "d.M.yyyy 'bis"
                                                << "bis" << 10;
    QTest::newRow("leer") << ""
                          << "" << 0;
}

void TDatumTest::LangesDatum() {
    QFETCH(QString, format);
    QFETCH(QString, merkmal);
    QFETCH(int, mindestens);

    const TDatumsformat systemformat(format);
    const QDate vorher = QDate::currentDate();
    TFenster f;
    const QDate nachher = QDate::currentDate();
    const QString datum = QLocale::system().toString(nachher, QLocale::ShortFormat);
    QVERIFY2(datum.contains(merkmal) && datum.size() >= mindestens, qPrintable(datum.left(200)));

    // The template holds the date in that format and is otherwise as always.
    const QStringList zeilen = Zeilen(*f.Haupt.RE_Editor->document());
    QVERIFY(zeilen.size() >= 4);
    QVERIFY(zeilen[0] == QStringLiteral("// erstellt am ") + datum ||
            zeilen[0] == QStringLiteral("// erstellt am ") +
                             QLocale::system().toString(vorher, QLocale::ShortFormat));
    QCOMPARE(zeilen.mid(1, 3), (QStringList{"// von :", "", "end"}));
    QCOMPARE(f.Titel(), Status("nicht bereit"));

    // The long line is drawn, wrapped, beside its gutter number.
    QVERIFY(!f.Haupt.grab().isNull());

    // It is still a program: it transfers and runs to its end.
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(f.Titel(), Status("bereit"));
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Ergebnis : -1"));
    QVERIFY2(f.Dialoge.Boxen.isEmpty(), qPrintable(f.Dialoge.Texte().join(" | ")));
}

QTEST_MAIN(TDatumTest)
#include "ui_robust_datum.moc"
