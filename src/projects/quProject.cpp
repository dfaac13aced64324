#include "projects/quProject.h"

#include "core/TextFiles.h"
#include "controls/ControlGeometry.h"
#include "controls/SplitterBar.h"
#include "controls/ToolBar.h"
#include "platform/ControlKeys.h"
#include "platform/ImageList.h"
#include "platform/VirtualKeys.h"
#include "projects/ElementEditing.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProjectElement.h"
#include "projects/quProjectTree.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QStyle>

namespace {

constexpr int kMinTree = 450;

bool isCopy(int shift)
{
    return shift == 2;
}

// The keys the trees act on, whatever the shift state: Delete in both, F6
// (rename) in the project tree.
bool isDeleteKey(int keyCode)
{
    return keyCode == VirtualKeys::Delete;
}

bool isRenameKey(int keyCode)
{
    return keyCode == VirtualKeys::function(6);
}

// Runs a command of a tree's menu on its selected node, when there is one.
void onSelected(const quPanelTree &tree, void (*command)(const QString &))
{
    const QString key = tree.SelectedKey();
    if (tree.NodeCount() > 0 && !key.isEmpty())
        command(key);
}

QString iconFile(const char *name)
{
    return QStringLiteral(":/mainwindow/icons/%1.svg").arg(QLatin1String(name));
}

} // namespace

