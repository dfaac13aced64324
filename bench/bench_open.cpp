// Times the opening of a 20 MB HTML file in KOI8-R as a document shown in
// Windows-1251 (mdlFile::OpenFileWindow: reading, the conversion through the
// recoding window, the document window with its editor, language and preview
// copy) against a floor measured in the same run: reading the file, decoding
// it and putting the text into a bare QsciScintilla. Both include the first
// drawing of the shown editor. Prints the best and median times of each and
// the ratio of the medians.
//
// The program folder is the one given as the first argument, or by default
// the folder of this executable (the built program folder); its data files are
// read, and the preview copies go to a temporary folder.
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
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype kTextSize = 20 * 1024 * 1024;
constexpr int kRuns = 5;

// Runs `job` kRuns times after `prepare` each time; answers the best and the
// median time in milliseconds.
std::pair<double, double> Measure(const std::function<void()> &job,
                                  const std::function<void()> &prepare)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        job();
        QApplication::processEvents(); // the first drawing of the editor
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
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

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    mdlLoad::SetProgramPaths(args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath());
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

    // The file: the Russian text in KOI8-R bytes.
    const QString text = benchtext::RussianHtml(
        kTextSize, QStringLiteral("<html>\r\n<head><title>Пример</title></head>\r\n<body>\r\n"));
    const QString koiText = CodePageTranslation::find(win, koi)->translate(text, QStringLiteral("?"));
    const QString path = scratch.filePath(QStringLiteral("page.html"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(AnsiCodec::encode(koiText)) != kTextSize) {
            std::fprintf(stderr, "bench_open: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    // Floor: read, decode, bare editor.
    QsciScintilla bare;
    bare.setUtf8(true);
    bare.resize(800, 600);
    bare.show();
    QStringDecoder probe("KOI8-R");
    if (!probe.isValid()) {
        std::fprintf(stderr, "bench_open: no KOI8-R decoder\n");
        return 1;
    }
    QString decoded;
    const auto floor = Measure(
        [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QStringDecoder decoder("KOI8-R");
            decoded = decoder.decode(file.readAll());
            bare.setText(decoded);
        },
        [&] {
            bare.clear();
            QApplication::processEvents();
        });
    if (decoded != text) {
        std::fprintf(stderr, "bench_open: the floor decoded another text\n");
        return 1;
    }

    // The program's opening, into the main window.
    frmMain frame;
    frame.resize(1000, 750);
    frame.show();
    QApplication::processEvents();
    ProgramLoaded() = true;
    programSettings().max_magazine = 10;
    const auto open = Measure(
        [&] { mdlFile::OpenFileWindow(path, QStringLiteral("page.html"), koi, win); }, CloseDocuments);
    const int n = mdlFile::LastDocumentNumber();
    frmContent *window = documentTable().documents.value(n);
    if (!window || window->txtContent->textLength() != text.size()) {
        std::fprintf(stderr, "bench_open: the document does not hold the text\n");
        return 1;
    }
    CloseDocuments();
    ProgramLoaded() = false;

    std::printf("Opening a 20 MB HTML file in KOI8-R (%d runs each), ms best / median:\n", kRuns);
    std::printf("  floor (read, decode, bare QsciScintilla) %8.1f / %8.1f\n", floor.first,
                floor.second);
    std::printf("  mdlFile::OpenFileWindow                 %8.1f / %8.1f\n", open.first,
                open.second);
    std::printf("  ratio of the medians                    %8.2f (at most 2 wanted)\n",
                open.second / floor.second);
    return 0;
}
