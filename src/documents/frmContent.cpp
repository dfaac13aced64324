// frmContent: structure, layout, activation, focus, caption and switching
// between documents.

#include "documents/frmContent.h"

#include "core/DataTables.h"
#include "core/ExitSequence.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/LanguageApply.h"
#include "documents/PanelPictures.h"
#include "controls/ControlGeometry.h"
#include "controls/StatusBar.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Quillet Tarnwick");

// The panel toolbar's buttons in order: key, tool tip, style (1 a check button).
struct PanelButton
{
    const char *key;
    const char *tooltip;
    int style;
};

// Each key serves three ends: it names the button in the toolbar, selects its picture and arrives
// in tlbPanel_ButtonClick. Changing one here means changing it there too.
const PanelButton kPanelButtons[] = {
    {"viewmode", "Режим редактора / просмотра", 1},
    {"browser", "Просмотр в броузере по умолчанию", 0},
    {"number", "Показать / скрыть номера строк", 0},
    {"space", "Показать / скрыть непечатные символы", 1},
    {"visible", "Скрыть рабочую панель окна", 0},
    {"left", "Сдвинуть влево", 0},
    {"right", "Сдвинуть вправо", 0},
    {"first", "Перейти к первой строке", 0},
    {"up", "Подняться вверх (Page Up)", 0},
    {"down", "Опуститься вниз (Page Down)", 0},
    {"last", "Перейти к последней строке", 0},
    {"create", "Создать закладку", 0},
    {"delete", "Удалить закладку", 0},
    {"previous", "Перейти к предыдущей закладке", 0},
    {"next", "Перейти к следующей закладке", 0},
};

// The sub-window's own menu closes the window on Ctrl+W as well. With two
// owners the key is ambiguous and neither acts; the File menu's Close, which
// asks the same question about unsaved changes, keeps it.
void releaseCtrlW(QMenu *systemMenu)
{
    if (systemMenu == nullptr)
        return;
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    for (QAction *action : systemMenu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        // removeAll returns how many entries it took out, so only actions that had Ctrl+W are
        // rewritten, and their other shortcuts survive.
        if (keys.removeAll(ctrlW) > 0)
            action->setShortcuts(keys);
    }
}

} // namespace

frmContent::frmContent(QWidget *parent)
    : QMdiSubWindow(parent)
{
    // Closing deletes the object, and the destructor then clears its slot in the document table.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    buildControls();
    // Needs the system menu that QMdiSubWindow makes itself; the function accepts a null menu.
    releaseCtrlW(systemMenu());
    connect(this, &QMdiSubWindow::windowStateChanged, this, &frmContent::onWindowStateChanged);
}

frmContent::~frmContent()
{
    // The sub-window's own destructor still reports a state change, when this
    // window's part of the object is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, &frmContent::onWindowStateChanged);
    // The slot of a window that is gone holds no window.
    QVector<frmContent *> &windows = documentTable().documents;
    // The slot is set to null and not removed, because removing it would shift the numbers of the
    // documents behind it. Code that reads the table therefore has to test for null.
    for (frmContent *&window : windows) {
        if (window == this)
            window = nullptr;
    }
}

