// Times the opening of a 20 MB HTML file as a document (mdlFile::OpenFileWindow:
// reading, the conversion through the recoding window where the code pages
// differ, the document window with its editor, language and preview copy)
// against floors measured in the same run, the runs of all of them
// interleaved:
// - the raw floor, the least work that gives the same text: reading the file,
//   converting its bytes by a table straight to UTF-8 and appending them a
//   piece at a time to a new bare QsciScintilla (BareEditor.h) made in a
//   window shown before, as the document window is made in the shown main
//   window, with room for the text and undo not recording, as the document's
//   editor itself is filled;
// - the decoding floor: reading the file, decoding it into a QString and
//   setText into a new bare QsciScintilla in the same window.
// Two pages: one in Windows-1251 opened as it is, and one in KOI8-R shown in
// Windows-1251. Every time includes the first drawing of the shown editor.
// Prints the best and median times and the ratios of the medians.
//
// Then the peak resident memory of opening each page, the raw floor's and the
// program's, each in a process of its own (this program run again): the
// growth of the peak over the process's resident memory just before the open.
//
// The program folder is the one given as the first argument, or by default
// the folder of this executable (the built program folder); its data files are
// read, and the pages and preview copies go to a temporary folder.
#include "BareEditor.h"
#include "BenchProgram.h"
#include "BenchTimes.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageFiles.h"
#include "documents/Recoding.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"

#include "RussianBenchText.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype kTextSize = 20 * 1024 * 1024;
constexpr int kRuns = 9;

// The environment of a memory run: what to open (floor or program), the file
// and its charset.
constexpr char kMemoryMode[] = "BENCH_OPEN_MEMORY";
constexpr char kMemoryFile[] = "BENCH_OPEN_FILE";
constexpr char kMemoryCharset[] = "BENCH_OPEN_CHARSET";

struct Page
{
    const char *charset; // as QStringDecoder names it
    QString path;
    int code_file = 0;
};

// One timed way of opening: `prepare` runs untimed before each run.
struct Case
{
    const char *label;
    std::function<void()> job;
    std::function<void()> prepare;
    bool intoBare; // into the bare editor, else into a document window
    std::vector<double> times;
    double median() const { return times[times.size() / 2]; }
};

// The UTF-8 form of every byte of a charset, found with Qt's own decoder.
struct Utf8Table
{
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};
};

Utf8Table MakeUtf8Table(const char *charset)
{
    Utf8Table table;
    for (int b = 0; b < 256; ++b) {
        const char raw = static_cast<char>(b);
        QStringDecoder decoder(charset);
        const QByteArray utf8 = QString(decoder.decode(QByteArrayView(&raw, 1))).toUtf8();
        std::memcpy(table.bytes[b].data(), utf8.constData(), std::min<qsizetype>(utf8.size(), 4));
        table.length[b] = static_cast<unsigned char>(utf8.size());
    }
    return table;
}

// The raw floor, the least work that puts the page's text into an editor:
// the file's bytes by table to UTF-8, handed to the editor a piece at a time
// with room made for the whole text first and nothing recorded for undo.
// The room is one byte more than the text: the editor grows its buffer, and
// so copies all it holds, as soon as an insertion would fill it, which the
// last piece would do in room of the text's size alone.
void RawOpen(QsciScintilla &editor, const QString &path, const Utf8Table &table)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    qsizetype utf8Length = 0;
    for (const char c : bytes)
        utf8Length += table.length[static_cast<unsigned char>(c)];
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray utf8(3 * std::min(kPiece, bytes.size()), Qt::Uninitialized);
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<long>(utf8Length + 1));
    for (qsizetype done = 0; done < bytes.size(); done += kPiece) {
        char *out = utf8.data();
        for (const char c : QByteArrayView(bytes).sliced(done, std::min(kPiece, bytes.size() - done))) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                *out++ = c;
            } else {
                std::memcpy(out, table.bytes[b].data(), 4);
                out += table.length[b];
            }
        }
        editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                             static_cast<unsigned long>(out - utf8.constData()), utf8.constData());
    }
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