quProject::quProject(QWidget *parent) : QWidget(parent), imgBar(std::make_unique<ImageList>(QSize(16, 16)))
{
    picMain = new QWidget(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    tlbControl = new ToolBar(picMain);
    tlbControl->setObjectName(QStringLiteral("tlbControl"));
    trvPr = new quPanelTree(picMain);
    trvPr->setObjectName(QStringLiteral("trvPr"));
    picSep = new SplitterBar(Qt::Horizontal, picMain);
    picSep->setObjectName(QStringLiteral("picSep"));
    trvRec = new quPanelTree(picMain);
    trvRec->setObjectName(QStringLiteral("trvRec"));
    Ctl::Move(trvPr, 0, 0, 2600, 3000);
    Ctl::Move(picSep, 0, 3000, 2600, 75);
    Ctl::Move(trvRec, 0, 3075, 2600, 2000);
    trvPr->AddPicture(QStringLiteral("project"), QIcon(iconFile("project")).pixmap(16, 16));
    trvPr->AddPicture(QStringLiteral("wrong"),
                      style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    buildToolbar();
    buildMenus();
    connectTrees();

    quProjectTree::SetPanel(this);
    quProjectFun::CreateRootElement();
    quProjectFun::SetProjectView(this);
    quProjectFun::SetRecView(this);
    quProjectTree::ToolbarRefresh();
}

quProject::~quProject()
{
    quProjectFun::SetRecView(nullptr);
    quProjectFun::SetProjectView(nullptr);
    quProjectTree::SetPanel(nullptr);
    quProjectFun::ReleaseRootElement();
}

void quProject::buildToolbar()
{
    struct Button
    {
        const char *key;
        const char *picture;
        const char *tip;
    };
    const Button buttons[] = {
        {"create", "new", "Создать проект..."},
        {"open", "open", "Открыть проект..."},
        {nullptr, nullptr, nullptr},
        {"save", "save", "Сохранить текущий проект"},
        {"saveas", "save", "Сохранить текущий проект как..."},
        {"saveall", "saveall", "Сохранить все открытые проекты"},
        {nullptr, nullptr, nullptr},
        {"property", "project", "Свойства текущего элемента..."},
    };
    tlbControl->SetImageList(imgBar.get());
    for (const Button &button : buttons) {
        if (!button.key) {
            tlbControl->Add(0, QString(), QString(), 3);
            continue;
        }
        imgBar->add(iconFile(button.picture));
        const int at = tlbControl->Add(0, QLatin1String(button.key), QString(), 0, imgBar->count());
        tlbControl->SetToolTipText(at, QString::fromUtf8(button.tip));
    }
    connect(tlbControl, &ToolBar::ButtonClick, this,
            [this](const QString &key, int) { tlbControl_ButtonClick(key); });
}

void quProject::buildMenus()
{
    mnuPr = new QMenu(this);
    auto item = [this](QMenu *menu, const char *caption, void (quProject::*handler)()) {
        QAction *action = menu->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuElementPr_Open = item(mnuPr, "Открыть документ", &quProject::mnuElementPr_Open_Click);
    mnuElementPr_Rename = item(mnuPr, "Переименовать элемент", &quProject::mnuElementPr_Rename_Click);
    mnuElementPr_Del = item(mnuPr, "Удалить из списка", &quProject::mnuElementPr_Del_Click);
    mnuPr->addSeparator();
    mnuElementPr_SaveProject = item(mnuPr, "Сохранить проект", &quProject::mnuElementPr_SaveProject_Click);
    mnuPr->addSeparator();
    mnuElementPr_Parser = item(mnuPr, "Парсировать каталог", &quProject::mnuElementPr_Parser_Click);
    mnuElementPr_ParserEx = item(mnuPr, "Парсировать рекурсивно", &quProject::mnuElementPr_ParserEx_Click);
    mnuElementPr_Modify = mnuPr->addMenu(QStringLiteral("Преобразовать"));
    mnuElementPr_ModifyToProject =
        item(mnuElementPr_Modify, "В проект", &quProject::mnuElementPr_ModifyToProject_Click);
    mnuElementPr_ModifyToFile =
        item(mnuElementPr_Modify, "В файл", &quProject::mnuElementPr_ModifyToFile_Click);
    mnuElementPr_ModifyToVirtualFolder = item(mnuElementPr_Modify, "В виртуальный каталог",
                                              &quProject::mnuElementPr_ModifyToVirtualFolder_Click);
    mnuPr->addSeparator();
    mnuElementPr_Property = item(mnuPr, "Свойства...", &quProject::mnuElementPr_Property_Click);

    mnuRec = new QMenu(this);
    mnuElementRec_Open = item(mnuRec, "Открыть документ", &quProject::mnuElementRec_Open_Click);
    mnuElementRec_AddProject = item(mnuRec, "Добавить как проект", &quProject::mnuElementRec_AddProject_Click);
    mnuElementRec_Del = item(mnuRec, "Удалить из списка", &quProject::mnuElementRec_Del_Click);
}

void quProject::connectTrees()
{
    connect(trvPr, &quPanelTree::KeyDown, this, [this](int keyCode, int) {
        if (isDeleteKey(keyCode))
            mnuElementPr_Del_Click();
        else if (isRenameKey(keyCode))
            mnuElementPr_Rename_Click();
    });
    ControlKeys::claim(trvPr, [](int keyCode, int) { return isDeleteKey(keyCode) || isRenameKey(keyCode); });
    connect(trvPr, &quPanelTree::MouseDown, this, [this](int button, int, QTreeWidgetItem *node) {
        if (button != 2)
            return;
        trvPr->SetSelectedNode(node);
        if (trvPr->SelectedNode())
            ShowPopupMenu(true);
    });
    connect(trvPr, &quPanelTree::NodeDblClick, this, &quProject::mnuElementPr_Open_Click);
    connect(trvPr, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { trvPr_NodeClick(node); });
    connect(trvPr, &QTreeWidget::itemSelectionChanged, this, [] { quProjectTree::ToolbarRefresh(); });
    connect(trvPr, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { trvPr_Expand(node); });
    connect(trvPr, &quPanelTree::StartDrag, this, &quProject::trvPr_OLEStartDrag);
    connect(trvPr, &quPanelTree::DragOver, this, &quProject::trvPr_OLEDragOver);
    connect(trvPr, &quPanelTree::DragDrop, this, &quProject::trvPr_OLEDragDrop);
    connect(trvPr, &quPanelTree::LabelEdited, this,
            [this](const QString &newString, bool &cancel) { trvPr_AfterLabelEdit(cancel, newString); });

    connect(trvRec, &quPanelTree::KeyDown, this, [this](int keyCode, int) {
        if (isDeleteKey(keyCode))
            mnuElementRec_Del_Click();
    });
    ControlKeys::claim(trvRec, [](int keyCode, int) { return isDeleteKey(keyCode); });
    connect(trvRec, &quPanelTree::MouseDown, this, [this](int button, int, QTreeWidgetItem *node) {
        trvRec->SetSelectedNode(node);
        if (trvRec->SelectedNode() && button == 2)
            ShowPopupMenu(false);
    });
    connect(trvRec, &quPanelTree::NodeDblClick, this, &quProject::mnuElementRec_Open_Click);
    connect(trvRec, &quPanelTree::StartDrag, this, &quProject::trvRec_OLEStartDrag);
    connect(trvRec, &quPanelTree::DragDrop, this,
            [this](const QStringList &paths, int shift, QTreeWidgetItem *) {
                trvRec_OLEDragDrop(paths, shift);
            });
    for (quPanelTree *tree : {trvPr, trvRec})
        connect(tree, &quPanelTree::DragFinished, this, [this] { DragNumber = 0; });
    connect(picSep, &SplitterBar::MouseMove, this,
            [this](int button, int, double, double y) { picSep_MouseMove(button, y); });
}

// ---- Layout ---------------------------------------------------------------------

void quProject::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    picMain->setGeometry(rect());
    picMain_Resize();
}

void quProject::picMain_Resize()
{
    const int W = Ctl::Width(picMain);
    const int H = Ctl::Height(picMain);
    Ctl::Move(tlbControl, 0, 0, W);
    Ctl::SetHeight(tlbControl, tlbControl->Refresh());
    Ctl::Move(trvPr, 0, Ctl::Height(tlbControl) + 40, W);
    auto bottom = [](const QWidget *w) { return Ctl::Top(w) + Ctl::Height(w); };
    Ctl::Move(picSep, 0, bottom(trvPr), W);
    if (H - bottom(picSep) > 40)
        Ctl::Move(trvRec, 0, bottom(picSep), W, H - bottom(picSep) - 40);
    auto minimumBelow = [&] {
        Ctl::SetTop(picSep, bottom(trvPr));
        Ctl::Move(trvRec, 0, bottom(picSep), Ctl::ScaleWidth(picMain), kMinTree);
    };
    if (Ctl::Height(trvRec) < kMinTree && Ctl::Height(trvPr) > kMinTree) {
        Ctl::SetHeight(trvPr, H - 20 - Ctl::Top(trvPr) - Ctl::Height(picSep) - kMinTree);
        minimumBelow();
    }
    if (bottom(trvRec) > H - 20) {
        if (Ctl::Height(picSep) + kMinTree < H - Ctl::Top(trvPr) - 20)
            Ctl::SetHeight(trvPr, H - 20 - Ctl::Top(trvPr) - Ctl::Height(picSep) - kMinTree);
        minimumBelow();
    }
}

void quProject::picSep_MouseMove(int button, double y)
{
    if (button != 1)
        return;
    const int T = Ctl::Top(picSep) + static_cast<int>(y);
    const int inner = Ctl::ScaleHeight(picMain);
    if (T < Ctl::Top(trvPr) + kMinTree
        || T > inner - Ctl::Top(trvPr) - Ctl::Height(picSep) - kMinTree)
        return;
    Ctl::SetTop(picSep, T);
    Ctl::SetHeight(trvPr, T - Ctl::Top(trvPr));
    Ctl::SetTop(trvRec, T + Ctl::Height(picSep));
    Ctl::SetHeight(trvRec, inner - T - Ctl::Height(picSep) - 20);
}

// ---- Tree events ----------------------------------------------------------------

void quProject::trvPr_AfterLabelEdit(bool &cancel, const QString &newString)
{
    if (newString.isEmpty())
        cancel = true;
    if (QTreeWidgetItem *node = trvPr->NodeByKey(quProjectTree::RenameKey()))
        trvPr->SetSelectedNode(node);
    quProjectTree::ElementRenameEnd(trvPr->SelectedKey(), newString);
}

void quProject::trvPr_NodeClick(QTreeWidgetItem *node)
{
    trvPr->SetSelectedNode(node);
    if (quProjectElement *element = quProjectFun::GetElementByKey(trvPr->SelectedKey())) {
        quProjectFun::SetElementIcon(element);
        quProjectFun::ElementUpdateNode(element);
    }
    quProjectTree::ToolbarRefresh();
}

void quProject::trvPr_Expand(QTreeWidgetItem *node)
{
    if (!node)
        return;
    trvPr->SetSelectedNode(node);
    quProjectTree::Parser(quPanelTree::NodeKey(node));
}

void quProject::trvPr_OLEStartDrag(QString &path, bool &allowed)
{
    allowed = false;
    const QString key = trvPr->SelectedKey();
    const quProjectElement *element = quProjectFun::GetElementByKey(key);
    if (key.isEmpty() || !element)
        return;
    DragNumber = key.mid(1).toInt();
    allowed = true;
    path = element->Path;
}

void quProject::trvRec_OLEStartDrag(QString &path, bool &allowed)
{
    allowed = false;
    QTreeWidgetItem *node = trvRec->SelectedNode();
    if (!node)
        return;
    DragNumber = -trvRec->NodeIndex(node);
    allowed = true;
    path = quPanelTree::NodeKey(node);
}

void quProject::trvPr_OLEDragOver(QTreeWidgetItem *node)
{
    trvPr->SetDropHighlight(node);
}

void quProject::trvPr_OLEDragDrop(const QStringList &paths, int shift, QTreeWidgetItem *target)
{
    trvPr->SetDropHighlight(nullptr);
    const int dragged = DragNumber;
    DragNumber = 0;
    quProjectElement *element = quProjectFun::GetElementByKey(quPanelTree::NodeKey(target));
    if (!target || !element)
        return;
    if (dragged > 0) {
        quProjectFun::ElementMove(quProjectFun::GetElementByKey(QStringLiteral("k%1").arg(dragged)),
                                  element, isCopy(shift));
        return;
    }
    if (dragged < 0) {
        quProjectFun::ElementAddFromPaths(-dragged, element, isCopy(shift));
        return;
    }
    for (QString path : paths) {
        if (!path.endsWith(u'/') && mdlLibrary::FolderExistsFSO(path + u'/'))
            path += u'/';
        const int type = path.endsWith(u'/') ? quProjectType::Folder : quProjectType::File;
        quProjectElement *added = quProjectFun::ElementAdd(path, type, element);
        if (!added)
            continue;
        quProjectFun::ElementAddNode(added);
        quProjectFun::SetModified(added, true);
        quProjectFun::ElementMakeHandMade(added);
    }
}

void quProject::trvRec_OLEDragDrop(const QStringList &paths, int shift)
{
    const int dragged = DragNumber;
    DragNumber = 0;
    if (dragged == 0) {
        for (const QString &path : paths) {
            if (!path.isEmpty())
                quProjectFun::RecAddPath(path, -1);
        }
    } else if (dragged > 0) {
        quProjectFun::ElementMoveToRec(quProjectFun::GetElementByKey(QStringLiteral("k%1").arg(dragged)),
                                       isCopy(shift));
    }
}

// ---- Commands -------------------------------------------------------------------

void quProject::tlbControl_ButtonClick(const QString &key)
{
    if (key == QLatin1String("create"))
        quProjectTree::ProjectCreateCommand();
    else if (key == QLatin1String("open"))
        quProjectTree::ProjectOpenCommand();
    else if (key == QLatin1String("save"))
        quProjectTree::ProjectSaveCommand();
    else if (key == QLatin1String("saveas"))
        quProjectTree::ProjectSaveAsCommand();
    else if (key == QLatin1String("saveall"))
        quProjectTree::ProjectSaveAllCommand();
    else if (key == QLatin1String("property"))
        mnuElementPr_Property_Click();
}

bool quProject::PreparePrMenu()
{
    const quProjectElement *element = quProjectFun::GetElementByKey(trvPr->SelectedKey());
    if (trvPr->NodeCount() == 0 || !element)
        return false;
    const int type = element->TypeEl;
    const bool nested = element->Parent && element->Parent->Key != QLatin1String("k0");
    mnuElementPr_Open->setEnabled(type == quProjectType::Project || type == quProjectType::File);
    mnuElementPr_SaveProject->setEnabled(type == quProjectType::Project);
    mnuElementPr_ModifyToFile->setEnabled(type == quProjectType::Project && nested
                                          && !element->Path.isEmpty());
    mnuElementPr_ModifyToProject->setEnabled(type == quProjectType::File);
    mnuElementPr_ModifyToVirtualFolder->setEnabled((type == quProjectType::Project && nested)
                                                   || type == quProjectType::Folder
                                                   || type == quProjectType::File);
    mnuElementPr_Parser->setEnabled(type == quProjectType::Folder && !element->Path.isEmpty());
    mnuElementPr_ParserEx->setEnabled(mnuElementPr_Parser->isEnabled());
    return true;
}

void quProject::ShowPopupMenu(bool isPr)
{
    if (!isPr) {
        mnuRec->popup(QCursor::pos());
        return;
    }
    if (PreparePrMenu())
        mnuPr->popup(QCursor::pos());
}

void quProject::mnuElementPr_Rename_Click()
{
    onSelected(*trvPr, quProjectTree::ElementRenameStart);
}

void quProject::mnuElementPr_Del_Click()
{
    onSelected(*trvPr, quProjectTree::ElementDel);
}

void quProject::mnuElementPr_SaveProject_Click()
{
    onSelected(*trvPr, quProjectTree::ProjectSaveByKey);
}

void quProject::mnuElementPr_Parser_Click()
{
    onSelected(*trvPr, quProjectTree::Parser);
}

void quProject::mnuElementPr_ParserEx_Click()
{
    onSelected(*trvPr, quProjectTree::ParserEx);
}

void quProject::mnuElementPr_ModifyToProject_Click()
{
    onSelected(*trvPr, quProjectTree::ModifyToProject);
}

void quProject::mnuElementPr_ModifyToFile_Click()
{
    onSelected(*trvPr, quProjectTree::ModifyToFile);
}

void quProject::mnuElementPr_ModifyToVirtualFolder_Click()
{
    onSelected(*trvPr, quProjectTree::ModifyToVirtualFolder);
}

void quProject::mnuElementPr_Property_Click()
{
    onSelected(*trvPr, quProjectTree::Property);
}

void quProject::mnuElementPr_Open_Click()
{
    const quProjectElement *element = quProjectFun::GetElementByKey(trvPr->SelectedKey());
    if (trvPr->NodeCount() > 0 && element)
        mdlProject::OpenElementFile(element->Path);
}

void quProject::mnuElementRec_Open_Click()
{
    const QString key = trvRec->SelectedKey();
    if (!key.isEmpty())
        mdlProject::OpenElementFile(key);
}

void quProject::mnuElementRec_AddProject_Click()
{
    const QString key = trvRec->SelectedKey();
    if (!key.isEmpty())
        quProjectTree::RecAddProject(key);
}

void quProject::mnuElementRec_Del_Click()
{
    const QString key = trvRec->SelectedKey();
    if (!key.isEmpty())
        quProjectTree::RecDel(key);
}

// ---- The trees as the project routines see them --------------------------------

bool quProject::HasNode(const QString &key) const
{
    return trvPr->NodeIndex(key) > 0;
}

void quProject::AddNode(const QString &parentKey, const QString &key, const QString &text,
                        int image, int selectedImage, bool expanded)
{
    trvPr->AddNode(parentKey, key, text, image, selectedImage, expanded);
}

void quProject::UpdateNode(const QString &key, const QString &text, int image, int selectedImage)
{
    trvPr->SetNodeLook(key, text, image, selectedImage);
}

void quProject::RemoveNode(const QString &key)
{
    trvPr->RemoveNode(key);
}

QString quProject::NodeText(const QString &key) const
{
    const QTreeWidgetItem *node = trvPr->NodeByKey(key);
    return node ? node->text(0) : QString();
}

QString quProject::SelectedKey() const
{
    return trvPr->SelectedKey();
}

quProjectPictures *quProject::Pictures()
{
    return trvPr;
}

void quProject::ToolbarRefresh()
{
    quProjectTree::ToolbarRefresh();
}

int quProject::NodeIndex(const QString &key) const
{
    return trvRec->NodeIndex(key);
}

QString quProject::NodeKey(int index) const
{
    return quPanelTree::NodeKey(trvRec->Node(index));
}

QStringList quProject::ChildKeys(int index) const
{
    return trvRec->ChildKeys(index);
}

int quProject::AddNode(int parentIndex, const QString &key, const QString &text, int image,
                       int selectedImage)
{
    const QString parentKey = parentIndex > 0 ? NodeKey(parentIndex) : QString();
    if (parentIndex > 0 && parentKey.isEmpty())
        return 0;
    return trvRec->AddNode(parentKey, key, text, image, selectedImage, true);
}

quProjectPictures *quProject::RecPictures()
{
    return trvRec;
}

void quProject::RemoveRecNode(const QString &key)
{
    trvRec->RemoveNode(key);
}
