#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "documents/Recoding.h"
#include "documents/frmRecode.h"
#include "platform/AnsiCodec.h"

#include "TempProgramFolder.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <iconv.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Records what every recoding window showed when it closed.
class RecodeWindowRecorder : public QObject
{
public:
    int shown = 0;
    QString code1Name;
    QString code2Name;
    QString sizeValue;
    QString completeValue;
    QList<int> barValues; // every value the bar took, in order, from its start at 0
    bool okWhenClosed = false;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *window = qobject_cast<frmRecode *>(object);
        if (!window)
            return false;
        if (event->type() == QEvent::Show) {
            ++shown;
            barValues.clear();
            connect(window->prgComplete, &QProgressBar::valueChanged, this,
                    [this](int value) { barValues.append(value); });
        } else if (event->type() == QEvent::Hide) {
            code1Name = window->lblCode1Name->text();
            code2Name = window->lblCode2Name->text();
            sizeValue = window->lblSizeValue->text();
            completeValue = window->lblCompleteValue->text();
            okWhenClosed = recodeExchange().recode_ok;
        }
        return false;
    }
};

// The text of bytes as held in memory: one ANSI character per byte.
QString Bytes(std::initializer_list<int> bytes)
{
    QString text;
    for (int b : bytes)
        text.append(AnsiCodec::toUnicode(static_cast<unsigned char>(b)));
    return text;
}

// The shipped code pages in file order, with the name the C library gives each.
struct ShippedPage
{
    const char *short_name;
    const char *iconv_name;
};
constexpr ShippedPage kShipped[] = {{"WIN", "CP1251"},     {"KOI8-R", "KOI8-R"},
                                    {"DOS", "CP866"},      {"ISO", "ISO-8859-5"},
                                    {"MAC", "MAC-CYRILLIC"}, {"KOI8-U", "KOI8-U"}};

// The character each byte of a shipped code page stands for, from the C
// library's converter (0 where it has none), as an independent reference.
std::array<char32_t, 256> ReferenceDecoding(const char *iconvName)
{
    std::array<char32_t, 256> chars{};
    iconv_t cd = iconv_open("UTF-32LE", iconvName);
    if (cd == iconv_t(-1))
        return chars;
    for (int b = 1; b < 256; ++b) {
        char in = static_cast<char>(b);
        char32_t out = 0;
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(&out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 0)
            chars[b] = out;
    }
    iconv_close(cd);
    // Where the shipped table deliberately differs from the C library: byte
    // 0x98 of Windows-1251 is kept as U+0098 (the lossless ANSI code page), and
    // Mac Cyrillic has the euro sign at 0xFF since its 1998 revision.
    if (qstrcmp(iconvName, "CP1251") == 0)
        chars[0x98] = 0x0098;
    if (qstrcmp(iconvName, "MAC-CYRILLIC") == 0)
        chars[0xFF] = 0x20AC;
    return chars;
}

// What each byte becomes in a conversion from one shipped code page to
// another, after the reference decodings: the target's byte of the same
// character, or the byte itself where the target lacks the character.
std::array<int, 256> ReferenceTranslation(int from, int to)
{
    const std::array<char32_t, 256> source = ReferenceDecoding(kShipped[from - 1].iconv_name);
    const std::array<char32_t, 256> target = ReferenceDecoding(kShipped[to - 1].iconv_name);
    std::array<int, 256> bytes{};
    for (int b = 1; b < 256; ++b) {
        const auto place = std::find(target.begin() + 1, target.end(), source[b]);
        bytes[b] = place == target.end() ? b : int(place - target.begin());
    }
    return bytes;
}

} // namespace

