#include "platform/ShortDateTimeText.h"

#include <QLocale>

#include <algorithm>

namespace {

// A quoted run of a format from its opening quote on, as the locale reads it:
// "''" stands for one quote, inside a run or out of it. `i` moves past it.
QString quoted(QStringView format, qsizetype &i)
{
    ++i;
    if (i == format.size())
        return QString();
    if (format.at(i) == QLatin1Char('\'')) {
        ++i;
        return QStringLiteral("'");
    }
    QString text;
    while (i < format.size()) {
        if (format.at(i) != QLatin1Char('\'')) {
            text.append(format.at(i++));
        } else if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
            text.append(QLatin1Char('\''));
            i += 2;
        } else {
            break;
        }
    }
    if (i < format.size())
        ++i;
    return text;
}

// The hour is on a 12-hour clock when an AM/PM field stands anywhere outside
// quotes.
bool hasAmPm(QStringView format)
{
    qsizetype i = 0;
    while (i < format.size()) {
        if (format.at(i) == QLatin1Char('\'')) {
            quoted(format, i);
            continue;
        }
        if (format.at(i).toLower() == QLatin1Char('a'))
            return true;
        ++i;
    }
    return false;
}

qsizetype repeatCount(QStringView format, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < format.size() && format.at(j) == format.at(i))
        ++j;
    return j - i;
}

// Writes a number of at least `width` digits at `out`; returns the end.
char16_t *writeNumber(char16_t *out, int value, int width)
{
    char16_t digits[12];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

char16_t *writeText(char16_t *out, const QString &text)
{
    return std::copy(text.utf16(), text.utf16() + text.size(), out);
}

// Sample times that give every month, many weekdays, one- and two-digit days,
// hours before, at and after noon, and midnight.
QList<QDateTime> samples()
{
    QList<QDateTime> times;
    for (int month = 1; month <= 12; ++month) {
        times.append(QDateTime(QDate(1995 + 2 * month, month, (5 * month) % 28 + 1),
                               QTime((7 * month) % 24, (13 * month) % 60, (17 * month) % 60)));
    }
    times.append(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)));
    return times;
}

QString byLocale(const QDateTime &time)
{
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : QString();
}

} // namespace

ShortDateTimeText::ShortDateTimeText()
{
    const QLocale locale;
    if (!compile(locale.dateTimeFormat(QLocale::ShortFormat)))
        return;
    for (int form = 0; form < 2; ++form) {
        const auto type = form == 0 ? QLocale::ShortFormat : QLocale::LongFormat;
        for (int month = 1; month <= 12; ++month)
            m_monthNames[form].append(locale.monthName(month, type));
        for (int day = 1; day <= 7; ++day)
            m_dayNames[form].append(locale.dayName(day, type));
    }
    m_am[AsGiven] = locale.amText();
    m_pm[AsGiven] = locale.pmText();
    m_am[Upper] = m_am[AsGiven].toUpper();
    m_pm[Upper] = m_pm[AsGiven].toUpper();
    m_am[Lower] = m_am[AsGiven].toLower();
    m_pm[Lower] = m_pm[AsGiven].toLower();
    m_longest = longest();
    m_direct = true;
    for (const QDateTime &sample : samples()) {
        if (written(sample.date(), sample.time()) != byLocale(sample)) {
            m_direct = false;
            return;
        }
    }
}

