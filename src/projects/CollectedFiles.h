#pragma once

#include <QString>
#include <QStringList>

class quProjectPictures;

// What the collected-files routines need of the project panel's lower tree.
// Nodes are numbered from 1 in the order they were added; keys are full
// paths (a folder's ends in "/"), compared exactly: two paths that differ in
// letter case name two files on this host and are two nodes.
class quRecTreeView
{
public:
    virtual ~quRecTreeView() = default;
    // The number of the last node with the key, 0 when none.
    virtual int NodeIndex(const QString &key) const = 0;
    // The key of node `index`, "" when there is none.
    virtual QString NodeKey(int index) const = 0;
    virtual QStringList ChildKeys(int index) const = 0;
    // Adds an expanded node at the top level (parent 0) or below node
    // `parentIndex` and answers its number, 0 when nothing was added.
    virtual int AddNode(int parentIndex, const QString &key, const QString &text, int image,
                        int selectedImage) = 0;
    // Removes the node together with the nodes below it.
    virtual void RemoveRecNode(const QString &key) = 0;
    virtual quProjectPictures *RecPictures() = 0;
};

// The collected-files tree of the project panel: a scratch collection of
// paths that lives while the program runs.
namespace quProjectFun {

// The structure in which collected paths are added (0 flat, 1 folders with
// their files, 2 one node per path component): a copy of the setting
// rec_structure taken once at start-up, so that a change of the setting
// applies from the next start.
int &RecStructure();

// The panel's lower tree, nullptr while there is no panel.
quRecTreeView *RecView();
void SetRecView(quRecTreeView *view);

// Places the path in the tree: mode -1 in RecStructure, 0 to 2 in that
// structure; any other mode and an empty path add nothing.
void RecAddPath(const QString &path, int mode);
// Adds a node, or finds the one with that key, and answers its number; 0
// when none could be added. A folder named without its trailing "/" gets it.
int RecAddNode(int parentIndex, const QString &path, const QString &text);
// Removes the node with that key and the nodes below it.
void RecDelete(const QString &key);
QString RecNodeKey(int index);
int RecNodeIndex(const QString &key);
QStringList RecChildKeys(int index);

} // namespace quProjectFun