// Closes every open document and lets the windows go.
void CloseDocuments()
{
    QVector<DocumentRecord> &records = documentTable().document_records;
    for (int n = 1; n < records.size(); ++n) {
        if (records[n].closed)
            continue;
        records[n].state = 2; // no question about saving
        if (frmContent *window = documentTable().documents.value(n))
            window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The window that the floors make their editors in, shown and drawn.
std::unique_ptr<QWidget> ShownHost()
{
    auto host = std::make_unique<QWidget>();
    host->resize(800, 600);
    host->show();
    QApplication::processEvents();
    return host;
}

// A new bare editor in the host, shown; its first drawing is left to the
// caller. Each floor run makes one, as each open makes a new document window:
// an editor that held the text before would first let go of its buffers.
std::unique_ptr<QsciScintilla> NewBareEditor(QWidget &host)
{
    std::unique_ptr<QsciScintilla> editor = benchtimes::MakeBareEditor();
    editor->setParent(&host);
    editor->resize(host.size());
    editor->show();
    return editor;
}

std::unique_ptr<QsciScintilla> ShownBareEditor(QWidget &host)
{
    std::unique_ptr<QsciScintilla> editor = NewBareEditor(host);
    QApplication::processEvents();
    return editor;
}

std::unique_ptr<frmMain> ShownMainWindow()
{
    auto frame = std::make_unique<frmMain>();
    frame->resize(1000, 750);
    frame->show();
    QApplication::processEvents();
    ProgramLoaded() = true;
    programSettings().max_magazine = 10;
    return frame;
}

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The memory run of a child process: prints the growth of the peak resident
// memory, in KiB, over the resident memory before the open.
int MemoryRun(const QString &mode, int win)
{
    const QString path = qEnvironmentVariable(kMemoryFile);
    const QByteArray charset = qgetenv(kMemoryCharset);
    const int code_file = charset == "KOI8-R" ? benchtext::FindCodePage(QStringLiteral("KOI8-R")) : win;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QsciScintilla> bare;
    std::unique_ptr<frmMain> frame;
    Utf8Table table;
    if (mode == QLatin1String("floor")) {
        host = ShownHost();
        bare = ShownBareEditor(*host);
        table = MakeUtf8Table(charset.constData());
    } else {
        frame = ShownMainWindow();
    }
    const long baseline = StatusKiB("VmRSS");
    {
        // Resets the peak to the resident memory of now.
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) {
            std::fprintf(stderr, "bench_open: cannot reset the peak resident memory\n");
            return 1;
        }
    }
    if (bare)
        RawOpen(*bare, path, table);
    else
        mdlFile::OpenFileWindow(path, QStringLiteral("page.html"), code_file, win);
    QApplication::processEvents();
    std::printf("%ld\n", StatusKiB("VmHWM") - baseline);
    return 0;
}

// The growth in MiB that a memory run of `mode` reports for `page`; -1 when it fails.
double MeasureMemory(const char *mode, const Page &page)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kMemoryMode), QLatin1String(mode));
    env.insert(QLatin1String(kMemoryFile), page.path);
    env.insert(QLatin1String(kMemoryCharset), QLatin1String(page.charset));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const long kib = child.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? kib / 1024.0 : -1;
}

