// Times the start of the built program to its main window mapped, exposed and
// idle, as a desktop user waits for it, against a floor started the same way
// in the same run: start_floor, a bare main window with an MDI area and one
// QsciScintilla, maximised as the program's window is by default, with the
// shared OpenGL contexts the program must ask for. Both run on a virtual X display with the openbox window
// manager, the one the desktop tests run on: the bench starts itself there
// through their session script. Each start is a process of its own; the time
// runs from the start of the process until, seen through the X server, its
// main window is mapped and exposed and has answered the window manager's ping
// twice (DesktopWatch.h), after which the process is killed (nothing is
// saved). The starts of the two take turns. Prints the best and median times
// of each and the ratio of the medians.
//
// The program runs from a copy of its default program folder (the data
// folders laid out by the build, without the settings a run leaves there,
// and the module of its HTML viewer), made in a temporary folder from the
// folder of this executable.
#include "BenchTimes.h"
#include "DesktopWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

constexpr int kLongestStartMs = 30000;
// Set in the environment of the bench once it runs on its own display.
constexpr char kOnDesktop[] = "QUILLET_BENCH_ON_DESKTOP";

// Runs this bench again on a display of its own with a window manager, as
// the desktop tests run; returns only when that cannot be done.
void RunOnDesktop(char *self)
{
    setenv(kOnDesktop, "1", 1);
    char script[] = QUILLET_DESKTOP_SESSION;
    char *const arguments[] = {script, self, nullptr};
    execv(script, arguments);
    std::perror("bench_start: " QUILLET_DESKTOP_SESSION);
}

// Milliseconds from the start of the process to its main window mapped,
// exposed and idle; none when that never came.
std::optional<double> TimeStart(benchdesktop::DesktopWatch &desktop, const QString &executable)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(kOnDesktop);
    environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(executable, {});
    std::optional<double> elapsed;
    if (process.waitForStarted(kLongestStartMs))
        elapsed = desktop.TimeToAnsweringMainWindow(process.processId(), timer, kLongestStartMs);
    process.kill();
    process.waitForFinished(kLongestStartMs);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet(kOnDesktop))
        RunOnDesktop(argv[0]);
    QCoreApplication app(argc, argv);
    benchdesktop::DesktopWatch desktop;
    if (!desktop.connected()) {
        std::fprintf(stderr, "bench_start: no X display\n");
        return 1;
    }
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
        const std::optional<double> f = TimeStart(desktop, floor);
        const std::optional<double> p = TimeStart(desktop, program);
        if (!f || !p) {
            std::fprintf(stderr, "bench_start: the main window of %s never came up idle\n",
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
    std::printf("Start to the main window mapped, exposed and idle, on X with openbox (%d starts each),\n"
                "ms best / median:\n",
                kRounds);
    std::printf("  floor (QMainWindow, QMdiArea, QsciScintilla) %8.1f / %8.1f\n", floorBest, floorMedian);
    std::printf("  quillet, default program folder             %8.1f / %8.1f\n", best, median);
    benchtimes::PrintRatio("ratio of the medians                       ", median / floorMedian, kWanted);
    return 0;
}
