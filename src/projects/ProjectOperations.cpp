#include "projects/ProjectOperations.h"

#include "core/PathRoutines.h"
#include "core/TextFiles.h"
#include "documents/FileDialogs.h"
#include "platform/CleanPath.h"
#include "platform/FileNode.h"
#include "platform/ShellIcons.h"
#include "projects/ElementEditing.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectNodes.h"
#include "projects/quProjectElement.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<quProjectElement> &rootHolder()
{
    static std::unique_ptr<quProjectElement> root;
    return root;
}

void collectByPath(const QString &path, QVector<quProjectElement *> &found,
                   quProjectElement &parent, bool recursive)
{
    quProjectFun::WalkElements(&parent, [&](quProjectElement *element) {
        if (element == &parent)
            return quProjectFun::WalkStep::Descend;
        if (element->Path == path)
            found.append(element);
        return recursive ? quProjectFun::WalkStep::Descend : quProjectFun::WalkStep::Skip;
    });
}

// The folder whose picture a virtual folder shows: any plain folder will do.
QString virtualFolderPicturePath()
{
    return QDir::tempPath() + u'/';
}

quProjectPictures *projectPictures()
{
    quProjectTreeView *tree = quProjectFun::ProjectView();
    return tree ? tree->Pictures() : nullptr;
}

// The entry at the path, looked at once for all that the project routines
// ask of it: asked first whether it is a link, it answers everything else
// from that same look where it is none.
QFileInfo lookedAt(const QString &path)
{
    const QFileInfo entry(path);
    entry.isSymLink();
    return entry;
}

// ElementPathInvalid for the entry at the path.
bool entryInvalid(int type, const QFileInfo &entry, int depth)
{
    switch (type) {
    case quProjectType::Project: {
        QDomDocument document;
        return !mdlLibrary::FileExistsFSO(entry)
               || !quProjectFun::LoadProjectDocument(entry.filePath(), document, depth)
               || !quProjectFun::IsExactProjectDocument(document);
    }
    case quProjectType::Folder:
        return !mdlLibrary::FolderExistsFSO(entry);
    case quProjectType::File:
        return !mdlLibrary::FileExistsFSO(entry);
    default:
        return false;
    }
}

void iconKeys(const QFileInfo &entry, quProjectPictures *list, int &icon, int &iconExpand)
{
    icon = 0;
    iconExpand = 0;
    if (!list)
        return;
    const QString path = entry.filePath();
    icon = list->AddPicture(path, ShellIcons::forPath(entry, ShellIcons::Size::Small));
    if (path.endsWith(u'/'))
        iconExpand = list->AddPicture(path + QStringLiteral(":expand"),
                                      ShellIcons::forPath(entry, ShellIcons::Size::Small, true));
}

// The element's pictures, `pathInvalid` telling whether its path is wrong
// (ElementPathInvalid); `entry` is what stands at the path.
void setPictures(quProjectElement &element, bool pathInvalid, const QFileInfo &entry)
{
    if (pathInvalid) {
        element.Icon = 2;
        element.IconExpand = 2;
    } else if (element.Icon > 2) {
        return;
    } else if (element.TypeEl == quProjectType::Project) {
        element.Icon = 1;
        element.IconExpand = 1;
    } else if (element.TypeEl == quProjectType::VirtualFolder) {
        iconKeys(QFileInfo(virtualFolderPicturePath()), projectPictures(), element.Icon,
                 element.IconExpand);
    } else {
        iconKeys(entry, projectPictures(), element.Icon, element.IconExpand);
    }
}

// The element's pictures by what stands at its path, `entry`.
void setPicturesByEntry(quProjectElement &element, const QFileInfo &entry)
{
    setPictures(element, entryInvalid(element.TypeEl, entry, quProjectFun::ElementDepth(&element)),
                entry);
}

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return quProjectFun::ContentDigest(file.readAll());
}

