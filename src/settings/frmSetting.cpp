// frmSetting: the window as a whole: loading, page switching, the two
// buttons and the behaviour of single controls. The pages themselves are
// built in frmSettingPages.cpp.

#include "settings/frmSetting.h"

#include "core/ProgramSettings.h"
#include "core/SystemDialogsAndShell.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "settings/SettingBinding.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// The order of the calls matters. The controls must exist before they are connected, and the
// handlers must be connected before Form_Load, so that a check box changed while the settings are
// loaded updates the controls that depend on it. The fitting comes last, because it measures the
// filled tree and places again the page that Form_Load has shown.
frmSetting::frmSetting(QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Параметры программы"));
    CreateControls();
    ConnectHandlers();
    Form_Load();
    FitToTexts();
}

void frmSetting::ShowSetting(QWidget *owner)
{
    // The window is a child of `owner`, so it is destroyed with the owner if that happens while
    // exec() is still running. The QPointer is then null and the delete does nothing.
    QPointer<frmSetting> window = new frmSetting(owner);
    window->exec();
    delete window.data();
}

int frmSetting::PageOfKey(const QString &key)
{
    // A two-digit number begins with the number of the page whose key begins its own: "main" is 2
    // and "main_files" is 22, "files" is 4 and "files_view" is 41.
    static const QMap<QString, int> pages = {
        {QStringLiteral("index"), 0},     {QStringLiteral("start"), 1},
        {QStringLiteral("main"), 2},      {QStringLiteral("dialogs"), 3},
        {QStringLiteral("projects"), 6},  {QStringLiteral("files"), 4},
        {QStringLiteral("text"), 5},      {QStringLiteral("main_panels"), 21},
        {QStringLiteral("main_files"), 22}, {QStringLiteral("files_view"), 41},
    };
    return pages.value(key, 0);
}

int frmSetting::CurrentPage() const
{
    // isHidden() reads the page's own flag, so the answer is right even before the window is on
    // screen, when isVisible() would be false for each page.
    for (auto it = picInfo.cbegin(); it != picInfo.cend(); ++it) {
        if (!it.value()->isHidden())
            return it.key();
    }
    return -1;
}

void frmSetting::ShowPage(int n)
{
    // Each page is visited, so showing one hides the others. A number that is no key of picInfo,
    // such as -1, hides them all.
    for (auto it = picInfo.cbegin(); it != picInfo.cend(); ++it) {
        QWidget *page = it.value();
        if (it.key() == n) {
            // The page is placed each time it is shown, so a changed m_pagePlace reaches a hidden
            // page when its turn comes.
            Ctl::Move(page, m_pagePlace.left(), m_pagePlace.top(), m_pagePlace.width(),
                      m_pagePlace.height());
            page->setVisible(true);
        } else {
            page->setVisible(false);
        }
    }
}

void frmSetting::Form_Load()
{
    ShowPage(0);
    // The accessor yields a reference. The flag is cleared on opening, and in this class only
    // cmmUpdate_Click raises it.
    mdlSetting::SettingChanged() = false;
    mdlSetting::SettingLoad(*this);
}

// ---- Tree ------------------------------------------------------------------------

void frmSetting::trvSetting_NodeClick(QTreeWidgetItem *Node)
{
    // The current item can become null, for instance when the tree is emptied; the page shown then
    // stays.
    if (Node != nullptr)
        ShowPage(PageOfKey(TreeView::NodeKey(Node)));
}

void frmSetting::trvSetting_Collapse(QTreeWidgetItem *Node)
{
    // Collapsing a branch moves the selection to its node. The handler is also called directly,
    // since a node that is already current causes no change signal; showing the same page twice
    // does no harm.
    trvSetting->SetSelectedNode(Node);
    trvSetting_NodeClick(Node);
}

// ---- Buttons ---------------------------------------------------------------------

void frmSetting::cmmUpdate_Click()
{
    // The Enter key presses this button without the focus leaving the box
    // being edited. A path box is left first, as a click would leave it; a
    // number box is not, so that a text that is no number keeps its setting
    // instead of becoming the box's lowest value.
    LeavePathBox(focusWidget());
    mdlSetting::SettingChanged() = true;
    mdlSetting::SettingSave(*this);
    accept();
}

void frmSetting::cmmCancel_Click()
{
    reject();
}

// ---- Start page --------------------------------------------------------------------

void frmSetting::chcStart_New_Click()
{
    const bool on = mdlSetting::GetCheck(chcStart_New);
    for (QRadioButton *option : optStart_New)
        option->setEnabled(on);
    // Switching on enables both options but only the list of the chosen one: with StartNewBlank()
    // false, option 1 is selected and only list 1 is enabled. Switching off disables both lists
    // and leaves StartNewBlank() as it is, so the choice returns later.
    if (on) {
        SelectStartOption(mdlSetting::StartNewBlank() ? 0 : 1);
    } else {
        for (ComboBox *list : cmbStart_New)
            list->setEnabled(false);
    }
}

