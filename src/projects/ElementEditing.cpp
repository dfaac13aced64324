#include "projects/ElementEditing.h"

#include "projects/CollectedFiles.h"
#include "projects/FolderParser.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quProjectElement.h"

namespace {

bool isRootKey(const QString &key)
{
    return key == QLatin1String("k0");
}

void showElement(const quProjectElement *element)
{
    quProjectTreeView *tree = quProjectFun::ProjectView();
    if (tree && tree->HasNode(element->Key))
        tree->UpdateNode(element->Key, element->Title, element->Icon, element->IconExpand);
}

// An element whose kind the user changed is the user's, and is written
// differently into the file of the project that holds it, so that project is
// marked besides the element's own.
void markKindChanged(quProjectElement *element)
{
    quProjectFun::ElementMakeHandMade(element);
    quProjectFun::SetModified(element, true);
    quProjectFun::SetHolderModified(element);
}

// Makes the element hand-made; true when the folder parser had made it.
bool takeFromParser(quProjectElement &element)
{
    const bool parserMade = !element.IsHand;
    element.IsHand = true;
    return parserMade;
}

// Any child of `parent` but `except`, the folder parser's too, is of `type` at
// `path` (a cleaned path, as every path of the tree is). An element given that
// kind and path is hand-made, or becomes so when it is saved or renamed, and
// so is a parser-made twin as soon as it holds a hand-made element or is
// renamed: the parent's file would then list the path twice.
bool standsAlready(const quProjectElement &parent, int type, const QString &path,
                   const quProjectElement *except)
{
    if (path.isEmpty())
        return false;
    for (const quProjectElement *child : parent.Children) {
        if (child != except && child->TypeEl == type && child->Path == path)
            return true;
    }
    return false;
}

// The file that stores the element: that of its project's file owner.
const quProjectElement *storingFile(const quProjectElement &element)
{
    return quProjectFun::ProjectFileOwner(element.Project);
}

bool sameStoringFile(const quProjectElement &one, const quProjectElement &other)
{
    const quProjectElement *a = storingFile(one);
    const quProjectElement *b = storingFile(other);
    return a && b && (a == b || quProjectFun::SameFile(*a, *b));
}

// The elements below the placed copy of `source` that are stored in the same
// file as before keep what they were: the folder parser's stay its own, as
// that file reads them back so. Those that changed file are written to the
// new one whole, hand-made. The placed element itself is hand-made: it is
// written where it stands now.
void keepWhatStaysInItsFile(const quProjectElement &source, quProjectElement &placed)
{
    for (int i = 1; i <= placed.Children.Count() && i <= source.Children.Count(); ++i) {
        const quProjectElement &from = *source.Children.Item(i);
        quProjectElement &to = *placed.Children.Item(i);
        to.IsHand = from.IsHand || !sameStoringFile(from, to);
        keepWhatStaysInItsFile(from, to);
    }
}

// The element's parent holds its path as `type` already.
bool siblingIs(const quProjectElement &element, int type)
{
    return standsAlready(*element.Parent, type, element.Path, &element);
}

} // namespace

