#include "projects/ElementProperty.h"

#include "projects/ElementEditing.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/quProjectElement.h"
#include "projects/quProjectProperty.h"
#include "projects/quProjectTree.h"
#include "projects/quProject.h"

#include <tuple>

namespace quProjectFun {

namespace {

// The fields the dialog can change.
auto editableFields(const quProjectElement &e)
{
    return std::make_tuple(e.Title, e.TypeEl, e.Path, e.IsHand, e.ExpandedLoad, e.ParserFolder,
                           e.ParserSubFolder, e.ExtChoice, e.Ext, e.Descr);
}

void refreshNode(const quProjectElement &element)
{
    quProjectTreeView *tree = ProjectView();
    if (tree && tree->HasNode(element.Key))
        tree->UpdateNode(element.Key, element.Title, element.Icon, element.IconExpand);
}

} // namespace

quProjectElement *&PropertyElement()
{
    static quProjectElement *element = nullptr;
    return element;
}

void ShowElementProperty(quProjectElement *element)
{
    if (!element)
        return;
    const auto before = editableFields(*element);
    PropertyElement() = element;
    bool tookFile = false;
    {
        quProjectProperty dialog(quProjectTree::Panel());
        dialog.exec();
        tookFile = dialog.TookAFile();
    }
    PropertyElement() = nullptr;
    // A project that took a file in the dialog has been marked as that file
    // calls for.
    if (!tookFile && editableFields(*element) != before)
        SetModified(element, true);
    // The holding project's file records the element's kind and path. A
    // nested project's own mark does not reach that file.
    if (element->TypeEl != std::get<1>(before) || element->Path != std::get<2>(before))
        SetHolderModified(element);
    // An element the dialog keeps in the project file is written in its place.
    if (element->IsHand)
        ElementMakeHandMade(element);
    refreshNode(*element);
}

} // namespace quProjectFun