void frmContent::buildControls()
{
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("client"));
    // The sub-window takes ownership of m_client, and with it of the toolbar, editor and browser
    // pane created as its children.
    setWidget(m_client);

    tlbPanel = new ToolBar(m_client);
    tlbPanel->setObjectName(QStringLiteral("tlbPanel"));
    buildPanelToolbar();

    txtContent = new EditorControl(m_client);
    txtContent->setObjectName(QStringLiteral("txtContent"));

    picBrowser = new QWidget(m_client);
    picBrowser->setObjectName(QStringLiteral("picBrowser"));
    auto *browserLayout = new QVBoxLayout(picBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    // The pane starts hidden; it shares the editor's rectangle, as Form_Resize lays it out.
    picBrowser->hide();

    connect(txtContent, &EditorControl::keyDown, this,
            [this](int keyCode, int shift, bool &suppress) {
                int key = keyCode;
                int state = shift;
                // Form_KeyDown takes its arguments by reference and sets the key to 0 when it has
                // used it. The editor's own handler is then skipped and the key suppressed.
                Form_KeyDown(key, state);
                if (key == 0) {
                    suppress = true;
                    return;
                }
                txtContent_KeyDown(key, state, suppress);
            });
    connect(txtContent, &EditorControl::keyUp, this, &frmContent::txtContent_KeyUp);
    connect(txtContent, &EditorControl::textChanged, this, &frmContent::txtContent_Change);
    connect(txtContent, &EditorControl::mouseDown, this, &frmContent::txtContent_MouseDown);
    connect(txtContent, &EditorControl::mouseUp, this, &frmContent::txtContent_MouseUp);
    connect(txtContent, &EditorControl::matchSelected, this, &frmContent::txtContent_MatchSelected);
    connect(txtContent, &EditorControl::contextMenuRequested, this,
            &frmContent::txtContent_ContextMenu);
    // The mark of an undo step looks up a pair of code pages in m_recodings. Undoing sets the
    // first as the view's code page and redoing sets the second, so the code page follows the text
    // through the undo history.
    connect(txtContent, &EditorControl::markedStepUndone, this,
            [this](int mark) { SetViewCodePage(m_recodings.value(mark).first); });
    connect(txtContent, &EditorControl::markedStepRedone, this,
            [this](int mark) { SetViewCodePage(m_recodings.value(mark).second); });
    connect(tlbPanel, &ToolBar::ButtonClick, this,
            [this](const QString &key, int) { tlbPanel_ButtonClick(key); });

    // Keys that reach the window outside the editor, and the holder's resize.
    m_client->installEventFilter(this);
    tlbPanel->installEventFilter(this);
    picBrowser->installEventFilter(this);
    // Files dropped on the editor are opened, as on the rest of the window.
    txtContent->viewport()->installEventFilter(this);
}