// Reads the format the way the locale does; false for a field that is left
// to the locale.
bool ShortDateTimeText::compile(QStringView format)
{
    const bool twelveHours = hasAmPm(format);
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            m_fields.append({Kind::Text, 0, quoted(format, i)});
            continue;
        }
        int repeat = int(qMin<qsizetype>(repeatCount(format, i), 4));
        Field field{Kind::Text, 0, QString()};
        switch (c.unicode()) {
        case 'y':
            if (repeat == 1) {
                field.text = c;
            } else {
                repeat = repeat >= 4 ? 4 : 2;
                field = {Kind::Year, repeat, QString()};
            }
            break;
        case 'M':
            field = {repeat <= 2 ? Kind::Month : Kind::MonthName, repeat, QString()};
            break;
        case 'd':
            field = {repeat <= 2 ? Kind::Day : Kind::DayName, repeat, QString()};
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            repeat = qMin(repeat, 2);
            const Kind kind = c == QLatin1Char('h') ? (twelveHours ? Kind::Hour12 : Kind::Hour24)
                              : c == QLatin1Char('H') ? Kind::Hour24
                              : c == QLatin1Char('m') ? Kind::Minute
                                                      : Kind::Second;
            field = {kind, repeat, QString()};
            break;
        }
        case 'a':
        case 'A': {
            repeat = 1;
            if (i + 1 < format.size() && format.at(i + 1).toLower() == QLatin1Char('p'))
                ++repeat;
            const QChar upperP = QLatin1Char('P');
            const QChar lowerP = QLatin1Char('p');
            Case form = AsGiven;
            if (c == QLatin1Char('A') && (repeat == 1 || format.at(i + 1) == upperP))
                form = Upper;
            else if (c == QLatin1Char('a') && (repeat == 1 || format.at(i + 1) == lowerP))
                form = Lower;
            field = {Kind::AmPm, form, QString()};
            break;
        }
        case 'z':
        case 't':
            return false;
        default:
            field.text = QString(repeat, c);
            break;
        }
        m_fields.append(field);
        i += repeat;
    }
    return true;
}

// The most characters the fields can write: numbers of four digits at most
// (the years written directly have four), the longest names.
qsizetype ShortDateTimeText::longest() const
{
    const auto longestOf = [](const QStringList &texts) {
        qsizetype most = 0;
        for (const QString &text : texts)
            most = qMax(most, text.size());
        return most;
    };
    qsizetype total = 0;
    for (const Field &field : m_fields) {
        switch (field.kind) {
        case Kind::Text:
            total += field.text.size();
            break;
        case Kind::MonthName:
            total += longestOf(m_monthNames[field.width - 3]);
            break;
        case Kind::DayName:
            total += longestOf(m_dayNames[field.width - 3]);
            break;
        case Kind::AmPm:
            total += qMax(m_am[field.width].size(), m_pm[field.width].size());
            break;
        default:
            total += 4;
            break;
        }
    }
    return total;
}

QString ShortDateTimeText::written(QDate date, QTime time) const
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    QString text(m_longest, Qt::Uninitialized);
    char16_t *const start = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = start;
    for (const Field &field : m_fields) {
        switch (field.kind) {
        case Kind::Text:
            out = writeText(out, field.text);
            break;
        case Kind::Year:
            out = writeNumber(out, field.width == 4 ? year : year % 100, field.width);
            break;
        case Kind::Month:
            out = writeNumber(out, month, field.width);
            break;
        case Kind::MonthName:
            out = writeText(out, m_monthNames[field.width - 3].at(month - 1));
            break;
        case Kind::Day:
            out = writeNumber(out, day, field.width);
            break;
        case Kind::DayName:
            out = writeText(out, m_dayNames[field.width - 3].at(date.dayOfWeek() - 1));
            break;
        case Kind::Hour12: {
            const int hour = time.hour();
            out = writeNumber(out, hour > 12 ? hour - 12 : hour == 0 ? 12 : hour, field.width);
            break;
        }
        case Kind::Hour24:
            out = writeNumber(out, time.hour(), field.width);
            break;
        case Kind::Minute:
            out = writeNumber(out, time.minute(), field.width);
            break;
        case Kind::Second:
            out = writeNumber(out, time.second(), field.width);
            break;
        case Kind::AmPm:
            out = writeText(out, time.hour() < 12 ? m_am[field.width] : m_pm[field.width]);
            break;
        }
    }
    text.truncate(out - start);
    return text;
}

QString ShortDateTimeText::operator()(const QDateTime &time) const
{
    if (!time.isValid())
        return QString();
    const QDate date = time.date();
    // The samples cover years of four digits in the common era only.
    if (!m_direct || date.year() < 1000 || date.year() > 9999)
        return byLocale(time);
    return written(date, time.time());
}
