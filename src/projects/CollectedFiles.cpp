#include "projects/CollectedFiles.h"

#include "core/TextFiles.h"
#include "projects/ProjectOperations.h"

namespace {

quRecTreeView *&recView()
{
    static quRecTreeView *tree = nullptr;
    return tree;
}

// The path up to its separator `levels` + 1 from the end, that included; the
// path itself when it has fewer. Only "/" parts a path here: "\" is a
// character of a name on this host, and a name holding one is no folder.
QString upToSeparator(const QString &path, int levels)
{
    qsizetype cut = path.size();
    for (int i = 0; i <= levels && cut > 0; ++i)
        cut = path.lastIndexOf(u'/', cut - 1);
    return cut < 0 ? path : path.left(cut + 1);
}

QString folderPart(const QString &path)
{
    return upToSeparator(path, 0);
}

QString parentFolder(const QString &folder)
{
    return upToSeparator(folder, 1);
}

// The folders from the drive root down to `folder`.
QStringList folderChain(const QString &folder)
{
    QStringList chain{folder};
    for (QString current = folder;;) {
        const QString parent = parentFolder(current);
        if (parent.length() >= current.length())
            break;
        chain.prepend(parent);
        current = parent;
    }
    return chain;
}

void addAsTree(const QString &path)
{
    const QString folder = folderPart(path);
    if (quProjectFun::RecNodeIndex(folder) == 0) {
        const QStringList chain = folderChain(folder);
        int index = 0;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            QString text = chain[i];
            if (i > 0) {
                text = chain[i].mid(chain[i - 1].length());
                text.chop(1);
            }
            index = quProjectFun::RecAddNode(index, chain[i], text);
        }
    }
    quProjectFun::RecAddPath(path, 1);
}

void addByFolders(const QString &path)
{
    if (path.endsWith(u'/')) {
        quProjectFun::RecAddNode(0, path, path);
        return;
    }
    const QString folder = folderPart(path);
    quProjectFun::RecAddPath(folder, -1);
    const int index = quProjectFun::RecNodeIndex(folder);
    if (index > 0)
        quProjectFun::RecAddNode(index, path, path.mid(folder.size()));
}

} // namespace

namespace quProjectFun {

int &RecStructure()
{
    static int structure = 2;
    return structure;
}

quRecTreeView *RecView()
{
    return recView();
}

void SetRecView(quRecTreeView *view)
{
    recView() = view;
}

void RecAddPath(const QString &path, int mode)
{
    if (path.isEmpty() || !recView())
        return;
    if (mode == -1)
        mode = RecStructure();
    switch (mode) {
    case 0:
        RecAddNode(0, path, path);
        break;
    case 1:
        addByFolders(path);
        break;
    case 2:
        addAsTree(path);
        break;
    default:
        break;
    }
}

int RecAddNode(int parentIndex, const QString &path, const QString &text)
{
    quRecTreeView *tree = recView();
    if (!tree || path.isEmpty())
        return 0;
    QString key = path;
    if (!key.endsWith(u'/') && mdlLibrary::FolderExistsFSO(key + u'/'))
        key += u'/';
    const int existing = tree->NodeIndex(key);
    if (existing > 0)
        return existing;
    int icon = 0;
    int iconExpand = 0;
    GetIconKeys(key, tree->RecPictures(), icon, iconExpand);
    return tree->AddNode(parentIndex, key, text, icon, iconExpand);
}

void RecDelete(const QString &key)
{
    quRecTreeView *tree = recView();
    if (tree && tree->NodeIndex(key) > 0)
        tree->RemoveRecNode(key);
}

QString RecNodeKey(int index)
{
    return recView() ? recView()->NodeKey(index) : QString();
}

int RecNodeIndex(const QString &key)
{
    return recView() ? recView()->NodeIndex(key) : 0;
}

QStringList RecChildKeys(int index)
{
    return recView() ? recView()->ChildKeys(index) : QStringList();
}

} // namespace quProjectFun
