#pragma once

// A stand-in for the project panel's tree: it records the nodes and pictures
// the project routines ask for. Tests make one ProjectFixture, which gives
// them fresh settings, a new root element and this tree.

#include "core/ProgramSettings.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/quProjectElement.h"

#include <QList>
#include <QStringList>

class ProjectTestView : public quProjectTreeView, public quProjectPictures
{
public:
    struct Node
    {
        QString parent;
        QString key;
        QString text;
        int image = 0;
        int selectedImage = 0;
        bool expanded = false;
    };

    QList<Node> nodes;
    QString selected;
    QStringList pictureKeys;
    int refreshes = 0;

    const Node *node(const QString &key) const
    {
        const qsizetype i = indexOf(key);
        return i < 0 ? nullptr : &nodes[i];
    }
    // The texts of the nodes below `parentKey` ("" for the top level), in order.
    QStringList childTexts(const QString &parentKey) const
    {
        QStringList texts;
        for (const Node &n : nodes) {
            if (n.parent == parentKey)
                texts << n.text;
        }
        return texts;
    }

    bool HasNode(const QString &key) const override { return indexOf(key) >= 0; }
    void AddNode(const QString &parentKey, const QString &key, const QString &text, int image,
                 int selectedImage, bool expanded) override
    {
        nodes.append({parentKey, key, text, image, selectedImage, expanded});
    }
    void UpdateNode(const QString &key, const QString &text, int image,
                    int selectedImage) override
    {
        const qsizetype i = indexOf(key);
        if (i < 0)
            return;
        nodes[i].text = text;
        nodes[i].image = image;
        nodes[i].selectedImage = selectedImage;
    }
    void RemoveNode(const QString &key) override
    {
        const qsizetype i = indexOf(key);
        if (i < 0)
            return;
        const QString removed = nodes[i].key;
        nodes.removeAt(i);
        QStringList children;
        for (const Node &n : nodes) {
            if (n.parent == removed)
                children << n.key;
        }
        for (const QString &child : children)
            RemoveNode(child);
    }
    QString SelectedKey() const override { return selected; }
    quProjectPictures *Pictures() override { return this; }
    void ToolbarRefresh() override { ++refreshes; }

    int AddPicture(const QString &key, const QPixmap &) override
    {
        pictureKeys << key;
        return 2 + static_cast<int>(pictureKeys.size());
    }

private:
    qsizetype indexOf(const QString &key) const
    {
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (nodes[i].key == key)
                return i;
        }
        return -1;
    }
};

struct ProjectFixture
{
    ProjectTestView view;

    ProjectFixture()
    {
        programSettings() = ProgramSettings{};
        quProjectFun::CreateRootElement();
        quProjectFun::SetProjectView(&view);
    }
    ~ProjectFixture()
    {
        quProjectFun::SetProjectView(nullptr);
        quProjectFun::ReleaseRootElement();
    }
    ProjectFixture(const ProjectFixture &) = delete;
    ProjectFixture &operator=(const ProjectFixture &) = delete;

    static quProjectElement *root() { return quProjectFun::RootElement(); }
};
