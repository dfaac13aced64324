#pragma once

#include <QString>

// Colour values in their three text forms, for one colour of red, green and
// blue components (each 0 to 255):
//   1 number: decimal text of r + g * 256 + b * 65536 (blue in the high byte),
//   2 hexadecimal: "#" and two lower-case hexadecimal digits each of r, g, b,
//   3 decimal triplet: r, g, b as three zero-padded decimal digits each.
namespace mdlLibrary {

// The text is a colour in hexadecimal form: "#" (which may be left out) and six
// hexadecimal digits in either case, with blanks allowed around it.
bool IsColorValue(const QString &text);

// The colour `text`, given in form `from`, written in form `to`. Equal forms
// give the text unchanged. Any other form, a text that holds no colour of the
// given form (a number out of range, a triplet part that is no whole number
// from 0 to 255), gives "".
QString ColorConvert(const QString &text, int from, int to);

// Two lower-case hexadecimal digits of n, clamped to 0..255.
QString ByteToHex(int n);

// The value of the first two characters as hexadecimal digits; any other
// character, or a missing one, counts as 0.
int HexToLong(QStringView text);

} // namespace mdlLibrary