void frmContent::buildPanelToolbar()
{
    for (const PanelButton &button : kPanelButtons) {
        const QString key = QLatin1String(button.key);
        // Add returns the position of the new button, which the tool tip and the picture below are
        // assigned by.
        const int position = tlbPanel->Add(0, key, QString(), button.style);
        tlbPanel->SetToolTipText(position, QString::fromUtf8(button.tooltip));
        if (QToolButton *widget = tlbPanel->Button(position)) {
            widget->setIcon(mdlFile::PanelPicture(key));
            // A click leaves the keyboard with the editor.
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
}

// ---- The window as a form -----------------------------------------------------

int frmContent::DocumentNumber() const
{
    bool ok = false;
    // The number is kept as text in m_tag. " 12 " gives 12; an empty or non-numeric tag gives 0,
    // which record() treats as no document.
    const int number = m_tag.trimmed().toInt(&ok);
    return ok ? number : 0;
}

// The record of this window's document, or null when the number is below 1 or past the end. The
// pointer leads into a QVector, so it must not be kept across a call that can add or remove
// records.
DocumentRecord *frmContent::record() const
{
    QVector<DocumentRecord> &records = documentTable().document_records;
    const int n = DocumentNumber();
    if (n < 1 || n >= records.size())
        return nullptr;
    return &records[n];
}

// Form_Activate asks this first, so a window that is not loaded, not visible or already marked
// closed does not become the active document.
bool frmContent::isLiveDocument() const
{
    const DocumentRecord *r = record();
    return m_loaded && r != nullptr && !r->closed && isVisible();
}

void frmContent::Load()
{
    if (m_loaded)
        return;
    if (frmMain *frame = mainWindow(); frame && frame->mdiArea) {
        // Comes before resize, because sizeHint measures the document area and falls back to 640 x
        // 480 for a window outside one.
        frame->mdiArea->addSubWindow(this);
        // The program's picture on the title bar (and in the menu bar while
        // maximised), as the frame has it; made without a parent, the window
        // would show the toolkit's logo.
        setWindowIcon(frame->windowIcon());
    }
    resize(sizeHint());
    // Set after the resize above, which therefore runs no Form_Resize, but before Form_Load, whose
    // state changes need resizeEvent and isLiveDocument to see the window as loaded.
    m_loaded = true;
    Form_Load();
}

QString frmContent::Caption() const
{
    // Empty while the window is maximised, as SetCaption then blanks the title; m_caption still
    // holds the text.
    return windowTitle();
}

// A maximised window shows no caption of its own: the frame names the
// document (the document area would add the window's caption to the frame's).
void frmContent::SetCaption(const QString &caption)
{
    // Remembered in either state, so onWindowStateChanged can put the title back when the window
    // is restored.
    m_caption = caption;
    setWindowTitle(isMaximized() ? QString() : caption);
}

QSize frmContent::sizeHint() const
{
    const QSize fallback(640, 480);
    const QMdiArea *area = mdiArea();
    if (!area)
        return fallback;
    // Three quarters of the area, at least 320 x 200: an area of 1600 x 900 gives 1200 x 675,
    // while 400 x 240 gives 300 x 180 and is raised to 320 x 200.
    const QSize room = area->viewport()->size() * 3 / 4;
    return room.expandedTo(QSize(320, 200));
}

int frmContent::WindowState() const
{
    // Qt can hold the minimised and maximised flags together; minimised is tested first and wins.
    // The numbers are those SetWindowState takes.
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void frmContent::SetWindowState(int state)
{
    switch (state) {
    case 1:
        showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    default:
        showNormal();
        break;
    }
}

// ---- Loading and layout -------------------------------------------------------

void frmContent::Form_Load()
{
    panel_visible = true;
    releasePreview();
    ShowBrowserPane(false);
    // The width of one button plus a small margin makes the buttons wrap into a column. The height
    // is worked out from that width, so the order of these two lines matters.
    Ctl::SetWidth(tlbPanel, tlbPanel->ButtonWidth(1) + 25);
    Ctl::SetHeight(tlbPanel, tlbPanel->HeightForWidth(Ctl::Width(tlbPanel)));
    // Applies the starting state only while a single document is open; later windows leave the
    // arrangement of the others alone.
    if (mdlFile::CountOpenDocuments() == 1) {
        if (programSettings().edit_maxform) {
            SetWindowState(2);
        } else {
            SetWindowState(0);
            if (frmMain *frame = mainWindow())
                frame->mnuWindows_Cascade_Click();
        }
    }
}

void frmContent::Form_Resize()
{
    const int innerWidth = Ctl::ScaleWidth(m_client);
    const int innerHeight = Ctl::ScaleHeight(m_client);
    Ctl::Move(tlbPanel, 0, 0);
    if (panel_visible) {
        // If the toolbar fills the whole width, the editor keeps its last place and gets no zero
        // or negative width.
        const int toolbarRight = Ctl::Left(tlbPanel) + Ctl::Width(tlbPanel);
        if (toolbarRight < innerWidth)
            Ctl::Move(txtContent, toolbarRight, 0, innerWidth - toolbarRight, innerHeight);
    } else {
        Ctl::Move(txtContent, 0, 0, innerWidth, innerHeight);
    }
    // Laid over the editor whether or not it is visible, so switching between editor and preview
    // needs no new layout.
    Ctl::Move(picBrowser, Ctl::Left(txtContent), Ctl::Top(txtContent), Ctl::Width(txtContent),
              Ctl::Height(txtContent));
    // Passing true is harmless for a background window: DocumentCaption changes the frame's title
    // only for the active document.
    DocumentCaption(true);
}

void frmContent::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    // Resizes before Load has finished its setup or during closing are ignored, since the layout
    // and caption code expects a live document.
    if (m_loaded && !m_closing)
        Form_Resize();
}

void frmContent::PanelVisible(bool new_visible)
{
    // The flag has to change before Form_Resize, which reads it to decide where the editor begins.
    panel_visible = new_visible;
    tlbPanel->setVisible(new_visible);
    Form_Resize();
}

// ---- Activation, focus, deactivation ---------------------------------------------

void frmContent::onWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    // Entering or leaving the maximised state reapplies the stored caption, because the title is
    // blank in one and filled in the other.
    if (oldState.testFlag(Qt::WindowMaximized) != newState.testFlag(Qt::WindowMaximized))
        SetCaption(m_caption);
    const bool wasActive = oldState.testFlag(Qt::WindowActive);
    const bool isActive = newState.testFlag(Qt::WindowActive);
    if (isActive && !wasActive)
        Form_GotFocus();
    else if (wasActive && !isActive)
        Form_Deactivate();
    else if (isActive && oldState != newState)
        DocumentCaption(true); // maximised or restored while active
}

void frmContent::Form_GotFocus()
{
    Form_Activate();
}

void frmContent::focusInEvent(QFocusEvent *event)
{
    QMdiSubWindow::focusInEvent(event);
    // Focus and the state change can both lead to Form_Activate for one switch, so that method has
    // to bear being run repeatedly.
    Form_GotFocus();
}

void frmContent::Form_Activate()
{
    if (!isLiveDocument() || m_closing)
        return;
    const int n = DocumentNumber();
    mdlFile::ActivateDocument(n);
    // A document made the active one before its window took the focus gets
    // its window-list item and tab here.
    if (frmMain *frame = mainWindow(); frame && frame->document_active == n)
        mdlFile::SelectDocumentEntries(n);
    Size_Exchange();
    Change_Position();
    // Fetched only after the calls above, so that it reflects the table as they left it.
    const DocumentRecord *r = record();
    if (r == nullptr)
        return;
    mdlLanguage::CheckLanguageMenu(r->syntax);
    frmMain *frame = mainWindow();
    if (frame != nullptr) {
        const bool withPath = programSettings().status_fullpath && r->state >= 2;
        frame->sttMain->SetPanelText(1, (withPath ? r->file_path : r->file_name)
                                            + QLatin1Char(' '));
        ShowCodePages();
        frame->mnuView_ViewSpace->setChecked(r->view_space);
        frame->mnuView_WorkPanel->setChecked(panel_visible);
    }
    mdlFile::UpdateCommandState();
    mdlFile::UpdateClipboardCommands();
    DocumentCaption(true);
}

void frmContent::SetFocusForm()
{
    if (!ProgramLoaded())
        return;
    // Activating the sub-window reports a state change only if it was not active yet; the direct
    // Form_Activate below covers a window that already was.
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
    setFocus();
    Form_Activate();
    // Comes last, because setFocus gave the keyboard to the sub-window itself and this passes it
    // on to the editor or preview.
    SetFocusForm2();
}

void frmContent::SetFocusForm2()
{
    if (!browse_mode) {
        if (txtContent->isVisible() && txtContent->isEnabled())
            txtContent->setFocus();
    } else if (brwIE != nullptr && brwIE->isVisible()) {
        brwIE->setFocus();
    }
}

void frmContent::Form_Deactivate()
{
    // Once closing has begun, the document table, the language menu and the frame's title are left
    // alone here.
    if (m_closing)
        return;
    mdlFile::DeactivateDocument(DocumentNumber());
    mdlLanguage::CheckLanguageMenu(0);
    DocumentCaption(false);
}

// ---- Caption ---------------------------------------------------------------------

void frmContent::DocumentCaption(bool active)
{
    frmMain *frame = mainWindow();
    if (!active) {
        // With no active document the frame shows the bare program title; the window's own caption
        // is kept.
        if (frame != nullptr)
            frame->SetCaption(kTitle);
        return;
    }
    const DocumentRecord *r = record();
    if (r == nullptr)
        return;
    // Set before the check for the active document, so that background windows get their own
    // caption too.
    SetCaption(r->file_name);
    // A window resized while another document is active (the windows are
    // cascaded or tiled) leaves the frame naming the active one.
    if (frame == nullptr || frame->document_active != DocumentNumber())
        return;
    // A file a.txt with the path D:\w\a.txt gives "a.txt - ", the title, then " - [D:\w\a.txt]"; a
    // document without a path ends after the title.
    QString caption = r->file_name + QStringLiteral(" - ") + kTitle;
    if (!r->file_path.isEmpty())
        caption += QStringLiteral(" - [") + r->file_path + QLatin1Char(']');
    frame->SetCaption(caption);
}

// ---- Switching documents and the window's own keys ------------------------------------

void frmContent::ActivateNextDocument(bool previous)
{
    const DocumentTable &table = documentTable();
    const int last = static_cast<int>(table.documents.size()) - 1;
    const int n = DocumentNumber();
    // Documents are numbered from 1. This check also guarantees that the loop below comes back to
    // n and ends.
    if (last < 1 || n < 1 || n > last)
        return;
    int k = n;
    while (true) {
        // Wraps round within 1 to last: with three documents, next after 3 is 1 and previous
        // before 1 is 3.
        k = previous ? (k > 1 ? k - 1 : last) : (k < last ? k + 1 : 1);
        // A full circle means that no other document is open.
        if (k == n)
            return;
        // The windows and the records are separate lists, so the index is checked against the
        // second before it is used there.
        if (k < table.document_records.size() && !table.document_records.at(k).closed) {
            mdlFile::ActivateDocument(k);
            return;
        }
    }
}

void frmContent::DocumentKeyDown(int &KeyCode, int &Shift)
{
    // Modifiers are compared for equality, so Alt+Shift+F4 does not match.
    if (Shift == VirtualKeys::AltBit && KeyCode == VirtualKeys::function(4)) {
        KeyCode = 0;
        Shift = 0;
        mdlExit::ExitProgram();
    } else if (KeyCode == VirtualKeys::Tab
               && (Shift == VirtualKeys::CtrlBit
                   || Shift == (VirtualKeys::CtrlBit | VirtualKeys::ShiftBit))) {
        // Read before Shift is cleared below; Ctrl+Shift+Tab goes backwards and Ctrl+Tab forwards.
        const bool previous = Shift != VirtualKeys::CtrlBit;
        // A key code of 0 tells the caller that the key has been used.
        KeyCode = 0;
        Shift = 0;
        ActivateNextDocument(previous);
    }
}

// ---- Events -----------------------------------------------------------------------

// Whether a drag carries files (and nothing the editor should take as text).
static bool carriesFiles(const QMimeData *data)
{
    if (data == nullptr || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // Every address must be a local file; one web link among them makes the whole drag count as no
    // file drag.
    return std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

bool frmContent::eventFilter(QObject *watched, QEvent *event)
{
    // The document area filters the window's inner widget while the controls
    // are still being made.
    if (txtContent == nullptr || picBrowser == nullptr)
        return QMdiSubWindow::eventFilter(watched, event);
    if (watched == picBrowser && event->type() == QEvent::Resize) {
        picBrowser_Resize();
    } else if (watched == txtContent->viewport()
               && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
                   || event->type() == QEvent::Drop)) {
        // In Qt the enter and move events derive from QDropEvent, so this one cast fits all three
        // types.
        auto *drop = static_cast<QDropEvent *>(event);
        // Returning false lets the editor handle the drag itself, for instance dragged text.
        if (!carriesFiles(drop->mimeData()))
            return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            Form_OLEDragDrop(drop->mimeData());
        // Stops the event here, so the editor does not also insert the file names as text.
        return true;
    } else if (event->type() == QEvent::KeyPress && watched != txtContent->viewport()
               && static_cast<QWidget *>(watched)->hasFocus()) {
        // Only a key typed into the widget itself: the editor's keys, also
        // those it passes on to its parents, go through its own handler.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        int key = VirtualKeys::keyCode(*keyEvent);
        int shift = VirtualKeys::shiftState(keyEvent->modifiers());
        Form_KeyDown(key, shift);
        if (key == 0)
            return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmContent::closeEvent(QCloseEvent *event)
{
    qint16 cancel = 0;
    qint16 mode = 0;
    // Fills cancel by reference; a value other than 0 keeps the window open, and nothing has been
    // released by then.
    Form_QueryUnload(cancel, mode);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    // The preview is released before the base class goes on with the close, and only once the
    // close is certain.
    Form_Unload();
    QMdiSubWindow::closeEvent(event);
}

void frmContent::Form_Unload()
{
    releasePreview();
}

void frmContent::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the moves and the drop only if the enter event was accepted, so other data is
    // turned away here.
    if (carriesFiles(event->mimeData()))
        event->acceptProposedAction();
}

void frmContent::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesFiles(event->mimeData()))
        event->acceptProposedAction();
}

void frmContent::dropEvent(QDropEvent *event)
{
    // The data is not tested again, because a drop reaches the window only after the drag was
    // accepted above.
    Form_OLEDragDrop(event->mimeData());
    event->acceptProposedAction();
}

void frmContent::Form_OLEDragDrop(const QMimeData *Data)
{
    // The frame opens the files, so a drop on a document acts like a drop on the main window.
    if (frmMain *frame = mainWindow())
        frame->MDIForm_OLEDragDrop(Data);
}
