// Times the loading of every syntax language (mdlLanguage::InitLanguages) from
// a program folder: the one given as the first argument, or by default the
// folder of this executable (the built program folder).
// Prints the first load and the mean and slowest of the repeated loads in
// milliseconds.
#include "core/ProgramPaths.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 200;

double LoadMilliseconds()
{
    QElapsedTimer timer;
    timer.start();
    mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath();
    mdlLoad::SetProgramPaths(folder);

    const double first = LoadMilliseconds();
    if (mdlLanguage::LanguageCount() == 0) {
        std::fprintf(stderr, "bench_languages: no languages in %s\n", qPrintable(folder));
        return 1;
    }
    double total = 0;
    double slowest = 0;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = LoadMilliseconds();
        total += ms;
        slowest = std::max(slowest, ms);
    }
    std::printf("InitLanguages, %d languages: first %.3f ms, mean %.3f ms, slowest %.3f ms "
                "(%d runs)\n",
                mdlLanguage::LanguageCount(), first, total / kRuns, slowest, kRuns);
    return 0;
}
