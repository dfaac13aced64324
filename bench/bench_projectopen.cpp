// Times the opening of a project of 20,201 elements in the project panel (a
// project of 200 virtual folders holding 100 files each, the files on disk)
// against a floor measured in the same run, the runs of the two interleaved:
// - the floor: reading the same project file into a QDomDocument and filling
//   a bare QTreeWidget of the same size with the same nodes, texts and
//   pictures (a file's picture tells whether it is there, so each file is
//   looked up once), every node expanded as the panel shows them;
// - the program: the panel's open of a project file (mdlProject::ProjectOpen)
//   into a new, shown panel.
// Every time includes the first drawing of the shown tree. Each run checks
// that both trees show the same nodes. Prints the best and median times and
// the ratio of the medians.
//
// The program folder is the one given as the first argument, or by default
// the folder of this executable (the built program folder); the project and
// its files go to a temporary folder.
#include "BenchProgram.h"
#include "BenchTimes.h"
#include "PanelTrees.h"

#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100;
constexpr int kElements = 1 + kFolders + kFolders * kFilesPerFolder;
constexpr int kRuns = 5;
constexpr double kWanted = 3.0;

// Writes the project file and its files under `folder`; false when it cannot.
bool WriteProject(const QString &folder, const QString &projectPath)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\r\n"
                     "<project version=\"1.9\" title=\"Big\">\r\n";
    for (int f = 1; f <= kFolders; ++f) {
        const QByteArray sub = "d" + QByteArray::number(f);
        if (!QDir().mkpath(folder + '/' + QString::fromLatin1(sub)))
            return false;
        xml += "  <folder title=\"Folder " + QByteArray::number(f) + "\">\r\n";
        for (int n = 1; n <= kFilesPerFolder; ++n) {
            const QByteArray file = sub + "/page" + QByteArray::number(n) + ".htm";
            QFile page(folder + '/' + QString::fromLatin1(file));
            if (!page.open(QIODevice::WriteOnly))
                return false;
            xml += "    <file path=\"" + file + "\"/>\r\n";
        }
        xml += "  </folder>\r\n";
    }
    xml += "</project>\r\n";
    QFile project(projectPath);
    return project.open(QIODevice::WriteOnly) && project.write(xml) == xml.size();
}

// The floor's pictures: one for each kind of node, and one for a file that
// is not there.
struct FloorPictures
{
    QIcon project;
    QIcon folder;
    QIcon file;
    QIcon missing;
};

QIcon FloorPicture(const QString &kind, const QString &path, const FloorPictures &pictures)
{
    if (kind == QLatin1String("folder"))
        return pictures.folder;
    if (kind == QLatin1String("file"))
        return QFileInfo::exists(path) ? pictures.file : pictures.missing;
    return pictures.project;
}

// The node of an element of the file, with those below it; paths are below
// `base`.
QTreeWidgetItem *FloorNode(const QDomElement &xml, const QString &base, const FloorPictures &pictures)
{
    auto *node = new QTreeWidgetItem;
    const QString path = xml.attribute(QStringLiteral("path"));
    const QString title = xml.attribute(QStringLiteral("title"));
    node->setText(0, title.isEmpty() ? QFileInfo(path).fileName() : title);
    node->setIcon(0, FloorPicture(xml.tagName(), base + path, pictures));
    for (QDomElement child = xml.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        node->addChild(FloorNode(child, base, pictures));
    return node;
}

void FloorOpen(QTreeWidget &tree, const QString &projectPath, const FloorPictures &pictures)
{
    QFile file(projectPath);
    file.open(QIODevice::ReadOnly);
    QDomDocument document;
    document.setContent(file.readAll());
    const QString base = QFileInfo(projectPath).path() + u'/';
    tree.addTopLevelItem(FloorNode(document.documentElement(), base, pictures));
    tree.expandAll();
}

} // namespace

int main(int argc, char **argv)
{
    benchprogram::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchprogram::UseProgramFolderOfTheArguments();
    QTemporaryDir scratch;
    const QString projectPath = scratch.filePath(QStringLiteral("big.xml"));
    if (!scratch.isValid() || !WriteProject(scratch.path(), projectPath)) {
        std::fprintf(stderr, "bench_projectopen: cannot write the project\n");
        return 1;
    }
    const QFileIconProvider icons;
    const FloorPictures pictures{icons.icon(QFileInfo(projectPath)), icons.icon(QFileIconProvider::Folder),
                                 icons.icon(QFileIconProvider::File), QIcon()};

    std::vector<double> floorTimes;
    std::vector<double> programTimes;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<quProject> panel = benchtimes::ShownPanel();
        std::unique_ptr<QTreeWidget> bare = benchtimes::ShownBareTree(panel->trvPr->size());
        floorTimes.push_back(
            benchtimes::Milliseconds([&] { FloorOpen(*bare, projectPath, pictures); }));
        programTimes.push_back(
            benchtimes::Milliseconds([&] { mdlProject::ProjectOpen(projectPath); }));
        if (panel->trvPr->NodeCount() != kElements || benchtimes::CountNodes(*bare) != kElements
            || benchtimes::Shape(*panel->trvPr) != benchtimes::Shape(*bare)) {
            std::fprintf(stderr, "bench_projectopen: the panel shows %d nodes, the floor %d, "
                                 "or they differ\n",
                         panel->trvPr->NodeCount(), benchtimes::CountNodes(*bare));
            return 1;
        }
    }

    const auto [floorBest, floorMedian] = benchtimes::BestAndMedian(floorTimes);
    const auto [best, median] = benchtimes::BestAndMedian(programTimes);
    std::printf("Opening a project of %d elements (%d virtual folders of %d files), %d runs each,\n"
                "interleaved, ms best / median:\n",
                kElements, kFolders, kFilesPerFolder, kRuns);
    std::printf("  floor (QDomDocument, bare QTreeWidget) %9.1f / %9.1f\n", floorBest, floorMedian);
    std::printf("  project panel, ProjectOpen             %9.1f / %9.1f\n", best, median);
    benchtimes::PrintRatio("ratio of the medians                  ", median / floorMedian, kWanted);
    return 0;
}
