#pragma once

// Shared by the benchmarks of the project panel: a shown panel and a shown
// bare tree beside it, the shape of a tree to compare the two, and the time
// of a job with the first drawing that follows it.

#include "projects/quProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace benchtimes {

// "text" for a node, "text{...}" with the nodes below it, "text[...]" for a
// node that holds nodes but is shown collapsed.
inline void AppendShape(const QTreeWidgetItem *node, QString &shape)
{
    shape += node->text(0);
    if (node->childCount() == 0)
        return;
    shape += node->isExpanded() ? u'{' : u'[';
    for (int i = 0; i < node->childCount(); ++i) {
        if (i > 0)
            shape += u',';
        AppendShape(node->child(i), shape);
    }
    shape += node->isExpanded() ? u'}' : u']';
}

inline QString Shape(const QTreeWidget &tree)
{
    QString shape;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        AppendShape(tree.topLevelItem(i), shape);
    return shape;
}

inline int CountNodes(const QTreeWidget &tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        ++count;
    return count;
}

inline std::unique_ptr<quProject> ShownPanel()
{
    auto panel = std::make_unique<quProject>();
    panel->resize(300, 700);
    panel->show();
    QApplication::processEvents();
    return panel;
}

inline std::unique_ptr<QTreeWidget> ShownBareTree(QSize size)
{
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->setIconSize(QSize(16, 16));
    tree->resize(size);
    tree->show();
    QApplication::processEvents();
    return tree;
}

inline double Milliseconds(const std::function<void()> &job)
{
    QElapsedTimer timer;
    timer.start();
    job();
    QApplication::processEvents(); // the first drawing of the tree
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace benchtimes
