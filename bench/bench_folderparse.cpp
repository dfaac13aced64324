// Times the folder parser on one large folder in the project panel against a
// floor measured in the same run, the runs of the two interleaved, in two
// steps:
// - the parse: opening a project whose one folder element holds 20,000 files
//   (the parser fills it as the project is read); its floor lists the same
//   folder and fills a bare QTreeWidget with the same nodes, texts and
//   pictures, every node expanded as the panel shows them;
// - the removal: every file deleted, the folder parsed again, which removes
//   each element whose file has vanished; its floor looks up the file of each
//   node of the bare tree once and takes out the nodes of those that are gone.
// Every time includes the first drawing of the shown tree. Each run checks
// that both trees show the same nodes after each step. Prints the best and
// median times and the ratios of the medians.
//
// The program folder is the one given as the first argument, or by default
// the folder of this executable (the built program folder); the project and
// its folder go to a temporary folder.
#include "BenchProgram.h"
#include "BenchTimes.h"
#include "PanelTrees.h"

#include "core/ProgramPaths.h"
#include "projects/FolderParser.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"
#include "projects/quProjectElement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFiles = 20000;
constexpr int kNodes = 2 + kFiles; // the project, its folder and the files
constexpr int kRuns = 5;
constexpr double kWanted = 3.0;

QString FileName(int n)
{
    return QStringLiteral("page%1.htm").arg(n, 5, 10, QLatin1Char('0'));
}

bool WriteFiles(const QString &folder)
{
    for (int n = 1; n <= kFiles; ++n) {
        QFile page(folder + FileName(n));
        if (!page.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

bool WriteProject(const QString &projectPath)
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\r\n"
                           "<project version=\"1.9\" title=\"Big\">\r\n"
                           "  <folder path=\"site/\"/>\r\n"
                           "</project>\r\n";
    QFile project(projectPath);
    return project.open(QIODevice::WriteOnly) && project.write(xml) == xml.size();
}

// The floor's pictures: one for each kind of node.
struct FloorPictures
{
    QIcon project;
    QIcon folder;
    QIcon file;
};

QTreeWidgetItem *FloorItem(const QString &text, const QIcon &picture)
{
    auto *node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setIcon(0, picture);
    return node;
}

// The project's node, its folder's node and a node for each file the folder
// lists, shown expanded.
void FloorParse(QTreeWidget &tree, const QString &folder, const FloorPictures &pictures)
{
    QTreeWidgetItem *project = FloorItem(QStringLiteral("Big"), pictures.project);
    QTreeWidgetItem *site = FloorItem(QStringLiteral("site"), pictures.folder);
    project->addChild(site);
    QList<QTreeWidgetItem *> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name))
        files << FloorItem(name, pictures.file);
    site->addChildren(files);
    tree.addTopLevelItem(project);
    tree.expandAll();
}

// The folder's nodes whose files are gone leave the tree.
void FloorRemove(QTreeWidget &tree, const QString &folder)
{
    QTreeWidgetItem *site = tree.topLevelItem(0)->child(0);
    QList<QTreeWidgetItem *> kept;
    for (QTreeWidgetItem *node : site->takeChildren()) {
        if (QFileInfo::exists(folder + node->text(0)))
            kept << node;
        else
            delete node;
    }
    site->addChildren(kept);
}

bool SameTrees(const quProject &panel, const QTreeWidget &bare, int nodes, const char *step)
{
    if (panel.trvPr->NodeCount() == nodes && benchtimes::CountNodes(bare) == nodes
        && benchtimes::Shape(*panel.trvPr) == benchtimes::Shape(bare))
        return true;
    std::fprintf(stderr, "bench_folderparse: after the %s the panel shows %d nodes, the floor %d, "
                         "or they differ\n",
                 step, panel.trvPr->NodeCount(), benchtimes::CountNodes(bare));
    return false;
}

void PrintTimes(const char *label, const std::vector<double> &times)
{
    const auto [best, median] = benchtimes::BestAndMedian(times);
    std::printf("  %s %9.1f / %9.1f\n", label, best, median);
}

double MedianRatio(const std::vector<double> &times, const std::vector<double> &floorTimes)
{
    return benchtimes::BestAndMedian(times).second / benchtimes::BestAndMedian(floorTimes).second;
}

} // namespace

int main(int argc, char **argv)
{
    benchprogram::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchprogram::UseProgramFolderOfTheArguments();
    QTemporaryDir scratch;
    const QString projectPath = scratch.filePath(QStringLiteral("big.xml"));
    const QString folder = scratch.filePath(QStringLiteral("site")) + u'/';
    if (!scratch.isValid() || !QDir().mkpath(folder) || !WriteProject(projectPath)) {
        std::fprintf(stderr, "bench_folderparse: cannot write the project\n");
        return 1;
    }
    const QFileIconProvider icons;
    const FloorPictures pictures{icons.icon(QFileInfo(projectPath)),
                                 icons.icon(QFileIconProvider::Folder),
                                 icons.icon(QFileIconProvider::File)};

    std::vector<double> floorParse;
    std::vector<double> programParse;
    std::vector<double> floorRemoval;
    std::vector<double> programRemoval;
    for (int run = 0; run < kRuns; ++run) {
        if (!WriteFiles(folder)) {
            std::fprintf(stderr, "bench_folderparse: cannot write the files\n");
            return 1;
        }
        std::unique_ptr<quProject> panel = benchtimes::ShownPanel();
        std::unique_ptr<QTreeWidget> bare = benchtimes::ShownBareTree(panel->trvPr->size());
        floorParse.push_back(
            benchtimes::Milliseconds([&] { FloorParse(*bare, folder, pictures); }));
        programParse.push_back(
            benchtimes::Milliseconds([&] { mdlProject::ProjectOpen(projectPath); }));
        if (!SameTrees(*panel, *bare, kNodes, "parse"))
            return 1;

        for (int n = 1; n <= kFiles; ++n)
            QFile::remove(folder + FileName(n));
        quProjectElement *site = quProjectFun::RootElement()->Children.Item(1)->Children.Item(1);
        floorRemoval.push_back(benchtimes::Milliseconds([&] { FloorRemove(*bare, folder); }));
        programRemoval.push_back(
            benchtimes::Milliseconds([&] { quProjectFun::ElementParse(site); }));
        if (!SameTrees(*panel, *bare, kNodes - kFiles, "removal"))
            return 1;
    }

    std::printf("A folder of %d files in the project panel, %d runs each, interleaved, "
                "ms best / median:\n",
                kFiles, kRuns);
    PrintTimes("parse: floor (listing, bare QTreeWidget)   ", floorParse);
    PrintTimes("parse: project panel, ProjectOpen          ", programParse);
    PrintTimes("removal: floor (a look per node, bare tree)", floorRemoval);
    PrintTimes("removal: project panel, ElementParse       ", programRemoval);
    benchtimes::PrintRatio("parse, ratio of the medians:               ",
                           MedianRatio(programParse, floorParse), kWanted);
    benchtimes::PrintRatio("removal, ratio of the medians:             ",
                           MedianRatio(programRemoval, floorRemoval), kWanted);
    return 0;
}