// Records that the project holds `bytes`, the content of the file at `path`
// whose device and inode are `node`: the file is its own, as read.
void recordContent(quProjectElement &project, const QString &path, const QString &node,
                   const QByteArray &bytes)
{
    project.OwnFile = path;
    project.OwnFileNode = node;
    project.OwnFileDigest = quProjectFun::ContentDigest(bytes);
}

// The digest of a copy read through a name of a hard-linked file that a write
// through another of its names has split off: no content has it.
const QByteArray kOutdated = QByteArrayLiteral("outdated");

// Whether the project's own file, as just read, no longer holds what the
// project last read or wrote there. The bytes decide, not the inode: a file
// that another copy or another program has rewritten with the very bytes the
// project read is not outdated. A name split off from a hard-linked file is
// (kOutdated): the other copies of that file now hold another one.
bool copyOutdated(const quProjectElement &project, const quProjectFun::FileContent &onDisk)
{
    return !onDisk.read || quProjectFun::ContentDigest(onDisk.bytes) != project.OwnFileDigest;
}

// The other open copies of the file the project has just written, which was
// `former` before (a write replaces the file, and with it its inode). A copy
// whose own file's name now names the written file stays one file with the
// project and takes its new device and inode; whether it is outdated is for
// its bytes to say. A copy read through another name of a hard-linked file,
// which the write has split off and left as it was, is outdated.
void followWrittenFile(const quProjectElement &project, const QString &former)
{
    const QString written = quProjectFun::CopyIdentity(project);
    QVector<quProjectElement *> projects{nullptr};
    quProjectFun::CollectProjects(quProjectFun::RootElement(), projects);
    for (qsizetype i = 1; i < projects.size(); ++i) {
        quProjectElement *copy = projects[i];
        if (copy == &project || quProjectFun::CopyIdentity(*copy) != former)
            continue;
        if (quProjectFun::FileIdentity(copy->OwnFile) == written)
            copy->OwnFileNode = project.OwnFileNode;
        else
            copy->OwnFileDigest = kOutdated;
    }
}

// The file now holds what the project holds: there is nothing left to read
// from it (a nested project whose file was missing when it was read would
// otherwise read it on its next expansion, over the elements it has).
void markSaved(quProjectElement &project)
{
    project.Parsed = true;
    project.Changed = false;
}

// The bytes the project's own file is to hold. False for a tree too deep to
// be read back, or holding a value that XML cannot: that is never written.
bool projectFileForm(const quProjectElement &project, QByteArray &form)
{
    using namespace quProjectFun;
    QDomDocument document = NewProjectDocument();
    QDomElement root = document.documentElement();
    if (!ProjectToXml(document, root, &project))
        return false;
    // The file's own place is where it is read from, never inside it.
    root.removeAttribute(QStringLiteral("path"));
    return ProjectDocumentBytes(document, form);
}

// Written: the file holds the project. Held: the file held what the project
// would write, and the project counts as saved without a write. Left as it
// is: an outdated file, and the project has nothing to add. Refused: nothing
// written, the project keeps its changes.
enum class SaveOutcome { Written, Held, LeftAsIs, Refused };

SaveOutcome writeProjectFile(const QString &path, quProjectElement &project, const QByteArray &form)
{
    const QString former = quProjectFun::CopyIdentity(project);
    if (!quProjectFun::SaveProjectBytes(path, form))
        return SaveOutcome::Refused;
    recordContent(project, path, FileNode::of(path), form);
    followWrittenFile(project, former);
    markSaved(project);
    return SaveOutcome::Written;
}

