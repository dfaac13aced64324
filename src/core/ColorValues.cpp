/*
 * Converts colour texts between three forms by way of one Rgb value: ColorConvert has parse read
 * the source form and format write the target form, so a further form needs a case in both. A text
 * that cannot be read travels as std::nullopt and ends as an empty result. The hexadecimal reader
 * refuses nothing, as HexToLong takes unknown characters for 0; IsColorValue is the strict test
 * for that form.
 */
#include "core/ColorValues.h"

#include "core/DataFileLines.h"

#include <algorithm>
#include <optional>

namespace {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

constexpr qlonglong kLargestColor = 0xFFFFFF;

int hexDigit(QChar ch)
{
    const char16_t c = ch.toLower().unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

// An ASCII hexadecimal digit of either case.
bool isHexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::optional<Rgb> fromNumber(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > kLargestColor)
        return std::nullopt;
    // Red is the low byte: 33023 gives 33023 % 256 = 255, then 128, then 0.
    return Rgb{int(n % 256), int(n / 256 % 256), int(n / 65536)};
}

Rgb fromHex(const QString &text)
{
    const QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    using mdlLibrary::HexToLong;
    // Missing digits read as 0, so "#ff80" gives 255, 128, 0.
    return {HexToLong(digits.mid(0, 2)), HexToLong(digits.mid(2, 2)), HexToLong(digits.mid(4, 2))};
}

std::optional<int> tripletPart(const QString &text, qsizetype at)
{
    bool ok = false;
    // Past the end of the text mid() gives an empty part, which toInt refuses, so a text that is
    // too short fails here.
    const int value = text.mid(at, 3).toInt(&ok);
    if (!ok || value < 0 || value > 255)
        return std::nullopt;
    return value;
}

std::optional<Rgb> fromTriplet(const QString &text)
{
    const auto r = tripletPart(text, 0);
    const auto g = tripletPart(text, 3);
    const auto b = tripletPart(text, 6);
    if (!r || !g || !b)
        return std::nullopt;
    return Rgb{*r, *g, *b};
}

std::optional<Rgb> parse(const QString &text, int form)
{
    switch (form) {
    case 1: return fromNumber(text);
    case 2: return fromHex(text);
    case 3: return fromTriplet(text);
    default: return std::nullopt;
    }
}

QString format(const Rgb &rgb, int form)
{
    using mdlLibrary::ByteToHex;
    switch (form) {
    case 1: return QString::number(rgb.r + rgb.g * 256 + rgb.b * 65536);
    case 2: return u'#' + ByteToHex(rgb.r) + ByteToHex(rgb.g) + ByteToHex(rgb.b);
    case 3:
        // The padding is needed because fromTriplet cuts at fixed places: 255, 7, 0 must become
        // "255007000".
        return QStringLiteral("%1%2%3")
            .arg(rgb.r, 3, 10, QChar(u'0'))
            .arg(rgb.g, 3, 10, QChar(u'0'))
            .arg(rgb.b, 3, 10, QChar(u'0'));
    default: return {};
    }
}

} // namespace

namespace mdlLibrary {

bool IsColorValue(const QString &text)
{
    QStringView value = mdlLoad::TrimBlanks(QStringView(text));
    if (value.startsWith(u'#'))
        value = value.sliced(1);
    constexpr qsizetype kDigits = 6;
    return value.size() == kDigits && std::all_of(value.begin(), value.end(), isHexDigit);
}

QString ColorConvert(const QString &text, int from, int to)
{
    // Equal forms return before any parsing, so the text is not checked here.
    if (from == to)
        return text;
    const std::optional<Rgb> rgb = parse(text, from);
    return rgb ? format(*rgb, to) : QString();
}

QString ByteToHex(int n)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // The clamp keeps both indexes within the 16 digits; 181 gives 11 and 5, hence "b5".
    const int byte = std::clamp(n, 0, 255);
    return QString(QLatin1Char(kDigits[byte / 16])) + QLatin1Char(kDigits[byte % 16]);
}

int HexToLong(QStringView text)
{
    // The first character is the high digit even when it stands alone: "f" gives 240, not 15.
    const int high = text.size() > 0 ? hexDigit(text.at(0)) : 0;
    const int low = text.size() > 1 ? hexDigit(text.at(1)) : 0;
    return high * 16 + low;
}

} // namespace mdlLibrary
