#include "projects/FolderParser.h"

#include "core/SystemDialogsAndShell.h"
#include "core/TextFiles.h"
#include "controls/FileListBox.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/quProjectElement.h"

#include <QDir>

namespace {

bool vanished(const quProjectElement &element)
{
    switch (element.TypeEl) {
    case quProjectType::File:
    case quProjectType::Project:
        return !mdlLibrary::FileExistsFSO(element.Path);
    case quProjectType::Folder:
        return !mdlLibrary::FolderExistsFSO(element.Path);
    default:
        return false;
    }
}

// Parser-made children whose file or folder is gone leave the project.
void removeVanished(quProjectElement &element)
{
    const int removed = quProjectFun::ElementDeleteChildren(
        &element, [](const quProjectElement *child) { return !child->IsHand && vanished(*child); });
    if (removed > 0)
        quProjectFun::SetModified(&element, true);
}

// A project file that one of the element's enclosing projects has already
// read: reading it again would never end. The file is the same under any of
// its names ("./p.xml", a link, a hard link).
bool readAbove(const quProjectElement &element)
{
    for (const quProjectElement *above = element.Parent; above && above->Parent != above;
         above = above->Parent) {
        if (above->TypeEl == quProjectType::Project && quProjectFun::SameFile(*above, element.Path))
            return true;
    }
    return false;
}

// A folder that is one of the folders above it on disk (through a link):
// descending into it would never end.
bool loopsBack(const quProjectElement &folder)
{
    for (const quProjectElement *above = folder.Parent; above && above->Parent != above;
         above = above->Parent) {
        if (!above->Path.isEmpty() && quProjectFun::SameFile(above->Path, folder.Path))
            return true;
    }
    return false;
}

void readProjectFile(quProjectElement &element)
{
    if (readAbove(element))
        return;
    quProjectFun::ProjectFileRead read;
    if (!quProjectFun::ReadProjectFile(element.Path, read, quProjectFun::ElementDepth(&element)))
        return;
    quProjectFun::ProjectFromFile(read, &element);
    // The file's own title replaces the one of the enclosing file.
    if (quProjectTreeView *tree = quProjectFun::ProjectView(); tree && tree->HasNode(element.Key))
        tree->UpdateNode(element.Key, element.Title, element.Icon, element.IconExpand);
}

quProjectElement *addFound(quProjectElement &element, quProjectFun::ChildPaths &childPaths,
                           const QString &path, int type)
{
    quProjectElement *added = quProjectFun::ElementAdd(path, type, element, childPaths);
    if (added) {
        added->IsHand = false;
        quProjectFun::ElementAddNode(added);
    }
    return added;
}

void parseFolder(quProjectElement &element)
{
    const QString extensions = element.ExtChoice ? element.Ext : QStringLiteral("*");
    if (!element.ParserFolder)
        return;
    QStringList files;
    QStringList folders;
    quProjectFun::GetFolderFiles(element.Path, extensions, files, folders);
    quProjectFun::ChildPaths childPaths(element);
    for (qsizetype i = 1; i < folders.size(); ++i) {
        const QString path = element.Path + folders[i].mid(1) + u'/';
        quProjectElement *added = addFound(element, childPaths, path, quProjectType::Folder);
        if (added && element.ParserSubFolder)
            quProjectFun::ElementParse(added);
    }
    for (qsizetype i = 1; i < files.size(); ++i)
        addFound(element, childPaths, element.Path + files[i], quProjectType::File);
}

} // namespace

namespace quProjectFun {

void ElementParse(quProjectElement *element)
{
    if (!element || element->Parsed)
        return;
    removeVanished(*element);
    if (element->TypeEl == quProjectType::Project)
        readProjectFile(*element);
    else if (element->TypeEl == quProjectType::Folder && !loopsBack(*element))
        parseFolder(*element);
}

void ElementParseAll(quProjectElement *element)
{
    WalkElements(element, [](quProjectElement *current) {
        ElementParse(current);
        return WalkStep::Descend;
    });
}

void GetFolderFiles(const QString &path, const QString &extensions, QStringList &files,
                    QStringList &folders)
{
    files = QStringList{QString()};
    folders = QStringList{QString()};
    if (!mdlLibrary::FolderExistsFSO(path))
        return;
    QStringList patterns = extensions.split(u';');
    FileListBox box;
    mdlLibrary::FileListByPattern(path, files, patterns, box);
    const QDir folder(path);
    const QStringList names =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const bool hasFolders =
            !QDir(folder.filePath(name))
                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
                 .isEmpty();
        folders << (hasFolders ? u'1' : u'0') + name;
    }
}

} // namespace quProjectFun