// Every save of a project file decides here what it does with the file at
// `path`. It may create the file, or replace the one that the project has
// read or written itself while that is not outdated (copyOutdated). Any other
// file at the path is not the project's own (a page turned into a project, a
// project file read elsewhere in the tree) and is refused. An outdated file
// of its own that holds exactly what the project would write counts as saved
// and as read; any other is left as it is when the project has nothing to
// add, and refused when it has.
SaveOutcome saveProjectFile(const QString &path, quProjectElement *project)
{
    QByteArray form;
    if (!project || project->TypeEl != quProjectType::Project || !projectFileForm(*project, form))
        return SaveOutcome::Refused;
    if (!QFileInfo::exists(path))
        return writeProjectFile(path, *project, form);
    if (!quProjectFun::SameFile(path, project->OwnFile))
        return SaveOutcome::Refused;
    const quProjectFun::FileContent onDisk = quProjectFun::ReadFileContent(path);
    if (!copyOutdated(*project, onDisk))
        return writeProjectFile(path, *project, form);
    if (onDisk.read && onDisk.bytes == form) {
        recordContent(*project, path, onDisk.node, onDisk.bytes);
        markSaved(*project);
        return SaveOutcome::Held;
    }
    return project->Changed ? SaveOutcome::Refused : SaveOutcome::LeftAsIs;
}

// The copies of one project file in the order Save All tries them: those
// holding changes first, each group in tree order.
QList<QList<quProjectElement *>> copiesByFile(const QVector<quProjectElement *> &projects)
{
    QList<QList<quProjectElement *>> files;
    QStringList keys;
    for (qsizetype i = 1; i < projects.size(); ++i) {
        const QString key = quProjectFun::CopyIdentity(*projects[i]);
        qsizetype at = keys.indexOf(key);
        if (at < 0) {
            keys << key;
            files.append(QList<quProjectElement *>());
            at = files.size() - 1;
        }
        files[at] << projects[i];
    }
    for (QList<quProjectElement *> &copies : files)
        std::stable_partition(copies.begin(), copies.end(),
                              [](const quProjectElement *copy) { return copy->Changed; });
    return files;
}

bool hasPath(const quProjectElement *project)
{
    return !project->Path.isEmpty();
}

// The project itself or the nearest project enclosing it that `holds`;
// nullptr when none up to the root does.
const quProjectElement *nearestProject(const quProjectElement *project,
                                       bool (*holds)(const quProjectElement *))
{
    // The root ends the walk: it has no file, and is its own parent.
    for (const quProjectElement *current = project;
         current && current->TypeEl != quProjectType::Root && current->Parent;
         current = current->Parent->Project) {
        if (holds(current))
            return current;
    }
    return nullptr;
}

} // namespace

