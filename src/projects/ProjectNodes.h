#pragma once

#include <QPixmap>
#include <QString>

class quProjectElement;

// A picture list of a project-panel tree (the project tree's or the
// collected-files tree's). Pictures are numbered from 1 in the order added.
class quProjectPictures
{
public:
    virtual ~quProjectPictures() = default;
    // Appends `picture` under `key` (the picture's path, with ":expand" for
    // the open form of a folder) and answers the number of pictures after the
    // addition, which is the new picture's index.
    virtual int AddPicture(const QString &key, const QPixmap &picture) = 0;
};

// What the project routines need of the project panel's tree. The panel
// implements it over its tree control and hands it over with SetProjectView.
// Node keys are element keys ("k" and a number).
class quProjectTreeView
{
public:
    virtual ~quProjectTreeView() = default;

    virtual bool HasNode(const QString &key) const = 0;
    // Adds a node as the last child of the node `parentKey` ("" for the top
    // level), expanded or not.
    virtual void AddNode(const QString &parentKey, const QString &key, const QString &text,
                         int image, int selectedImage, bool expanded) = 0;
    virtual void UpdateNode(const QString &key, const QString &text, int image,
                            int selectedImage) = 0;
    // Removes the node together with the nodes below it.
    virtual void RemoveNode(const QString &key) = 0;
    // The text of the node, "" when there is none.
    virtual QString NodeText(const QString &key) const
    {
        Q_UNUSED(key);
        return QString();
    }
    // The key of the selected node, "" when none is selected.
    virtual QString SelectedKey() const = 0;
    // The tree's picture list; its pictures 1 (a project) and 2 (a wrong
    // path) are there before any element is shown.
    virtual quProjectPictures *Pictures() = 0;
    // Brings the panel's toolbar in step with the tree.
    virtual void ToolbarRefresh() = 0;
};

// The nodes of the project tree, kept in step with the elements.
namespace quProjectFun {

// The panel's tree, nullptr while there is no panel: the routines then keep
// only the elements.
quProjectTreeView *ProjectView();
void SetProjectView(quProjectTreeView *view);

// Adds the nodes of `element` and of everything below it. Nothing when the
// element has no parent, its parent is of no known type, it is not a project
// but stands right below the root, or its node exists already (then its
// children are not looked at either).
void ElementAddNode(quProjectElement *element);
// Removes the element's node and those below it.
void ElementRemoveNode(quProjectElement *element);
// Marks modified the file that lists the element (SetHolderModified), removes
// its node, takes it out of its parent's children (which ends it) and clears
// the caller's pointer.
void ElementDelete(quProjectElement *&element);

// The element of the selected node, or nullptr.
quProjectElement *GetCurrentProject();
// The Name of the element of the selected node, "" when none is selected.
QString GetSelectedElementPath();

} // namespace quProjectFun