class TestRecoding : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    RecodeWindowRecorder m_recorder;

    // Three code pages: c is added after the rows, so its list holds no row.
    void loadFixture()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        m_folder->writeAnsi(QStringLiteral("services/codes.txt"),
                            QStringLiteral("[codes]\r\n"
                                           "a|Первая\r\n"
                                           "b|Вторая\r\n"
                                           "[symbols]\r\n"
                                           "0410|c0|e1\r\n"
                                           "0411|c1|\r\n"
                                           "0412|c2|e2\r\n"
                                           "[codes]\r\n"
                                           "c|Третья\r\n"));
        mdlLoad::LoadCodes(programPaths().file_codes);
        QCOMPARE(programTables().CodePages.size(), 4);
    }

    void loadShipped()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        mdlLoad::LoadCodes(programPaths().file_codes);
        const QVector<CodePageEntry> &pages = programTables().CodePages;
        QCOMPARE(pages.size(), int(std::size(kShipped)) + 1);
        for (int i = 1; i < pages.size(); ++i)
            QCOMPARE(pages[i].short_name, QLatin1String(kShipped[i - 1].short_name));
    }

private slots:
    void initTestCase() { qApp->installEventFilter(&m_recorder); }

    void init()
    {
        programTables() = ProgramTables{};
        recodeExchange() = RecodeExchange{};
        m_recorder.shown = 0;
    }

    void recodesWithTheTable_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");

        QTest::newRow("translated, lacking, unlisted")
            << 1 << 2 << Bytes({0xc0, 0xc1, 0xc2, 'x'}) << QStringLiteral("?")
            << Bytes({0xe1, 0xc1, 0xe2, 'x'});
        QTest::newRow("backwards") << 2 << 1 << Bytes({0xe1, 0xe2, 0xc0}) << QStringLiteral("?")
                                   << Bytes({0xc0, 0xc2, 0xc0});
        QTest::newRow("one-character replacement after another")
            << 1 << 2 << Bytes({0xc1, 0xc0}) << QStringLiteral("*") << Bytes({0xc1, 0xe1});
        QTest::newRow("other replacement") << 1 << 2 << Bytes({0xc1, 0xc0}) << QStringLiteral("[?]")
                                           << Bytes({0xc1, 0xe1});
        QTest::newRow("empty replacement") << 1 << 2 << Bytes({0xc1, 0xc0}) << QString()
                                           << Bytes({0xc1, 0xe1});
        QTest::newRow("target list tells nothing") << 1 << 3 << Bytes({0xc0, 0xc1}) << QStringLiteral("?")
                                                   << Bytes({0xc0, 0xc1});
        QTest::newRow("source list empty") << 3 << 1 << Bytes({0xe1, 0xc0}) << QStringLiteral("?")
                                           << Bytes({0xe1, 0xc0});
        QTest::newRow("outside the ANSI code page, byte 0")
            << 1 << 2 << QStringLiteral("中") + QChar(0) + Bytes({0xc0}) << QStringLiteral("?")
            << QStringLiteral("中") + QChar(0) + Bytes({0xe1});
    }

    void recodesWithTheTable()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        loadFixture();
        QCOMPARE(mdlFile::RecodeText(text, from, to, replacement), expected);
        QCOMPARE(m_recorder.shown, 1);
        QVERIFY(m_recorder.okWhenClosed);
        const RecodeExchange &exchange = recodeExchange();
        QVERIFY(exchange.recode_text.isEmpty() && exchange.recode_result.isEmpty()
                && exchange.recode_char.isEmpty());
        QVERIFY(exchange.recode_from == 0 && exchange.recode_to == 0 && !exchange.recode_ok);
    }

    // A code page that is changed on disk and loaded again is not converted
    // with the table of its old bytes.
    void followsReloadedCodePages()
    {
        loadFixture();
        QCOMPARE(mdlFile::RecodeText(Bytes({0xc0}), 1, 2, QStringLiteral("?")), Bytes({0xe1}));
        m_folder->writeAnsi(QStringLiteral("services/codes.txt"),
                            QStringLiteral("[codes]\r\na|A\r\nb|B\r\n[symbols]\r\n0410|c0|f0\r\n"));
        mdlLoad::LoadCodes(programPaths().file_codes);
        QCOMPARE(mdlFile::RecodeText(Bytes({0xc0}), 1, 2, QStringLiteral("?")), Bytes({0xf0}));
    }

    void leavesTheTextWithoutAWindow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("same page") << 2 << 2;
        QTest::newRow("from 0") << 0 << 1;
        QTest::newRow("to 0") << 1 << 0;
        QTest::newRow("from past the last") << 4 << 1;
        QTest::newRow("to past the last") << 1 << 4;
        QTest::newRow("negative") << -1 << 2;
    }

    void leavesTheTextWithoutAWindow()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        loadFixture();
        const QString text = Bytes({0xc0, 0xc1, 0xe1});
        QCOMPARE(mdlFile::RecodeText(text, from, to, QStringLiteral("?")), text);
        QCOMPARE(m_recorder.shown, 0);
    }

    void windowShowsTheJob_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QList<int>>("bar");
        QTest::addColumn<QString>("complete");
        QTest::newRow("empty") << QString() << QStringLiteral("0 байт") << QList<int>{0}
                               << QStringLiteral("0%");
        QTest::newRow("seven characters") << Bytes({0xc0, 0xc1, 0xc2, 'a', 'b', 'c', 'd'})
                                          << QStringLiteral("7 байт")
                                          << QList<int>{0, 14, 29, 43, 57, 71, 86, 100}
                                          << QStringLiteral("100%");
    }

    void windowShowsTheJob()
    {
        QFETCH(QString, text);
        QFETCH(QString, size);
        QFETCH(QList<int>, bar);
        QFETCH(QString, complete);
        loadFixture();
        const QString result = mdlFile::RecodeText(text, 1, 2, QStringLiteral("?"));
        QCOMPARE(result.size(), text.size());
        QCOMPARE(m_recorder.shown, 1);
        QVERIFY(m_recorder.okWhenClosed);
        QCOMPARE(m_recorder.code1Name, QStringLiteral("Первая"));
        QCOMPARE(m_recorder.code2Name, QStringLiteral("Вторая"));
        QCOMPARE(m_recorder.sizeValue, size);
        QCOMPARE(m_recorder.barValues, bar);
        QCOMPARE(m_recorder.completeValue, complete);
    }

    // A long text moves the bar once per whole percent, up to 100.
    void longTextMovesTheBarByPercent()
    {
        loadFixture();
        const QString text(100003, AnsiCodec::toUnicode(0xc0));
        QCOMPARE(mdlFile::RecodeText(text, 1, 2, QStringLiteral("?")),
                 QString(100003, AnsiCodec::toUnicode(0xe1)));
        const QList<int> &values = m_recorder.barValues;
        QVERIFY(values.size() <= 101);
        QCOMPARE(values.last(), 100);
        for (qsizetype i = 1; i < values.size(); ++i)
            QVERIFY(values[i] > values[i - 1]);
    }

    // A long text is translated unit by unit as a short one is, wherever its
    // result starts in memory and however its length ends.
    void longTextIsTranslatedUnitByUnit_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<qsizetype>("outOffset");
        QTest::newRow("odd length, aligned") << qsizetype(200003) << qsizetype(0);
        QTest::newRow("odd length, one unit off") << qsizetype(200003) << qsizetype(1);
        QTest::newRow("every unit once, three units off") << qsizetype(65536) << qsizetype(3);
    }

    void longTextIsTranslatedUnitByUnit()
    {
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, outOffset);
        loadShipped();
        const std::shared_ptr<const CodePageTranslation> translation = CodePageTranslation::find(1, 2);
        QVERIFY(translation);
        std::vector<char16_t> text(length);
        for (qsizetype i = 0; i < length; ++i)
            text[i] = char16_t((i * 40503) & 0xFFFF);
        std::vector<char16_t> out(length + outOffset + 1, u'#');
        translation->translate(text.data(), out.data() + outOffset, length);
        for (qsizetype i = 0; i < length; ++i) {
            char16_t expected;
            translation->translate(&text[i], &expected, 1);
            QCOMPARE(int(out[outOffset + i]), int(expected));
        }
        QCOMPARE(int(out[outOffset + length]), int(u'#'));
        for (qsizetype i = 0; i < outOffset; ++i)
            QCOMPARE(int(out[i]), int(u'#'));
    }

    // Every byte of every shipped code page, converted to every other one:
    // the byte of the same character, or the byte itself where the target
    // lacks it.
    void shippedCodePages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const int count = int(std::size(kShipped));
        for (int from = 1; from <= count; ++from) {
            for (int to = 1; to <= count; ++to) {
                if (from != to)
                    QTest::addRow("%s to %s", kShipped[from - 1].short_name, kShipped[to - 1].short_name)
                        << from << to;
            }
        }
    }

    void shippedCodePages()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        loadShipped();
        const std::array<char32_t, 256> source = ReferenceDecoding(kShipped[from - 1].iconv_name);
        const std::array<int, 256> translation = ReferenceTranslation(from, to);
        QString text;
        QString expected;
        for (int b = 1; b < 256; ++b) {
            QVERIFY2(source[b] != 0, "reference decoding unavailable");
            text.append(AnsiCodec::toUnicode(static_cast<unsigned char>(b)));
            expected.append(AnsiCodec::toUnicode(static_cast<unsigned char>(translation[b])));
        }
        const QString result = mdlFile::RecodeText(text, from, to, QStringLiteral("?"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (result[i] != expected[i])
                QFAIL(qPrintable(QStringLiteral("byte %1: got U+%2, expected U+%3")
                                     .arg(i + 1, 2, 16)
                                     .arg(result[i].unicode(), 4, 16, QLatin1Char('0'))
                                     .arg(expected[i].unicode(), 4, 16, QLatin1Char('0'))));
        }
        QCOMPARE(result.size(), expected.size());

        // Russian text survives the way there and back.
        const QString russian = QStringLiteral("<p class=\"ёлка\">Съешь же ещё этих мягких "
                                               "французских булок, да выпей чаю. ЁЖИК</p>\r\n");
        const QString inSource = mdlFile::RecodeText(russian, 1, from, QStringLiteral("?"));
        QCOMPARE(mdlFile::RecodeText(inSource, from, 1, QStringLiteral("?")), russian);
        const QString inTarget = mdlFile::RecodeText(inSource, from, to, QStringLiteral("?"));
        QVERIFY(!inTarget.contains(u'?'));
        QCOMPARE(mdlFile::RecodeText(inTarget, to, from, QStringLiteral("?")), inSource);
    }

    // Every byte of one shipped code page converted to another and back. A
    // byte comes back changed exactly where the two translations predict it:
    // the character it stands for is lacking in the other page, so the byte
    // passes through unchanged and is read back as the other page's
    // character at that byte.
    void roundTripChangesOnlyThePredictedBytes_data() { shippedCodePages_data(); }
    void roundTripChangesOnlyThePredictedBytes()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        loadShipped();
        const std::array<int, 256> there = ReferenceTranslation(from, to);
        const std::array<int, 256> back = ReferenceTranslation(to, from);
        QString text;
        for (int b = 1; b < 256; ++b)
            text.append(AnsiCodec::toUnicode(static_cast<unsigned char>(b)));
        const QString result = mdlFile::RecodeText(
            mdlFile::RecodeText(text, from, to, QStringLiteral("?")), to, from, QStringLiteral("?"));
        QCOMPARE(result.size(), text.size());
        QStringList changed;
        QStringList predicted;
        for (int b = 1; b < 256; ++b) {
            const int got = AnsiCodec::toAnsi(result[b - 1]);
            if (got != b)
                changed << QStringLiteral("%1>%2").arg(b, 2, 16).arg(got, 2, 16);
            if (back[there[b]] != b)
                predicted << QStringLiteral("%1>%2").arg(b, 2, 16).arg(back[there[b]], 2, 16);
        }
        QCOMPARE(changed, predicted);
    }

    // A character the target code page lacks keeps its byte, whatever the
    // replacement, so that a file viewed in another code page and saved back
    // keeps it.
    void lackingCharacterKeepsItsByte_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        // Windows-1251 "ґ" (0xB4): KOI8-R has no place for it (its 0xB4 is a
        // box-drawing line); KOI8-U has it at 0xAD.
        QTest::newRow("KOI8-R") << 2 << QStringLiteral("ґ");
        QTest::newRow("KOI8-U") << 6 << Bytes({0xad});
    }

    void lackingCharacterKeepsItsByte()
    {
        QFETCH(int, to);
        QFETCH(QString, expected);
        loadShipped();
        QCOMPARE(mdlFile::RecodeText(QStringLiteral("ґ"), 1, to, QStringLiteral("?")), expected);
    }
};

QTEST_MAIN(TestRecoding)
#include "tst_recoding.moc"
