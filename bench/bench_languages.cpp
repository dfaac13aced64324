// Times the loading of every syntax language (mdlLanguage::InitLanguages) from
// a program folder (the one given as the first argument, or by default the
// folder of this executable, the built program folder) against a floor
// measured in the same run, the runs of the two interleaved.
//
// The floor is the least work that gives the same tables: reading the list of
// languages and every definition file, default.ini once, and keeping the
// value of every key of every section as text, each language's values over a
// copy of the defaults. Prints the first load and the best and median of the
// repeated loads of each, in milliseconds, and the ratio of the medians.
#include "BenchTimes.h"

#include "core/DataFileLines.h"
#include "core/ProgramPaths.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "platform/AnsiCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 200;
constexpr double kWanted = 2.0;

// The values of one language: "section/key" to value.
using FloorValues = QHash<QString, QString>;

QStringList FileLines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? mdlLoad::TextLines(AnsiCodec::decode(file.readAll()))
                                          : QStringList();
}

// Reads the key lines of a definition file over `values`.
void ReadFloorValues(const QString &path, FloorValues &values)
{
    QString section;
    for (const QString &line : FileLines(path)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).toLower();
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals > 0)
            values.insert(section + u'/' + trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
    }
}

std::vector<FloorValues> FloorLoad()
{
    const ProgramPaths &paths = programPaths();
    FloorValues defaults;
    ReadFloorValues(paths.folder_syntaxes + QStringLiteral("default.ini"), defaults);
    std::vector<FloorValues> languages;
    for (const QString &line : FileLines(paths.file_syntaxes)) {
        languages.push_back(defaults);
        ReadFloorValues(paths.folder_syntaxes + line.section(u'|', -1).trimmed(), languages.back());
    }
    return languages;
}

double Milliseconds(const std::function<void()> &job)
{
    QElapsedTimer timer;
    timer.start();
    job();
    return double(timer.nsecsElapsed()) / 1e6;
}

void ProgramLoad()
{
    mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath();
    mdlLoad::SetProgramPaths(folder);

    std::vector<FloorValues> floorTables;
    const double floorFirst = Milliseconds([&] { floorTables = FloorLoad(); });
    const double first = Milliseconds(ProgramLoad);
    if (mdlLanguage::LanguageCount() == 0
        || mdlLanguage::LanguageCount() != static_cast<int>(floorTables.size())) {
        std::fprintf(stderr, "bench_languages: %d languages in %s, the floor read %d\n",
                     mdlLanguage::LanguageCount(), qPrintable(folder), int(floorTables.size()));
        return 1;
    }
    std::vector<double> floorTimes;
    std::vector<double> programTimes;
    for (int run = 0; run < kRuns; ++run) {
        floorTimes.push_back(Milliseconds([&] { floorTables = FloorLoad(); }));
        programTimes.push_back(Milliseconds(ProgramLoad));
    }
    const auto [floorBest, floorMedian] = benchtimes::BestAndMedian(floorTimes);
    const auto [best, median] = benchtimes::BestAndMedian(programTimes);
    std::printf("Loading %d syntax languages (%d runs each, interleaved), ms first, best / median:\n",
                mdlLanguage::LanguageCount(), kRuns);
    std::printf("  floor (files read, values kept as text) %8.3f, %8.3f / %8.3f\n", floorFirst,
                floorBest, floorMedian);
    std::printf("  InitLanguages                           %8.3f, %8.3f / %8.3f\n", first, best, median);
    benchtimes::PrintRatio("ratio of the medians                   ", median / floorMedian, kWanted);
    return 0;
}
