#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

// The ANSI code page of the program: Windows-1251, made lossless.
// Byte 0x98, which Windows-1251 leaves undefined, maps to U+0098, so every
// byte value round-trips through decode() and encode().
class AnsiCodec
{
public:
    // The character that an 8-bit byte stands for.
    static QChar toUnicode(unsigned char byte);
    // The byte of a character, or -1 when the code page lacks it.
    static int toAnsi(QChar ch);
    static bool canEncode(QChar ch) { return toAnsi(ch) >= 0; }
    // Whether the code page has every character of the text.
    static bool canEncodeAll(QStringView text);

    static QString decode(const QByteArray &bytes);
    static QString decode(const char *data, qsizetype size);
    // The UTF-8 form of `size` bytes of text, written to `out`, which has room
    // for three bytes each; answers the number written.
    static qsizetype toUtf8(const char *data, qsizetype size, char *out);
    // The length of that UTF-8 form.
    static qsizetype utf8Length(const char *data, qsizetype size);
    // Characters the code page lacks become '?'. When `lossless` is given it
    // tells whether every character was encodable.
    static QByteArray encode(const QString &text, bool *lossless = nullptr);
    // The text with every character the code page lacks replaced by '?'.
    static QString restrictToCodePage(const QString &text);
};
