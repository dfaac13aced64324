#include "projects/ProjectNodes.h"

#include "projects/ProjectOperations.h"
#include "projects/quProjectElement.h"

#include <QSet>

namespace {

quProjectTreeView *&view()
{
    static quProjectTreeView *tree = nullptr;
    return tree;
}

// Adds the element's node; false when the element is not shown, or is
// shown already, so that nothing below it is looked at.
bool addNode(quProjectTreeView &tree, const quProjectElement &element)
{
    // An element of type "root" read from a project file is never shown.
    if (!element.Parent || element.TypeEl == quProjectType::Root)
        return false;
    const quProjectElement &parent = *element.Parent;
    if (parent.TypeEl == quProjectType::Unknown)
        return false;
    const bool topLevel = parent.TypeEl == quProjectType::Root;
    if (topLevel && element.TypeEl != quProjectType::Project)
        return false;
    if (tree.HasNode(element.Key))
        return false;
    if (topLevel || (!parent.Key.isEmpty() && parent.Key != QLatin1String("k0")))
        tree.AddNode(topLevel ? QString() : parent.Key, element.Key, element.Title, element.Icon,
                     element.IconExpand, element.ExpandedLoad);
    return true;
}

void addNodes(quProjectTreeView &tree, quProjectElement *element)
{
    quProjectFun::WalkElements(element, [&tree](const quProjectElement *current) {
        return addNode(tree, *current) ? quProjectFun::WalkStep::Descend
                                       : quProjectFun::WalkStep::Skip;
    });
}

} // namespace

namespace quProjectFun {

quProjectTreeView *ProjectView()
{
    return view();
}

void SetProjectView(quProjectTreeView *tree)
{
    view() = tree;
}

void ElementAddNode(quProjectElement *element)
{
    quProjectTreeView *tree = view();
    if (!tree)
        return;
    addNodes(*tree, element);
    tree->ToolbarRefresh();
}

void ElementRemoveNode(quProjectElement *element)
{
    quProjectTreeView *tree = view();
    if (!element || !tree)
        return;
    if (!element->Key.isEmpty()) {
        if (!tree->HasNode(element->Key))
            return;
        tree->RemoveNode(element->Key);
    }
    tree->ToolbarRefresh();
}

void ElementDelete(quProjectElement *&element)
{
    if (!element || !element->Parent)
        return;
    // The file that lists the element loses it: for a nested project, that of
    // the project holding it.
    SetHolderModified(element);
    ElementRemoveNode(element);
    quProjectElement *parent = element->Parent;
    const QString key = element->Key;
    element = nullptr;
    parent->Children.Remove(key);
}

int ElementDeleteChildren(quProjectElement *parent,
                          const std::function<bool(const quProjectElement *)> &leaves)
{
    if (!parent)
        return 0;
    QSet<const quProjectElement *> leaving;
    for (quProjectElement *child : parent->Children) {
        if (!leaves(child))
            continue;
        leaving.insert(child);
        SetHolderModified(child);
        ElementRemoveNode(child);
    }
    return parent->Children.RemoveIf(
        [&leaving](const quProjectElement *child) { return leaving.contains(child); });
}

quProjectElement *GetCurrentProject()
{
    quProjectTreeView *tree = view();
    if (!tree)
        return nullptr;
    const QString key = tree->SelectedKey();
    return key.isEmpty() ? nullptr : GetElementByKey(key);
}

QString GetSelectedElementPath()
{
    const quProjectElement *element = GetCurrentProject();
    return element ? element->Name : QString();
}

} // namespace quProjectFun