bool WritePage(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    benchprogram::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchprogram::UseProgramFolderOfTheArguments();
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "bench_open: no temporary folder\n");
        return 1;
    }
    programPaths().folder_tmp = scratch.path() + QLatin1Char('/');
    mdlLoad::LoadCodes(programPaths().file_codes);
    mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
    mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
    const int win = benchtext::FindCodePage(QStringLiteral("WIN"));
    const int koi = benchtext::FindCodePage(QStringLiteral("KOI8-R"));
    if (win == 0 || koi == 0) {
        std::fprintf(stderr, "bench_open: no WIN and KOI8-R code pages in %s\n",
                     qPrintable(programPaths().file_codes));
        return 1;
    }
    if (const QString mode = qEnvironmentVariable(kMemoryMode); !mode.isEmpty())
        return MemoryRun(mode, win);

    // The pages: the Russian text in Windows-1251 and in KOI8-R bytes.
    const QString text = benchtext::RussianHtml(
        kTextSize, QStringLiteral("<html>\r\n<head><title>Пример</title></head>\r\n<body>\r\n"));
    Page winPage{"windows-1251", scratch.filePath(QStringLiteral("win.html")), win};
    Page koiPage{"KOI8-R", scratch.filePath(QStringLiteral("koi.html")), koi};
    if (!WritePage(winPage.path, AnsiCodec::encode(text))
        || !WritePage(koiPage.path,
                      AnsiCodec::encode(CodePageTranslation::find(win, koi)->translate(text)))) {
        std::fprintf(stderr, "bench_open: cannot write the pages\n");
        return 1;
    }
    const QByteArray utf8 = text.toUtf8();

    std::unique_ptr<QWidget> host = ShownHost();
    std::unique_ptr<QsciScintilla> bare;
    std::unique_ptr<frmMain> frame = ShownMainWindow();
    const Utf8Table winTable = MakeUtf8Table(winPage.charset);
    const Utf8Table koiTable = MakeUtf8Table(koiPage.charset);
    const auto clearBare = [&] {
        bare.reset();
        QApplication::processEvents();
    };
    const auto programOpen = [&](const Page &page) {
        mdlFile::OpenFileWindow(page.path, QStringLiteral("page.html"), page.code_file, win);
    };
    QString decoded;
    std::vector<Case> cases;
    cases.push_back({"raw floor, Windows-1251 page ",
                     [&] {
                         bare = NewBareEditor(*host);
                         RawOpen(*bare, winPage.path, winTable);
                     },
                     clearBare, true, {}});
    cases.push_back({"OpenFileWindow, Windows-1251 ", [&] { programOpen(winPage); }, CloseDocuments, false, {}});
    cases.push_back({"raw floor, KOI8-R page       ",
                     [&] {
                         bare = NewBareEditor(*host);
                         RawOpen(*bare, koiPage.path, koiTable);
                     },
                     clearBare, true, {}});
    cases.push_back({"OpenFileWindow, KOI8-R       ", [&] { programOpen(koiPage); }, CloseDocuments, false, {}});
    cases.push_back({"decoding floor, KOI8-R page  ",
                     [&] {
                         QFile file(koiPage.path);
                         file.open(QIODevice::ReadOnly);
                         QStringDecoder decoder("KOI8-R");
                         decoded = decoder.decode(file.readAll());
                         bare = NewBareEditor(*host);
                         bare->setText(decoded);
                     },
                     clearBare, true, {}});

    for (int run = 0; run < kRuns; ++run) {
        for (Case &c : cases) {
            c.prepare();
            QElapsedTimer timer;
            timer.start();
            c.job();
            QApplication::processEvents(); // the first drawing of the editor
            c.times.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Each way must have put in the whole text.
            if (c.intoBare && bare->text().toUtf8() != utf8) {
                std::fprintf(stderr, "bench_open: %s put in another text\n", c.label);
                return 1;
            }
            if (!c.intoBare) {
                frmContent *window = documentTable().documents.value(mdlFile::LastDocumentNumber());
                if (!window || window->txtContent->text() != text) {
                    std::fprintf(stderr, "bench_open: %s does not hold the text\n", c.label);
                    return 1;
                }
            }
        }
    }
    CloseDocuments();
    frame.reset();
    bare.reset();
    ProgramLoaded() = false;
    for (Case &c : cases)
        std::sort(c.times.begin(), c.times.end());

    std::printf("Opening a 20 MB HTML page (%d runs each, interleaved), ms best / median:\n", kRuns);
    for (const Case &c : cases)
        std::printf("  %s %8.1f / %8.1f\n", c.label, c.times.front(), c.median());
    benchtimes::PrintRatio("Windows-1251 page / raw floor, medians:",
                           cases[1].median() / cases[0].median(), 1.25);
    benchtimes::PrintRatio("KOI8-R page / raw floor, medians:      ",
                           cases[3].median() / cases[2].median(), 1.4);
    std::printf("  KOI8-R page / decoding floor, medians:  %5.2f\n", cases[3].median() / cases[4].median());

    std::printf("Peak resident memory of opening, growth over the process before the open, MiB:\n");
    for (const Page *page : {&winPage, &koiPage}) {
        const double floorMiB = MeasureMemory("floor", *page);
        const double programMiB = MeasureMemory("program", *page);
        if (floorMiB <= 0 || programMiB < 0) {
            std::fprintf(stderr, "bench_open: a memory run failed\n");
            return 1;
        }
        std::printf("  %-12s page: raw floor %7.1f, OpenFileWindow %7.1f\n", page->charset, floorMiB,
                    programMiB);
        benchtimes::PrintRatio("  ratio", programMiB / floorMiB, 1.3);
    }
    return 0;
}
