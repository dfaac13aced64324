#include "platform/ShortDateTimeText.h"

#include <QLocale>
#include <QTest>

// The short date-and-time text must be the locale's own, character for
// character, in every locale: twelve-hour clocks, month and day names,
// quoted text, digits of other scripts, and times the direct writing leaves
// to the locale.
class TestShortDateTimeText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void sameAsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"C", "en_US", "ru_RU", "de_DE", "fr_FR", "ko_KR", "ja_JP", "zh_CN", "ar_EG", "fa_IR",
                                 "hi_IN", "pt_BR", "sq_AL", "bg_BG"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sameAsTheLocale()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const ShortDateTimeText text;
        const QList<QDateTime> times{
            QDateTime(QDate(2026, 3, 29), QTime(2, 30, 5)),   QDateTime(QDate(2026, 10, 25), QTime(12, 0, 0)),
            QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2001, 1, 2), QTime(0, 5, 9)),
            QDateTime(QDate(2024, 2, 29), QTime(13, 7, 0)),    QDateTime(QDate(999, 6, 15), QTime(9, 0, 0)),
            QDateTime(QDate(2010, 7, 4), QTime(11, 59, 59), Qt::UTC),
        };
        for (const QDateTime &time : times)
            QCOMPARE(text(time), QLocale().toString(time, QLocale::ShortFormat));
        QCOMPARE(text(QDateTime()), QString());
    }
};

QTEST_MAIN(TestShortDateTimeText)
#include "tst_shortdatetimetext.moc"
