// Times the conversion of 20 MB of Russian HTML text from Windows-1251 to
// KOI8-R and back, with the code pages of a program folder: the one given as
// the first argument, or by default the folder of this executable (the built
// program folder). Prints MB/s (1 MB = 2^20 characters, one byte each in the
// file) for mdlFile::RecodeText with its progress window against a floor
// measured in the same run: a plain loop that maps every UTF-16 unit of the
// same text through a prepared table into a string allocated beforehand.
#include "BenchProgram.h"
#include "BenchTimes.h"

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
#include <vector>

namespace {

constexpr qsizetype kTextSize = 20 * 1024 * 1024;
constexpr int kRuns = 15;

// Runs `job` kRuns times; answers the best and the median MB/s.
std::pair<double, double> Measure(const std::function<void()> &job)
{
    std::vector<double> rates;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        job();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        rates.push_back(double(kTextSize) / (1024.0 * 1024.0) / seconds);
    }
    std::sort(rates.begin(), rates.end());
    return {rates.back(), rates[rates.size() / 2]};
}

} // namespace

int main(int argc, char **argv)
{
    benchprogram::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchprogram::UseProgramFolderOfTheArguments();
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

    // Floor: every UTF-16 unit through a prepared table of all 65536 units,
    // into a string allocated beforehand.
    const auto prepared = [](int from, int to) {
        std::vector<char16_t> units(65536);
        for (std::size_t u = 0; u < units.size(); ++u)
            units[u] = static_cast<char16_t>(u);
        const QString all = CodePageTranslation::find(from, to)->translate(
            QStringView(units.data(), qsizetype(units.size())));
        for (std::size_t u = 0; u < units.size(); ++u)
            units[u] = all.at(qsizetype(u)).unicode();
        return units;
    };
    const std::vector<char16_t> tableThere = prepared(win, koi);
    const std::vector<char16_t> tableBack = prepared(koi, win);
    const auto floorLoop = [](const std::vector<char16_t> &table, const QString &in, QString &out) {
        const auto *src = reinterpret_cast<const char16_t *>(in.utf16());
        char16_t *dst = reinterpret_cast<char16_t *>(out.data());
        const qsizetype count = in.size();
        for (qsizetype i = 0; i < count; ++i)
            dst[i] = table[src[i]];
    };
    there = QString(text.size(), Qt::Uninitialized);
    back = QString(text.size(), Qt::Uninitialized);
    const auto floorThere = Measure([&] { floorLoop(tableThere, text, there); });
    const auto floorBack = Measure([&] { floorLoop(tableBack, there, back); });
    if (back != text) {
        std::fprintf(stderr, "bench_recoding: the floor's round trip changed the text\n");
        return 1;
    }

    const auto fullThere = Measure([&] { there = mdlFile::RecodeText(text, win, koi, question); });
    const auto fullBack = Measure([&] { back = mdlFile::RecodeText(there, koi, win, question); });
    if (back != text) {
        std::fprintf(stderr, "bench_recoding: the RecodeText round trip changed the text\n");
        return 1;
    }

    std::printf("Recoding 20 MB of Russian HTML (%d runs each), MB/s best / median:\n", kRuns);
    std::printf("  floor (table loop)  WIN -> KOI8-R %8.1f / %8.1f   KOI8-R -> WIN %8.1f / %8.1f\n",
                floorThere.first, floorThere.second, floorBack.first, floorBack.second);
    std::printf("  RecodeText          WIN -> KOI8-R %8.1f / %8.1f   KOI8-R -> WIN %8.1f / %8.1f\n",
                fullThere.first, fullThere.second, fullBack.first, fullBack.second);
    const double least =
        std::min(fullThere.second / floorThere.second, fullBack.second / floorBack.second);
    std::printf("  RecodeText / floor, medians: %.2f and %.2f (at least 0.5 wanted)%s\n",
                fullThere.second / floorThere.second, fullBack.second / floorBack.second,
                benchtimes::Missed(least, 0.5, benchtimes::Wanted::AtLeast));
    return 0;
}
