#pragma once

#include "projects/CollectedFiles.h"
#include "projects/ProjectNodes.h"

#include <QWidget>

#include <memory>

class ImageList;
class QAction;
class QMenu;
class QTreeWidgetItem;
class SplitterBar;
class ToolBar;
class quPanelTree;

// The project panel: the toolbar of project commands above the tree of the
// open projects (trvPr) and, below a splitter, the tree of collected files
// and folders (trvRec). It starts the project model (a new root element) and
// ends it with itself; there is one panel in the program.
class quProject : public QWidget, public quProjectTreeView, public quRecTreeView
{
    Q_OBJECT

public:
    explicit quProject(QWidget *parent = nullptr);
    ~quProject() override;

    // Pops up the project tree's menu, its items enabled for the selected
    // element (nothing without one), or the collected-files tree's menu.
    void ShowPopupMenu(bool isPr);
    // Enables the items of mnuPr for the selected element; false when no
    // element is selected.
    bool PreparePrMenu();

    QWidget *picMain = nullptr;
    ToolBar *tlbControl = nullptr;
    quPanelTree *trvPr = nullptr;
    SplitterBar *picSep = nullptr;
    quPanelTree *trvRec = nullptr;
    QMenu *mnuPr = nullptr;
    QMenu *mnuRec = nullptr;
    QAction *mnuElementPr_Open = nullptr;
    QAction *mnuElementPr_Rename = nullptr;
    QAction *mnuElementPr_Del = nullptr;
    QAction *mnuElementPr_SaveProject = nullptr;
    QAction *mnuElementPr_Parser = nullptr;
    QAction *mnuElementPr_ParserEx = nullptr;
    QMenu *mnuElementPr_Modify = nullptr;
    QAction *mnuElementPr_ModifyToProject = nullptr;
    QAction *mnuElementPr_ModifyToFile = nullptr;
    QAction *mnuElementPr_ModifyToVirtualFolder = nullptr;
    QAction *mnuElementPr_Property = nullptr;
    QAction *mnuElementRec_Open = nullptr;
    QAction *mnuElementRec_AddProject = nullptr;
    QAction *mnuElementRec_Del = nullptr;

    // Commands of the toolbar and of the menus; the menu commands act on the
    // selected node of their tree and do nothing without one.
    void tlbControl_ButtonClick(const QString &key);
    void mnuElementPr_Open_Click();
    void mnuElementPr_Rename_Click();
    void mnuElementPr_Del_Click();
    void mnuElementPr_SaveProject_Click();
    void mnuElementPr_Parser_Click();
    void mnuElementPr_ParserEx_Click();
    void mnuElementPr_ModifyToProject_Click();
    void mnuElementPr_ModifyToFile_Click();
    void mnuElementPr_ModifyToVirtualFolder_Click();
    void mnuElementPr_Property_Click();
    void mnuElementRec_Open_Click();
    void mnuElementRec_AddProject_Click();
    void mnuElementRec_Del_Click();

    // Tree events, also driven by tests. `shift` 2 (Ctrl alone) means copy.
    void trvPr_AfterLabelEdit(bool &cancel, const QString &newString);
    void trvPr_NodeClick(QTreeWidgetItem *node);
    void trvPr_Expand(QTreeWidgetItem *node);
    // The node under a drag over the project tree is highlighted; the
    // collected-files tree shows no drop target.
    void trvPr_OLEDragOver(QTreeWidgetItem *node);
    void trvPr_OLEDragDrop(const QStringList &paths, int shift, QTreeWidgetItem *target);
    void trvRec_OLEDragDrop(const QStringList &paths, int shift);
    // What a drag from either tree carries: n > 0 the element "k" n, n < 0
    // the collected-files node -n, 0 nothing from the panel.
    int DragNumber = 0;
    void trvPr_OLEStartDrag(QString &path, bool &allowed);
    void trvRec_OLEStartDrag(QString &path, bool &allowed);

    // quProjectTreeView
    bool HasNode(const QString &key) const override;
    void AddNode(const QString &parentKey, const QString &key, const QString &text, int image,
                 int selectedImage, bool expanded) override;
    void UpdateNode(const QString &key, const QString &text, int image,
                    int selectedImage) override;
    void RemoveNode(const QString &key) override;
    QString NodeText(const QString &key) const override;
    QString SelectedKey() const override;
    quProjectPictures *Pictures() override;
    void ToolbarRefresh() override;

    // quRecTreeView
    int NodeIndex(const QString &key) const override;
    QString NodeKey(int index) const override;
    QStringList ChildKeys(int index) const override;
    int AddNode(int parentIndex, const QString &key, const QString &text, int image,
                int selectedImage) override;
    quProjectPictures *RecPictures() override;
    void RemoveRecNode(const QString &key) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbar();
    void buildMenus();
    void connectTrees();
    void picMain_Resize();
    void picSep_MouseMove(int button, double y);

    std::unique_ptr<ImageList> imgBar;
};