void frmSetting::optStart_New_Click(int Index)
{
    const bool blank = Index == 0;
    mdlSetting::StartNewBlank() = blank;
    cmbStart_New[0]->setEnabled(blank);
    cmbStart_New[1]->setEnabled(!blank);
}

void frmSetting::SelectStartOption(int Index)
{
    // setChecked() does not emit clicked(), the signal the handler is connected to, so the handler
    // is called here.
    optStart_New[Index]->setChecked(true);
    optStart_New_Click(Index);
}

// ---- Dialogs page ------------------------------------------------------------------

void frmSetting::tlbDialogs_Path_ButtonClick(int Index)
{
    const QString title = Index == 0 ? QStringLiteral("Выбор каталога для открытия файлов")
                                     : QStringLiteral("Выбор каталога для сохранения файлов");
    const QString folder = mdlLibrary::BrowseFolder(this, title);
    // A cancelled picker answers "", which changes nothing; "/" is a folder
    // like any other here.
    if (folder.isEmpty())
        return;
    (Index == 0 ? txtDialogs_Open_Path : txtDialogs_Save_Path)->setText(folder);
}

void frmSetting::txtDialogs_CodeMax_LostFocus()
{
    // The text is replaced only when the box is left, so a half-typed number is not changed under
    // the user's hands.
    txtDialogs_CodeMax->setText(
        mdlSetting::ClampedNumberText(txtDialogs_CodeMax->text(), mdlSetting::kCodeMaxLimits));
}

void frmSetting::txtFiles_Magazin_Count_LostFocus()
{
    txtFiles_Magazin_Count->setText(mdlSetting::ClampedNumberText(txtFiles_Magazin_Count->text(),
                                                                  mdlSetting::kMagazineLimits));
}

void frmSetting::txtMain_Files_LenFile_LostFocus()
{
    txtMain_Files_LenFile->setText(mdlSetting::ClampedNumberText(txtMain_Files_LenFile->text(),
                                                                 mdlSetting::kFileNameLimits));
}

void frmSetting::txtDialogs_Open_Path_LostFocus()
{
    // The fallback is the folder held in the program settings, not an earlier text typed into this
    // window.
    txtDialogs_Open_Path->setText(
        mdlSetting::CheckedFolderText(txtDialogs_Open_Path->text(), programSettings().path_open));
}

void frmSetting::txtDialogs_Save_Path_LostFocus()
{
    txtDialogs_Save_Path->setText(
        mdlSetting::CheckedFolderText(txtDialogs_Save_Path->text(), programSettings().path_save));
}

void frmSetting::SelectWholeText(QLineEdit *box)
{
    box->setSelection(0, static_cast<int>(box->text().size()));
}

// ---- Focus of the checked boxes --------------------------------------------------------

void frmSetting::LeaveBox(QWidget *widget)
{
    if (widget == txtDialogs_CodeMax)
        txtDialogs_CodeMax_LostFocus();
    else if (widget == txtFiles_Magazin_Count)
        txtFiles_Magazin_Count_LostFocus();
    else if (widget == txtMain_Files_LenFile)
        txtMain_Files_LenFile_LostFocus();
    else
        LeavePathBox(widget);
}

void frmSetting::LeavePathBox(QWidget *widget)
{
    if (widget == txtDialogs_Open_Path)
        txtDialogs_Open_Path_LostFocus();
    else if (widget == txtDialogs_Save_Path)
        txtDialogs_Save_Path_LostFocus();
}

bool frmSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The casts here rely on ConnectHandlers installing this filter on QLineEdit objects only.
        SelectWholeText(static_cast<QLineEdit *>(watched));
    } else if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the window leaves the box; the
        // window losing the focus, or a menu opening, does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            LeaveBox(static_cast<QWidget *>(watched));
    }
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmSetting::ConnectHandlers()
{
    connect(trvSetting, &TreeView::NodeClick, this, &frmSetting::trvSetting_NodeClick);
    // The keyboard moves through the tree as the mouse clicks do.
    connect(trvSetting, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { trvSetting_NodeClick(current); });
    connect(trvSetting, &QTreeWidget::itemCollapsed, this, &frmSetting::trvSetting_Collapse);
    connect(cmmUpdate, &QPushButton::clicked, this, &frmSetting::cmmUpdate_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmSetting::cmmCancel_Click);
    // toggled() also fires when code changes the check box, so loading the settings updates the
    // options too. The option buttons below use clicked(), which answers only the user.
    connect(chcStart_New, &QCheckBox::toggled, this, &frmSetting::chcStart_New_Click);
    for (int i = 0; i < 2; ++i) {
        connect(optStart_New[i], &QRadioButton::clicked, this, [this, i] { optStart_New_Click(i); });
        connect(tlbDialogs_Path[i], &ToolBar::ButtonClick, this,
                [this, i] { tlbDialogs_Path_ButtonClick(i); });
    }
    for (QLineEdit *box : {txtDialogs_CodeMax, txtFiles_Magazin_Count, txtMain_Files_LenFile,
                           txtDialogs_Open_Path, txtDialogs_Save_Path})
        box->installEventFilter(this);
}