namespace quProjectFun {

quProjectElement *RootElement()
{
    return rootHolder().get();
}

void CreateRootElement()
{
    auto root = std::make_unique<quProjectElement>();
    root->Key = QStringLiteral("k0");
    root->TypeEl = quProjectType::Root;
    root->Project = root.get();
    root->Parent = root.get();
    rootHolder() = std::move(root);
    ElementKeyCounter() = 0;
}

void ReleaseRootElement()
{
    rootHolder().reset();
}

void SetModified(quProjectElement *element, bool value)
{
    if (!element)
        return;
    if (quProjectElement *owner = ProjectFileOwner(element->Project))
        owner->Changed = value;
}

void SetHolderModified(quProjectElement *element)
{
    if (!element || !element->Parent)
        return;
    quProjectElement *holder = element->Parent->Project;
    if (holder && holder->TypeEl == quProjectType::Project)
        SetModified(holder, true);
}

bool HasOwnFile(const quProjectElement *project)
{
    if (!project || project->TypeEl != quProjectType::Project || project->Path.isEmpty())
        return false;
    return !project->OwnFile.isEmpty() || !QFileInfo::exists(project->Path);
}

const quProjectElement *ProjectFileOwner(const quProjectElement *project)
{
    return nearestProject(project, HasOwnFile);
}

quProjectElement *ProjectFileOwner(quProjectElement *project)
{
    return const_cast<quProjectElement *>(
        ProjectFileOwner(static_cast<const quProjectElement *>(project)));
}

QString ProjectBaseFolder(const quProjectElement *project)
{
    const quProjectElement *owner = nearestProject(project, hasPath);
    return owner ? owner->Folder : QString();
}

QString FileIdentity(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QString node = FileNode::of(path);
    if (!node.isEmpty())
        return QStringLiteral("node:") + node;
    return QStringLiteral("path:") + CleanPath::onDisk(QFileInfo(path).absoluteFilePath());
}

QString CopyIdentity(const quProjectElement &copy)
{
    return copy.OwnFileNode.isEmpty() ? FileIdentity(copy.Path)
                                      : QStringLiteral("node:") + copy.OwnFileNode;
}

namespace {

bool sameIdentity(const QString &identity, const QString &other)
{
    return !identity.isEmpty() && identity == other;
}

} // namespace

bool SameFile(const QString &path, const QString &other)
{
    return sameIdentity(FileIdentity(path), FileIdentity(other));
}

bool SameFile(const quProjectElement &copy, const QString &path)
{
    return sameIdentity(CopyIdentity(copy), FileIdentity(path));
}

bool SameFile(const quProjectElement &copy, const quProjectElement &other)
{
    return sameIdentity(CopyIdentity(copy), CopyIdentity(other));
}

void RecordOwnFile(quProjectElement *project, const QString &path)
{
    project->OwnFile = path;
    project->OwnFileNode = FileNode::of(path);
    project->OwnFileDigest = fileDigest(path);
}

void RecordOwnFile(quProjectElement *project, const ProjectFileRead &read)
{
    recordContent(*project, read.path, read.content.node, read.content.bytes);
}

bool ElementPathInvalid(int type, const QString &path, int depth)
{
    return entryInvalid(type, QFileInfo(path), depth);
}

int ElementDepth(const quProjectElement *element)
{
    int depth = 0;
    for (const quProjectElement *current = element;
         current && current->Parent && current->Parent != current; current = current->Parent)
        ++depth;
    return depth;
}

bool ElementFitsBelow(const quProjectElement *element, const quProjectElement *target)
{
    if (!element || !target)
        return false;
    const int base = ElementDepth(element);
    int levels = 0;
    WalkElements(const_cast<quProjectElement *>(element), [&](const quProjectElement *current) {
        levels = std::max(levels, ElementDepth(current) - base + 1);
        return WalkStep::Descend;
    });
    return ElementDepth(target) + levels <= MaxElementDepth;
}

quProjectElement *WalkElements(quProjectElement *top,
                               const std::function<WalkStep(quProjectElement *)> &visit)
{
    std::vector<quProjectElement *> pending;
    if (top)
        pending.push_back(top);
    while (!pending.empty()) {
        quProjectElement *element = pending.back();
        pending.pop_back();
        const WalkStep step = visit(element);
        if (step == WalkStep::Stop)
            return element;
        if (step == WalkStep::Skip)
            continue;
        for (int i = element->Children.Count(); i >= 1; --i)
            pending.push_back(element->Children.Item(i));
    }
    return nullptr;
}

quProjectElement *ProjectOpenFile(const QString &path, quProjectElement *parent)
{
    if (RootElement()) {
        for (const quProjectElement *open : RootElement()->Children) {
            if (open->TypeEl == quProjectType::Project && SameFile(*open, path))
                return nullptr;
        }
    }
    return ElementAdd(path, quProjectType::Project, parent ? parent : RootElement());
}

bool ProjectCreateFile(const QString &path, const QString &title)
{
    QDomDocument document = NewProjectDocument();
    if (!title.isEmpty())
        document.documentElement().setAttribute(QStringLiteral("title"), title);
    return SaveProjectDocument(path, document);
}

bool ProjectSave(const QString &path, quProjectElement *project)
{
    return saveProjectFile(path, project) != SaveOutcome::Refused;
}

QString ProjectSaveAs(QString *failedPath)
{
    const quProjectElement *current = GetCurrentProject();
    // A project that never read the file at its path is given a file of its
    // own here, which it then has read.
    quProjectElement *project =
        current ? const_cast<quProjectElement *>(nearestProject(current->Project, hasPath)) : nullptr;
    if (!project || project->TypeEl != quProjectType::Project)
        return {};
    if (!mdlFile::ShowSaveDialog(3, project->Path, project->Name))
        return {};
    const mdlFile::FileDialogResults &chosen = mdlFile::fileDialogResults();
    const QString path = CleanPath::onDisk(chosen.save_path);
    const QString oldTitle = project->Title;
    const QString oldFolder = project->Folder;
    const QString oldPath = project->Path;
    const QString oldOwnFile = project->OwnFile;
    const QString oldOwnNode = project->OwnFileNode;
    const QByteArray oldDigest = project->OwnFileDigest;
    if (project->Title == project->Name)
        project->Title = chosen.save_name;
    // The new folder, the one the file lies in, is set before writing:
    // paths below it are written relative to it.
    project->Folder = mdlLibrary::PathPart(path, 1, 1, 0, 0, 0);
    project->Path = path;
    // The dialog has asked whether to replace a file that is there.
    RecordOwnFile(project, path);
    if (!ProjectSave(project->Path, project)) {
        if (failedPath)
            *failedPath = project->Path;
        project->Title = oldTitle;
        project->Folder = oldFolder;
        project->Path = oldPath;
        project->OwnFile = oldOwnFile;
        project->OwnFileNode = oldOwnNode;
        project->OwnFileDigest = oldDigest;
        return {};
    }
    // The holder now lists the project under its new file.
    if (project->Path != oldPath)
        SetHolderModified(project);
    SetElementIcon(project);
    if (quProjectTreeView *tree = ProjectView(); tree && tree->HasNode(project->Key))
        tree->UpdateNode(project->Key, project->Title, project->Icon, project->IconExpand);
    return project->Path;
}

QString ProjectSaveCurrent(QString *failedPath)
{
    const quProjectElement *current = GetCurrentProject();
    quProjectElement *project = current ? ProjectFileOwner(current->Project) : nullptr;
    if (!project || project->TypeEl != quProjectType::Project)
        return {};
    if (!ProjectSave(project->Path, project)) {
        if (failedPath)
            *failedPath = project->Path;
        return {};
    }
    return project->Path;
}

QStringList ProjectSaveAll()
{
    QVector<quProjectElement *> projects{nullptr};
    CollectProjects(RootElement(), projects);
    QStringList failed;
    // Each file is written once, from a copy holding changes when one does;
    // after that the other copies without changes have nothing to add, and
    // one with changes counts as saved where the file holds what it would
    // write, and is refused where it holds something else.
    for (const QList<quProjectElement *> &copies : copiesByFile(projects)) {
        bool settled = false;
        for (quProjectElement *project : copies) {
            if (settled && !project->Changed)
                continue;
            const SaveOutcome outcome = saveProjectFile(project->Path, project);
            if (outcome == SaveOutcome::Refused)
                failed.append(project->Path);
            settled = settled || outcome == SaveOutcome::Written || outcome == SaveOutcome::Held;
        }
    }
    return failed;
}

bool CollectProjects(quProjectElement *element, QVector<quProjectElement *> &projects)
{
    if (!element)
        return false;
    WalkElements(element, [&projects](quProjectElement *current) {
        if (HasOwnFile(current))
            projects.append(current);
        return WalkStep::Descend;
    });
    return true;
}

quProjectElement *GetElementByKey(const QString &key, quProjectElement *parent)
{
    if (!parent)
        parent = RootElement();
    return WalkElements(parent, [&key, parent](const quProjectElement *element) {
        return element != parent && element->Key == key ? WalkStep::Stop : WalkStep::Descend;
    });
}

QString GetElementKey(const quProjectElement *element)
{
    return element ? element->Key : QString();
}

int FindElementsByPath(const QString &path, QVector<quProjectElement *> &found,
                       quProjectElement *parent, bool recursive)
{
    found = QVector<quProjectElement *>{nullptr};
    if (path.isEmpty())
        return 0;
    if (!parent)
        parent = RootElement();
    if (parent)
        collectByPath(path, found, *parent, recursive);
    return static_cast<int>(found.size() - 1);
}

int ProjectIsOpen(const QString &path, QVector<quProjectElement *> &found)
{
    found = QVector<quProjectElement *>{nullptr};
    WalkElements(RootElement(), [&](quProjectElement *element) {
        if (element->TypeEl == quProjectType::Project && SameFile(*element, path))
            found.append(element);
        return WalkStep::Descend;
    });
    return static_cast<int>(found.size() - 1);
}

quProjectElement *ElementAdd(const QString &path, int type, quProjectElement *parent)
{
    if (!parent)
        parent = RootElement();
    if (!parent)
        return nullptr;
    ChildPaths childPaths(*parent);
    return ElementAdd(path, type, *parent, childPaths);
}

ChildPaths::ChildPaths(const quProjectElement &parent)
{
    for (const quProjectElement *child : parent.Children) {
        if (!child->Path.isEmpty())
            m_paths.insert(child->Path);
    }
}

quProjectElement *ElementAdd(const QString &given, int type, quProjectElement &parentElement,
                             ChildPaths &childPaths)
{
    quProjectElement *const parent = &parentElement;
    const QString path = CleanPath::onDisk(given);
    const QFileInfo entry = lookedAt(path);
    if (!mdlLibrary::FileExistsFSO(entry) && !mdlLibrary::FolderExistsFSO(entry))
        return nullptr;
    const int depth = ElementDepth(parent) + 1;
    if (depth > MaxElementDepth)
        return nullptr;
    if (childPaths.Contains(path))
        return nullptr;

    // The file is read whole before anything is added, so a file that is no
    // project file leaves the tree as it was.
    ProjectFileRead read;
    if (type == quProjectType::Project && !ReadProjectFile(path, read, depth))
        return nullptr;
    quProjectElement *element = parent->Children.Add();
    element->Parent = parent;
    element->TypeEl = type;
    element->Path = path;
    SetOwnership(element);
    if (type == quProjectType::Project) {
        ProjectFromFile(read, element);
    } else {
        // The look above serves the pictures unless the path has changed
        // (a relative one is taken against the project's folder).
        SetElementNames(element);
        setPicturesByEntry(*element, element->Path == path ? entry : lookedAt(element->Path));
    }
    childPaths.Insert(element->Path);
    return element;
}

void SetElementNames(quProjectElement *element)
{
    if (!element)
        return;
    QString &path = element->Path;
    if (!path.isEmpty() && !QDir::isAbsolutePath(path)) {
        const quProjectElement *parent = element->Parent;
        if (parent && parent->Project)
            path = CleanPath::onDisk(ProjectBaseFolder(parent->Project) + path);
    }
    // Only "/" parts the path: "\" is a character of a name here, and a path
    // holds one only where a name on disk does.
    if (path.endsWith(u'/')) {
        const QString trimmed = path.chopped(1);
        element->Name = trimmed.isEmpty() ? path : QFileInfo(trimmed).fileName();
        element->Folder = trimmed.isEmpty() ? path : trimmed.left(trimmed.size() - element->Name.size());
    } else {
        element->Name = QFileInfo(path).fileName();
        element->Folder = path.left(path.size() - element->Name.size());
    }
    if (element->Title.isEmpty())
        element->Title = element->Name;
}

void SetElementIcon(quProjectElement *element)
{
    if (!element)
        return;
    SetElementNames(element);
    setPicturesByEntry(*element, lookedAt(element->Path));
}

void SetReadProjectIcon(quProjectElement *project, const ProjectFileRead &read)
{
    if (!project)
        return;
    SetElementNames(project);
    setPictures(*project, !IsExactProjectDocument(read.document), QFileInfo(read.path));
}

void GetIconKeys(const QString &path, quProjectPictures *list, int &icon, int &iconExpand)
{
    iconKeys(QFileInfo(path), list, icon, iconExpand);
}

} // namespace quProjectFun
