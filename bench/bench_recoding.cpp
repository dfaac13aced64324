// Times the conversion of 20 MB of Russian HTML text from Windows-1251 to
// KOI8-R and back, with the code pages of a program folder: the one given as
// the first argument, or by default the folder of this executable (the built
// program folder). Prints MB/s (1 MB = 2^20 characters, one byte each in the
// file) for the bare translation and for mdlFile::RecodeText with its progress
// window.
#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "documents/Recoding.h"

#include "RussianBenchText.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype kTextSize = 20 * 1024 * 1024;
constexpr int kRuns = 10;

// Runs `job` kRuns times; answers the best and the mean MB/s.
std::pair<double, double> Measure(const std::function<void()> &job)
{
    double best = 0;
    double total = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        job();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double rate = double(kTextSize) / (1024.0 * 1024.0) / seconds;
        best = std::max(best, rate);
        total += rate;
    }
    return {best, total / kRuns};
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    mdlLoad::SetProgramPaths(args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath());
    mdlLoad::LoadCodes(programPaths().file_codes);
    const int win = benchtext::FindCodePage(QStringLiteral("WIN"));
    const int koi = benchtext::FindCodePage(QStringLiteral("KOI8-R"));
    if (win == 0 || koi == 0) {
        std::fprintf(stderr, "bench_recoding: no WIN and KOI8-R code pages in %s\n",
                     qPrintable(programPaths().file_codes));
        return 1;
    }

    const QString text = benchtext::RussianHtml(kTextSize);
    const QString question = QStringLiteral("?");
    QString there;
    QString back;

    const auto toKoi = CodePageTranslation::find(win, koi);
    const auto toWin = CodePageTranslation::find(koi, win);
    const auto bareThere = Measure([&] { there = toKoi->translate(text, question); });
    const auto bareBack = Measure([&] { back = toWin->translate(there, question); });
    if (back != text) {
        std::fprintf(stderr, "bench_recoding: the bare round trip changed the text\n");
        return 1;
    }
    const auto fullThere = Measure([&] { there = mdlFile::RecodeText(text, win, koi, question); });
    const auto fullBack = Measure([&] { back = mdlFile::RecodeText(there, koi, win, question); });
    if (back != text) {
        std::fprintf(stderr, "bench_recoding: the RecodeText round trip changed the text\n");
        return 1;
    }

    std::printf("Recoding 20 MB of Russian HTML (%d runs each), MB/s best / mean:\n", kRuns);
    std::printf("  translation   WIN -> KOI8-R %8.1f / %8.1f   KOI8-R -> WIN %8.1f / %8.1f\n",
                bareThere.first, bareThere.second, bareBack.first, bareBack.second);
    std::printf("  RecodeText    WIN -> KOI8-R %8.1f / %8.1f   KOI8-R -> WIN %8.1f / %8.1f\n",
                fullThere.first, fullThere.second, fullBack.first, fullBack.second);
    return 0;
}
