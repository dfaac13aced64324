#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The system's short date-and-time text of local times, exactly as
// QLocale().toString(time, QLocale::ShortFormat) writes it, for many times in
// a row. Asking the locale costs several thousand steps per time (it reads
// and parses the format every time); this reads the format once, checks the
// result against the locale's own on a set of sample times, and then writes
// each time out directly. A format it cannot write out itself (a time zone, a
// fraction of a second, another calendar's digits) or one whose samples come
// out otherwise leaves every time to the locale.
class ShortDateTimeText
{
public:
    ShortDateTimeText();

    // Empty for an invalid time.
    QString operator()(const QDateTime &time) const;

private:
    enum class Kind { Text, Year, Month, MonthName, Day, DayName, Hour12, Hour24, Minute, Second, AmPm };
    enum Case { AsGiven, Upper, Lower };
    struct Field
    {
        Kind kind;
        int width = 0; // digits (at least); names: 3 short, 4 long; AmPm: a Case
        QString text;  // Text: the literal
    };

    bool compile(QStringView format);
    qsizetype longest() const;
    QString written(QDate date, QTime time) const;

    QList<Field> m_fields;
    QStringList m_monthNames[2]; // short, long; January first
    QStringList m_dayNames[2];   // short, long; Monday first
    QString m_am[3]; // by Case
    QString m_pm[3];
    qsizetype m_longest = 0;
    bool m_direct = false;
};
