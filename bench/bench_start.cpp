// Times the start of the built program to its ready main window, against a
// floor started the same way in the same run: start_floor, a bare main window
// with an MDI area and one QsciScintilla. Each start is a process of its own,
// offscreen; the time runs from the start of the process to the "ready" line
// it writes once its window is shown and its event loop has run (the program
// does so with QUILLET_EXIT_WHEN_READY set, then leaves without its exit
// sequence). The starts of the two take turns. Prints the best and median
// times of each and the ratio of the medians.
//
// The program runs from a copy of its default program folder (the data
// folders laid out by the build, without the settings a run leaves there,
// and the module of its HTML viewer), made in a temporary folder from the
// folder of this executable.
#include "BenchTimes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRounds = 11;
constexpr double kWanted = 1.5;

const QStringList kDataFolders = {"services", "superstructures", "syntaxes", "templates", "scripts",
                                  "buttons",  "icons",           "images",   "help",      "tmp"};
// Files that runs of the program write into its folder.
const QStringList kRunFiles = {"settings.ini", "user.txt"};

bool CopyProgramFolder(const QString &from, const QString &to)
{
    for (const QString file : {"quillet", QUILLET_LIBRARY, QUILLET_HTML_ENGINE_MODULE}) {
        if (!QFile::copy(from + '/' + file, to + '/' + file))
            return false;
    }
    for (const QString &folder : kDataFolders) {
        if (!QDir().mkpath(to + '/' + folder))
            return false;
        QDirIterator it(from + '/' + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (folder == "tmp" || kRunFiles.contains(it.fileName()))
                continue;
            const QString target = to + file.mid(from.size());
            if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
                return false;
        }
    }
    return true;
}

// Milliseconds from the start of the process to its "ready" line; none when
// it never came.
std::optional<double> TimeStart(const QString &executable)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QUILLET_EXIT_WHEN_READY", "1");
    environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(executable, {});
    std::optional<double> elapsed;
    while (!elapsed && process.waitForReadyRead(30000)) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == "ready")
                elapsed = double(timer.nsecsElapsed()) / 1e6;
        }
    }
    if (!process.waitForFinished(30000))
        process.kill();
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    QTemporaryDir folder;
    if (!folder.isValid() || !CopyProgramFolder(here, folder.path())) {
        std::fprintf(stderr, "bench_start: cannot copy the program folder of %s\n", qPrintable(here));
        return 1;
    }
    const QString program = folder.filePath("quillet");
    const QString floor = here + "/start_floor";

    std::vector<double> floorTimes;
    std::vector<double> programTimes;
    // The first start of each only brings the files into the cache.
    for (int round = -1; round < kRounds; ++round) {
        const std::optional<double> f = TimeStart(floor);
        const std::optional<double> p = TimeStart(program);
        if (!f || !p) {
            std::fprintf(stderr, "bench_start: %s never said it was ready\n",
                         qPrintable(!f ? floor : program));
            return 1;
        }
        if (round >= 0) {
            floorTimes.push_back(*f);
            programTimes.push_back(*p);
        }
    }
    if (QFileInfo::exists(folder.filePath("services/settings.ini"))) {
        std::fprintf(stderr, "bench_start: the program wrote its settings\n");
        return 1;
    }

    const auto [floorBest, floorMedian] = benchtimes::BestAndMedian(floorTimes);
    const auto [best, median] = benchtimes::BestAndMedian(programTimes);
    std::printf("Start to the ready main window, offscreen (%d starts each), ms best / median:\n", kRounds);
    std::printf("  floor (QMainWindow, QMdiArea, QsciScintilla) %8.1f / %8.1f\n", floorBest, floorMedian);
    std::printf("  quillet, default program folder             %8.1f / %8.1f\n", best, median);
    std::printf("  ratio of the medians                        %8.2f (at most %.1f wanted)\n",
                median / floorMedian, kWanted);
    return 0;
}
