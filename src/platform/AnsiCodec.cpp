/*
 * Converts text between the program's one-byte code page and UTF-16 or UTF-8 by table lookup. The
 * 128 characters of kHighHalf are the single source: the reverse table, the bit set and the UTF-8
 * forms are derived from it, so a mapping is changed there alone. Decoding cannot fail, as each
 * byte value has a character; encoding can, and a missing character is then answered with -1 or
 * false, or becomes '?'. Work goes by UTF-16 code unit, so both halves of a surrogate pair count
 * as missing.
 */
#include "platform/AnsiCodec.h"

#include <array>
#include <cstdint>

namespace {

// Windows-1251 bytes 0x80..0xFF; 0x98 is given U+0098 to keep it lossless.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,};

// Byte of every UTF-16 code unit, -1 where the code page has none. Worked
// out by the compiler, so that no start pays for building it.
constexpr std::array<std::int16_t, 65536> kReverseTable = [] {
    std::array<std::int16_t, 65536> t{};
    // The zeros of the initialisation would read as byte 0, a valid answer, so every entry is set
    // to -1 before the real ones are filled in.
    for (std::int16_t &b : t)
        b = -1;
    for (int b = 0; b < 0x80; ++b)
        t[b] = static_cast<std::int16_t>(b);
    // No entry of kHighHalf lies below 0x80, so this loop overwrites nothing that the one above
    // has set.
    for (int b = 0; b < 0x80; ++b)
        t[kHighHalf[b]] = static_cast<std::int16_t>(0x80 + b);
    return t;
}();

// One bit per UTF-16 code unit, set where the code page has it: 8 KB, for a
// quick test of long texts.
constexpr std::array<std::uint64_t, 1024> kCodePageBits = [] {
    std::array<std::uint64_t, 1024> bits{};
    for (int ch = 0; ch < 65536; ++ch) {
        // The upper bits pick the 64-bit word and the lower six the bit in it: U+0410 is 1040, so
        // bit 16 of word 16.
        if (kReverseTable[ch] >= 0)
            bits[ch >> 6] |= std::uint64_t(1) << (ch & 63);
    }
    return bits;
}();

// The UTF-8 form of every byte: up to three bytes and their number.
struct Utf8Form
{
    char bytes[3];
    unsigned char length;
};

const std::array<Utf8Form, 256> &utf8Table()
{
    // Built by the first caller; C++ makes other threads that arrive meanwhile wait until it is
    // complete.
    static const std::array<Utf8Form, 256> table = [] {
        std::array<Utf8Form, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char16_t ch = b < 0x80 ? char16_t(b) : kHighHalf[b - 0x80];
            Utf8Form &form = t[b];
            if (ch < 0x80) {
                form = {{char(ch)}, 1};
            } else if (ch < 0x800) {
                // Byte 0xC0 is U+0410 and gives D0 90.
                form = {{char(0xC0 | (ch >> 6)), char(0x80 | (ch & 0x3F))}, 2};
            } else {
                // Byte 0x88 is U+20AC and gives E2 82 AC.
                form = {{char(0xE0 | (ch >> 12)), char(0x80 | ((ch >> 6) & 0x3F)),
                         char(0x80 | (ch & 0x3F))},
                        3};
            }
        }
        return t;
    }();
    return table;
}

} // namespace

qsizetype AnsiCodec::toUtf8(const char *data, qsizetype size, char *out)
{
    const std::array<Utf8Form, 256> &table = utf8Table();
    char *const start = out;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte < 0x80) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        // All three bytes are copied whatever the length, which spares a branch; the next
        // character overwrites the surplus. For the last character up to one byte past the result
        // is written, so the room for three bytes each is really needed.
        const Utf8Form &form = table[byte];
        out[0] = form.bytes[0];
        out[1] = form.bytes[1];
        out[2] = form.bytes[2];
        out += form.length;
    }
    return out - start;
}

// Equals what toUtf8() returns for the same bytes. It serves to reserve room, but not as the size
// of toUtf8()'s output buffer, which may be written beyond this length.
qsizetype AnsiCodec::utf8Length(const char *data, qsizetype size)
{
    const std::array<Utf8Form, 256> &table = utf8Table();
    qsizetype length = 0;
    for (qsizetype i = 0; i < size; ++i)
        length += table[static_cast<unsigned char>(data[i])].length;
    return length;
}

QChar AnsiCodec::toUnicode(unsigned char byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(kHighHalf[byte - 0x80]);
}

int AnsiCodec::toAnsi(QChar ch)
{
    // The table covers all 65536 code units, so no QChar can index outside it; surrogates give -1.
    return kReverseTable[ch.unicode()];
}

bool AnsiCodec::canEncodeAll(QStringView text)
{
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if ((kCodePageBits[unit >> 6] & (std::uint64_t(1) << (unit & 63))) == 0)
            return false;
    }
    return true;
}

QString AnsiCodec::decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QString AnsiCodec::decode(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out[i] = byte < 0x80 ? QChar(byte) : QChar(kHighHalf[byte - 0x80]);
    }
    return text;
}

QByteArray AnsiCodec::encode(const QString &text, bool *lossless)
{
    const auto &table = kReverseTable;
    // One byte per code unit: offsets in the result match those in the text, and a surrogate pair
    // becomes two '?'.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const QChar *in = text.constData();
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::int16_t b = table[in[i].unicode()];
        if (b < 0) {
            all = false;
            out[i] = '?';
        } else {
            out[i] = static_cast<char>(b);
        }
    }
    // An empty text counts as lossless.
    if (lossless)
        *lossless = all;
    return bytes;
}

QString AnsiCodec::restrictToCodePage(const QString &text)
{
    const auto &table = kReverseTable;
    QString result = text;
    for (QChar &ch : result) {
        if (table[ch.unicode()] < 0)
            ch = QLatin1Char('?');
    }
    // The length is unchanged, and encode() on the result loses nothing, as '?' is itself in the
    // code page.
    return result;
}