namespace quProjectFun {

void ElementCopyFields(quProjectElement *target, const quProjectElement *source,
                       quProjectElement *parent)
{
    if (!target || !source)
        return;
    target->TypeEl = source->TypeEl;
    target->Name = source->Name;
    target->Folder = source->Folder;
    target->Path = source->Path;
    target->Title = source->Title;
    target->Descr = source->Descr;
    target->Ext = source->Ext;
    target->ExtChoice = source->ExtChoice;
    target->ParserFolder = source->ParserFolder;
    target->ParserSubFolder = source->ParserSubFolder;
    target->ExpandedLoad = source->ExpandedLoad;
    target->Changed = source->Changed;
    target->Parsed = source->Parsed;
    target->OwnFile = source->OwnFile;
    target->OwnFileNode = source->OwnFileNode;
    target->OwnFileDigest = source->OwnFileDigest;
    target->Icon = source->Icon;
    target->IconExpand = source->IconExpand;
    target->Parent = parent ? parent : source->Parent;
    SetOwnership(target);
}

std::unique_ptr<quProjectElement> ElementCopy(const quProjectElement *source,
                                              quProjectElement *parent)
{
    if (!source)
        return nullptr;
    auto copy = std::make_unique<quProjectElement>();
    ElementCopyFields(copy.get(), source, parent);
    for (const quProjectElement *child : source->Children)
        copy->Children.Add(ElementCopy(child, copy.get()));
    return copy;
}

bool ElementIsDescendant(const quProjectElement *element, const quProjectElement *ancestor)
{
    if (!element || !ancestor)
        return false;
    for (const quProjectElement *current = element; current; current = current->Parent) {
        if (isRootKey(current->Key))
            return false;
        if (current->Key == ancestor->Key)
            return true;
    }
    return false;
}

void ElementMove(quProjectElement *element, quProjectElement *target, bool copy)
{
    if (!element || !element->Parent || !target || !target->Parent
        || ElementIsDescendant(target, element) || !ElementFitsBelow(element, target)
        || standsAlready(*target, element->TypeEl, element->Path, copy ? nullptr : element))
        return;
    // The copy keeps what the elements hold, project elements their files,
    // read state and marks: nothing is read again.
    quProjectElement *placed = target->Children.Add(ElementCopy(element, target));
    keepWhatStaysInItsFile(*element, *placed);
    ElementAddNode(placed);
    SetHolderModified(placed);
    ElementMakeHandMade(placed);
    if (!copy)
        ElementDelete(element);
}

void ElementAddFromPaths(int index, quProjectElement *target, bool copy)
{
    if (!target || !target->Parent)
        return;
    const QString path = RecNodeKey(index);
    if (path.isEmpty())
        return;
    const int type = path.endsWith(u'/') ? quProjectType::Folder : quProjectType::File;
    quProjectElement *added = ElementAdd(path, type, target);
    ElementAddNode(added);
    if (added) {
        for (const QString &child : RecChildKeys(index))
            ElementAddFromPaths(RecNodeIndex(child), added, copy);
        SetModified(added, true);
        ElementMakeHandMade(added);
    }
    if (!copy)
        RecDelete(path);
}

void ElementMoveToRec(quProjectElement *element, bool copy)
{
    if (!element || element->Path.isEmpty())
        return;
    const QString path = element->Path;
    // Asked before anything changes, so that "Отмена" leaves both trees as
    // they were.
    if (!copy && !mdlProject::ConfirmRemoveProjects(element))
        return;
    RecAddPath(path, -1);
    // The element leaves its project only for a node that holds its path.
    if (!copy && RecNodeIndex(path) > 0)
        ElementDelete(element);
}

bool ElementRemove(quProjectElement *&element)
{
    if (!element || !element->Parent || !mdlProject::ConfirmRemoveProjects(element))
        return false;
    ElementDelete(element);
    return true;
}

void ElementClearChildren(quProjectElement *element)
{
    if (!element)
        return;
    SetModified(element, true);
    while (element->Children.Count() > 0) {
        quProjectElement *child = element->Children.Item(1);
        ElementDelete(child);
    }
}

void SetOwnership(quProjectElement *element)
{
    if (!element || !element->Parent)
        return;
    element->Project =
        element->TypeEl == quProjectType::Project ? element : element->Parent->Project;
    for (quProjectElement *child : element->Children)
        SetOwnership(child);
}

void ElementRehome(quProjectElement *element)
{
    if (!element || !element->Parent)
        return;
    const bool project = element->TypeEl == quProjectType::Project;
    SetOwnership(element);
    // A new project has yet to read its file; a former one has no file of its
    // own any more.
    element->Parsed = false;
    element->OwnFile.clear();
    element->OwnFileNode.clear();
    element->OwnFileDigest.clear();
    if (project)
        ElementParse(element);
}

void ElementReadAnotherFile(quProjectElement *project)
{
    if (!project || project->TypeEl != quProjectType::Project)
        return;
    ElementClearChildren(project);
    ElementRehome(project);
}

void ElementTakeFirstFile(quProjectElement *project)
{
    if (!project || project->TypeEl != quProjectType::Project || project->Path.isEmpty())
        return;
    // Taken as read: the file is this project's own from now on.
    RecordOwnFile(project, project->Path);
    project->Parsed = true;
    SetModified(project, true);
    SetHolderModified(project);
}

void ElementMakeHandMade(quProjectElement *element)
{
    if (!element || !element->Parent)
        return;
    bool taken = false;
    // The project whose file stores the element; that file lists an element
    // only below its listed parent.
    const quProjectElement *owner = ProjectFileOwner(element->Parent->Project);
    for (quProjectElement *current = element;
         current && current != owner && current->TypeEl != quProjectType::Root;
         current = current->Parent)
        taken = takeFromParser(*current) || taken;
    // No parser finds anything in a folder without a path.
    if (element->TypeEl == quProjectType::VirtualFolder) {
        for (quProjectElement *child : element->Children)
            taken = takeFromParser(*child) || taken;
    }
    if (taken)
        SetHolderModified(element);
}

void ElementModifyToProject(quProjectElement *element)
{
    if (!element || element->TypeEl != quProjectType::File || !element->Parent
        || siblingIs(*element, quProjectType::Project))
        return;
    element->TypeEl = quProjectType::Project;
    element->Title.clear();
    SetElementIcon(element);
    ElementRehome(element);
    markKindChanged(element);
    showElement(element);
}

void ElementModifyToFile(quProjectElement *element)
{
    if (!element || element->TypeEl != quProjectType::Project || !element->Parent
        || element->Path.isEmpty() || siblingIs(*element, quProjectType::File)
        || !mdlProject::ConfirmRemoveProjects(element, mdlProject::LeaveReason::ToFile))
        return;
    element->TypeEl = quProjectType::File;
    element->Title.clear();
    ElementRehome(element);
    SetElementIcon(element);
    ElementClearChildren(element);
    markKindChanged(element);
    showElement(element);
}

void ElementModifyToVirtualFolder(quProjectElement *element)
{
    if (!element || !element->Parent || isRootKey(element->Parent->Key))
        return;
    const int type = element->TypeEl;
    if (type != quProjectType::Project && type != quProjectType::Folder
        && type != quProjectType::File)
        return;
    element->TypeEl = quProjectType::VirtualFolder;
    element->Path.clear();
    ElementRehome(element);
    SetElementIcon(element);
    markKindChanged(element);
    quProjectTreeView *tree = ProjectView();
    if (tree && tree->HasNode(element->Key))
        tree->UpdateNode(element->Key, tree->NodeText(element->Key), element->Icon,
                         element->IconExpand);
}

bool ElementPathListedBySibling(const quProjectElement *element, int type, const QString &path)
{
    const quProjectElement *parent = element ? element->Parent : nullptr;
    return parent && !isRootKey(parent->Key) && standsAlready(*parent, type, path, element);
}

void ElementUpdateNode(quProjectElement *element)
{
    quProjectTreeView *tree = ProjectView();
    if (!element || !tree)
        return;
    const QString key = GetElementKey(element);
    if (key.isEmpty() || !tree->HasNode(key))
        return;
    if (tree->NodeText(key) != element->Title)
        SetModified(element, true);
    tree->UpdateNode(key, element->Title, element->Icon, element->IconExpand);
}

} // namespace quProjectFun
