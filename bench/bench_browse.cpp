// Times the listing of a folder of 1,500 subfolders and 1,500 files by the
// browsing controls: the file list in each of its four views (the fill with
// the icons or report columns that the view shows) and the folder tree (its
// Path set to the first subfolder, which reads the folder's node). The floor,
// measured in the same run, lists the same folder with QDir and looks at
// every entry through a QFileInfo of its own (kind, size, date modified).
// A time runs until the control's Path setter returns; the layout and drawing
// that the item views do afterwards in the event loop are not counted, as the
// floor shows nothing.
// The jobs take turns in every round so that they share the machine's load.
// Prints the best and median times of each and the ratios of the medians.
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"

#include "BenchProgram.h"
#include "BenchTimes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 1500;
constexpr int kRounds = 9;
constexpr double kWanted = 1.5;

struct Job
{
    const char *name;
    std::function<void()> prepare;
    std::function<void()> run;
    std::vector<double> times;
};

// A folder of `kEntries` subfolders (every tenth with one of its own) and
// `kEntries` files of a few kinds.
bool MakeFolder(const QString &path)
{
    static const char *const extensions[] = {"html", "htm", "css", "js", "txt", "png"};
    QDir dir;
    if (!dir.mkpath(path))
        return false;
    for (int i = 0; i < kEntries; ++i) {
        const QString sub = QStringLiteral("%1/Папка %2").arg(path).arg(i, 4, 10, QLatin1Char('0'));
        if (!dir.mkdir(sub) || (i % 10 == 0 && !dir.mkdir(sub + QStringLiteral("/inner"))))
            return false;
        QFile file(QStringLiteral("%1/page%2.%3").arg(path).arg(i, 4, 10, QLatin1Char('0'))
                       .arg(QLatin1String(extensions[i % 6])));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(64 + i % 300, 'x')) < 0)
            return false;
    }
    return true;
}

// The floor: the folder's names, sorted, and a QFileInfo per entry.
qint64 ListWithQDir(const QString &path)
{
    qint64 sum = 0;
    const QStringList names = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QFileInfo info(path + name);
        sum += info.isDir() ? 1 : info.size();
        sum += info.lastModified().toSecsSinceEpoch() & 1;
    }
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    benchprogram::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString root = scratch.path() + QLatin1Char('/');
    // Two folders alike, so that every fill of the list is a change of Path.
    const QString folders[2] = {root + QStringLiteral("one/"), root + QStringLiteral("two/")};
    const QString empty = root + QStringLiteral("empty/");
    if (!scratch.isValid() || !MakeFolder(folders[0]) || !MakeFolder(folders[1]) || !QDir().mkpath(empty)) {
        std::fprintf(stderr, "bench_browse: cannot lay out the folders\n");
        return 1;
    }

    QuFSOList list;
    list.resize(800, 600);
    list.show();
    QApplication::processEvents();
    std::unique_ptr<QuFSOTree> tree;
    int turn = 0;
    qint64 floorSum = 0;

    std::vector<Job> jobs;
    jobs.push_back({"floor (QDir, a QFileInfo per entry)", [] {},
                    [&] { floorSum += ListWithQDir(folders[turn]); }, {}});
    static const char *const viewNames[] = {"file list, large icons", "file list, small icons",
                                            "file list, list", "file list, details"};
    for (int view = 1; view <= 4; ++view) {
        jobs.push_back({viewNames[view - 1],
                        [&, view] {
                            list.setPath(empty);
                            list.setTypeView(view);
                        },
                        [&] { list.setPath(folders[turn]); }, {}});
    }
    jobs.push_back({"folder tree",
                    [&] {
                        tree = std::make_unique<QuFSOTree>();
                        tree->resize(300, 600);
                        tree->show();
                        tree->setPath(root);
                    },
                    [&] { tree->setPath(folders[turn] + QStringLiteral("Папка 0000/")); }, {}});

    for (int round = 0; round < kRounds; ++round) {
        turn = round % 2;
        for (Job &job : jobs) {
            job.prepare();
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            job.run();
            job.times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    if (list.model()->rowCount() != 2 * kEntries || list.Path() != folders[(kRounds - 1) % 2]) {
        std::fprintf(stderr, "bench_browse: the list does not show the folder\n");
        return 1;
    }
    if (!tree || tree->Path() != folders[(kRounds - 1) % 2] + QStringLiteral("Папка 0000/")) {
        std::fprintf(stderr, "bench_browse: the tree does not show the folder\n");
        return 1;
    }

    std::printf("Listing a folder of %d subfolders and %d files (%d rounds), ms best / median:\n",
                kEntries, kEntries, kRounds);
    const double floorMedian = benchtimes::BestAndMedian(jobs.front().times).second;
    for (const Job &job : jobs) {
        const auto [best, median] = benchtimes::BestAndMedian(job.times);
        std::printf("  %-38s %8.2f / %8.2f", job.name, best, median);
        if (&job != &jobs.front())
            std::printf("   ratio %5.2f (at most %.1f wanted)%s", median / floorMedian, kWanted,
                        benchtimes::Missed(median / floorMedian, kWanted));
        std::printf("\n");
    }
    return floorSum > 0 ? 0 : 1;
}
