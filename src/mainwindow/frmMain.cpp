// frmMain: construction of the frame and its life.

#include "mainwindow/frmMain.h"

#include "filebrowse/QuLibFSO.h"
#include "settings/frmMoney.h"

#include "core/DataTables.h"
#include "core/CombosAndFilters.h"
#include "core/ExitSequence.h"
#include "core/PathRoutines.h"
#include "core/ProgramPaths.h"
#include "core/ProgramLoader.h"
#include "core/ProgramSettings.h"
#include "core/SettingsCheck.h"
#include "core/StartActions.h"
#include "core/StopResize.h"
#include "core/TextFiles.h"
#include "core/UnloadForm.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/RecentFiles.h"
#include "documents/frmContent.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/DocumentArea.h"
#include "core/ProgramState.h"
#include "platform/InstanceLink.h"
#include "platform/ShellIcons.h"
#include "settings/frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QUrl>
#include <QWindow>

static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

frmMain *s_instance = nullptr;

// Every dock of the frame holds a bar of its own fixed size that cannot be
// moved, so no separator between two docks can be dragged. The toolkit leaves
// out the handle of such a separator beside the document area, but draws one
// between two docks of the same edge (the top bar and the document tabs
// placed above the documents, a row of dots): the frame draws none.
class NoDockHandleStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_IndicatorDockWidgetResizeHandle)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QDockWidget *makeDock(QMainWindow *owner, QWidget *content, const QString &name)
{
    auto *dock = new QDockWidget(owner);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(content);
    return dock;
}

} // namespace

std::function<void(QAction *)> frmMain::popupMenuHook;

frmMain *mainWindow()
{
    return s_instance;
}

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), imgPanel(kTagPictureSize), imgFiles(QSize(16, 16)),
      imgTree(QSize(16, 16)), imgUpDir(QSize(16, 16)), imgMenu(QSize(20, 20)),
      imgServise(QSize(18, 18))
{
    initMainWindowResources();
    s_instance = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillet Tarnwick"));
    setWindowIcon(QIcon(QStringLiteral(":/mainwindow/icons/quillet.svg")));
    setAcceptDrops(true);
    resize(1000, 700);

    loadPictures();
    buildControls();
    buildServicePanel();
    buildToolbars();
    buildMenus();
    connectHandlers();
}

frmMain::~frmMain()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// The pictures come first: drawing them needs no fonts, which a worker of the
// start may still be reading when the frame begins (mdlProgram), while
// building the controls measures text from the first tab strip on. The
// desktop's icons of the file panel count among them.
void frmMain::loadPictures()
{
    ShellIcons::prepare();
    // The image lists that hold pictures of their own from the start.
    imgPanel.add(QStringLiteral(":/mainwindow/icons/tagbutton.svg"), QStringLiteral("master"));
    imgTree.add(QStringLiteral(":/mainwindow/icons/tree_group.svg"), QStringLiteral("group"));
    imgTree.add(QStringLiteral(":/mainwindow/icons/tree_entry.svg"), QStringLiteral("entry"));
    imgTree.add(QStringLiteral(":/mainwindow/icons/tree_color.svg"), QStringLiteral("color"));
    imgUpDir.add(QStringLiteral(":/mainwindow/icons/updir.svg"), QStringLiteral("updir"));
    loadServicePictures();
    loadMenuPictures();
}

void frmMain::buildControls()
{
    // The document area.
    mdiArea = new DocumentArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xe6, 0xea, 0xef));
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mdiArea->viewport()->installEventFilter(this);
    setCentralWidget(mdiArea);

    // The dock areas: top and bottom span the whole width, the service panel
    // stands between them on the left.
    auto *docksStyle = new NoDockHandleStyle;
    docksStyle->setParent(this);
    setStyle(docksStyle);
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    setDockOptions(QMainWindow::AnimatedDocks);

    // Top bar: the standard toolbar strip and the tag strip.
    picMain = new QWidget;
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setFixedHeight(60);
    picToolbar = new QWidget(picMain);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    tlbMenuFile = new ToolBar(picToolbar);
    tlbMenuFile->setObjectName(QStringLiteral("tlbMenuFile"));
    tlbMenuAction = new ToolBar(picToolbar);
    tlbMenuAction->setObjectName(QStringLiteral("tlbMenuAction"));
    tbsTegs = new TabStrip(picMain);
    tbsTegs->setObjectName(QStringLiteral("tbsTegs"));
    // Whole captions; arrows scroll through many groups.
    tbsTegs->tabBar()->setElideMode(Qt::ElideNone);
    picTegs = new QWidget(picMain);
    picTegs->setObjectName(QStringLiteral("picTegs"));
    tlbTegs = new ToolBar(picTegs);
    tlbTegs->setObjectName(QStringLiteral("tlbTegs"));
    tlbTegs->SetImageList(&imgPanel);
    Ctl::Move(tlbTegs, 0, 0, 3000, 450);
    picTegs->raise();
    m_dockMain = makeDock(this, picMain, QStringLiteral("dockMain"));
    addDockWidget(Qt::TopDockWidgetArea, m_dockMain);
    picMain->installEventFilter(this);

    // Document tabs, docked at the bottom edge at first.
    picFiles = new QWidget;
    picFiles->setObjectName(QStringLiteral("picFiles"));
    tbsFiles = new TabStrip(picFiles);
    tbsFiles->setObjectName(QStringLiteral("tbsFiles"));
    tbsFiles->SetImageList(&imgFiles);
    tbsFiles->SetPlacement(1);
    tbsFiles->Add(0, QStringLiteral("nothing"), QStringLiteral("файлов нет"));
    const int tabRow = tbsFiles->tabBar()->sizeHint().height();
    tbsFiles->setGeometry(0, 0, 400, tabRow);
    picFiles->setFixedHeight(tabRow);
    m_dockFiles = makeDock(this, picFiles, QStringLiteral("dockFiles"));
    addDockWidget(Qt::BottomDockWidgetArea, m_dockFiles);
    picFiles->installEventFilter(this);

    // Status bar.
    sttMain = new StatusBar(this);
    sttMain->setObjectName(QStringLiteral("sttMain"));
    setStatusBar(sttMain);

    // The bars start hidden, their View items unchecked: the core's panel
    // loader runs the toggle of every bar that the settings show.
    picToolbar->hide();
    tbsTegs->hide();
    picTegs->hide();
    tlbTegs->hide();
    picMain->hide();
    picFiles->hide();
    sttMain->hide();
    m_dockMain->hide();
    m_dockFiles->hide();
}

// ---- The frame as a form ----------------------------------------------------

int frmMain::WindowState() const
{
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void frmMain::SetWindowState(int state)
{
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    setWindowState(s);
}

int frmMain::Left() const
{
    return Ctl::Outer(this).left;
}

int frmMain::Top() const
{
    return Ctl::Outer(this).top;
}

int frmMain::Width() const
{
    return Ctl::Outer(this).width;
}

int frmMain::Height() const
{
    return Ctl::Outer(this).height;
}

void frmMain::Move(int left, int top, int width, int height)
{
    Ctl::MoveOuter(this, left, top, width, height);
}

double frmMain::ScaleWidth() const
{
    return Ctl::FromPixels(width());
}

double frmMain::ScaleHeight() const
{
    int h = height();
    if (QMenuBar *bar = menuBar(); bar && !bar->isHidden())
        h -= bar->sizeHint().height();
    return Ctl::FromPixels(qMax(0, h));
}

QString frmMain::Caption() const
{
    return windowTitle();
}

void frmMain::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmMain::PopupMenu(QAction *menu)
{
    if (!menu)
        return;
    if (popupMenuHook) {
        popupMenuHook(menu);
        return;
    }
    if (QMenu *m = menu->menu())
        m->exec(QCursor::pos());
}

void frmMain::connectInstanceLink(InstanceLink *link)
{
    if (!link)
        return;
    // The sender waits until the receiver has handled the message: a direct
    // connection runs the hand-over before the link answers.
    connect(link, &InstanceLink::message515Received, this, &frmMain::MDIForm_DblClick,
            Qt::DirectConnection);
    connect(link, &InstanceLink::restoreRequested, this, [this]() {
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

// ---- Start-up --------------------------------------------------

void frmMain::MDIForm_Load(const QString &commandLine)
{
    // 1. The file-system library object.
    oFSO = std::make_unique<QuLibFSO>();
    // 2. Minimum-size hook: the frame cannot be made smaller than 550 x 450.
    mdlStopResize::StopResize(this, 550, 450, 0, 0);
    // 3. Hourglass, disabled, not loaded.
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    ProgramLoaded() = false;
    // 4. Splash.
    frmAbout::showAuthorPage = &frmMoney::ShowMoney;
    QPointer<frmAbout> splash = frmAbout::ShowSplash(this);
    auto progress = [&splash](int value) {
        if (splash)
            splash->setProgress(value);
    };
    if (splash) {
        splash->setCursor(Qt::WaitCursor);
        if (splash->imgLogo) {
            splash->imgLogo->move(Ctl::ToPixels(10), splash->imgLogo->y());
            splash->imgLogo->move(0, splash->imgLogo->y());
        }
    }
    progress(10);
    // 5. The loader. Its settings check bounds the service panel by the
    // frame's inner size, as the frame is before it is placed.
    mdlLoad::SetMainClientAreaSource([frame = QPointer<frmMain>(this)] {
        return frame ? QSizeF(frame->ScaleWidth(), frame->ScaleHeight()) : QSizeF();
    });
    mdlLoad::LoadProgram();
    progress(40);
    // 6. Show the frame.
    show();
    progress(50);
    // 7. The program's own Open dialog, hidden.
    if (!programSettings().dialogopen_standard) {
        frmFileOpen::Load(this);
    }
    progress(80);
    // 8. The program's own Save dialog, hidden.
    if (!programSettings().dialogsave_standard) {
        frmFileSave::LoadHidden(this);
    }
    progress(100);
    // 9. The splash goes.
    if (splash) {
        splash->unsetCursor();
        frmAbout *window = splash.data();
        mdlLibrary::UnloadForm(window);
    }
    // 10. Loaded.
    unsetCursor();
    ProgramLoaded() = true;
    setEnabled(true);
    // 11. Document-tab pictures.
    mdlLoad::LoadTabImages();
    // 12. The selected tag group's buttons.
    tbsTegs_Click();
    // 13. Focus to the frame.
    activateWindow();
    setFocus();
    // 14. Start actions with the whole command line.
    mdlLoad::StartProgram(commandLine);
    // 15. Normal pointer.
    unsetCursor();
}

// ---- Hand-over, drops, closing, activation ---------------------------------

QString frmMain::ReadHandOverPath(const QString &file)
{
    // The second start writes the path alone: blanks at its ends belong to it.
    return mdlLibrary::FileOpenText(file);
}

void frmMain::MDIForm_DblClick()
{
    const int previous = document_active;
    const QString handOver = programPaths().folder_tmp + QStringLiteral("send.txt");
    if (mdlLibrary::FileCanOpen(handOver)) {
        const QString path = ReadHandOverPath(handOver);
        // An empty hand-over (a plain double click on the document area) does
        // nothing at all, not even a refocus.
        if (path.isEmpty())
            return;
        const int n = mdlFile::FindDocumentByPath(path);
        if (n > 0) {
            document_active = n;
            RefocusDocument(n);
        } else if (mdlLibrary::FileCanOpen(path)) {
            mdlFile::OpenFileWindow(path, mdlLibrary::GetFileName(path), 0, 0);
        }
    }
    if (!RefocusDocument(document_active))
        RefocusDocument(previous);
}

void frmMain::MDIForm_OLEDragDrop(const QMimeData *Data)
{
    QStringList opened{QString()};
    if (Data && Data->hasUrls()) {
        const QList<QUrl> urls = Data->urls();
        for (const QUrl &url : urls) {
            if (!url.isLocalFile())
                continue;
            const QString path = url.toLocalFile();
            if (mdlFile::FindDocumentByPath(path) >= 1) {
                mdlFile::AddRecentFile(path);
            } else if (mdlLibrary::FileCanOpen(path)) {
                opened.append(path);
                mdlFile::OpenFileWindow(path, mdlLibrary::GetFileName(path), 0, 0);
            }
        }
    }
    mdlFile::ShowOpenedFilesReport(opened, false);
}

void frmMain::MDIForm_QueryUnload(bool &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    Cancel = true;
    SaveWindowPosition();
    mdlExit::ExitProgram();
}

void frmMain::MDIForm_Unload()
{
    mdlStopResize::StopResizeOff(this);
}

void frmMain::MDIForm_Activate()
{
    if (document_active > 0)
        RefocusDocument(document_active);
    ShowHeldReports();
}

void frmMain::SaveWindowPosition()
{
    ProgramSettings &s = programSettings();
    switch (WindowState()) {
    case 2:
        s.form_maxsize = true;
        s.form_left = 0;
        s.form_top = 0;
        s.form_width = 0;
        s.form_height = 0;
        break;
    case 1:
        break;
    default:
        s.form_maxsize = false;
        s.form_left = Left();
        s.form_top = Top();
        s.form_width = Width();
        s.form_height = Height();
        break;
    }
}

void frmMain::SyncFilePanelPath()
{
    const QString path = programSettings().path_open;
    cmbDrive->setPath(path);
    trvDir->setPath(path);
    lstDirFiles->setPath(path);
}

// ---- The refocus rule --------------------------------------------------------

void frmMain::Refocus()
{
    RefocusDocument(document_active);
}

bool frmMain::RefocusDocument(int n)
{
    if (n <= 0)
        return false;
    if (!mdlFile::IsOpenDocument(n))
        return false;
    if (frmContent *window = documentTable().documents.value(n))
        window->SetFocusForm();
    return true;
}

// ---- Events ------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_unloadAllowed) {
        MDIForm_Unload();
        event->accept();
        return;
    }
    event->ignore();
    bool cancel = false;
    MDIForm_QueryUnload(cancel, 0);
}

void frmMain::AllowUnload()
{
    m_unloadAllowed = true;
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MDIForm_Activate();
}

bool frmMain::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange)
        keepStateInNewNativeWindow();
    return QMainWindow::event(event);
}

// The toolkit replaces the frame's native window when the first preview
// appears in it (the preview draws through OpenGL, the frame until then
// without). The new one would start as a normal window and the window
// manager would take a maximised frame for a normal one: it gets the frame's
// state.
void frmMain::keepStateInNewNativeWindow()
{
    QWindow *native = windowHandle();
    if (native && native->handle() && native->windowStates() != windowState())
        native->setWindowStates(windowState());
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    MDIForm_OLEDragDrop(event->mimeData());
    event->acceptProposedAction();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (mdiArea && watched == mdiArea->viewport() && type == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            MDIForm_DblClick();
            return true;
        }
    }
    if (m_picServiseColorSelect && watched == m_picServiseColorSelect && type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_picServiseColorSelect->rect().contains(mouse->position().toPoint()))
            picServiseColorSelect_Click();
    }
    // The docks follow the shown state of the panels they hold.
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        const bool shown = type == QEvent::ShowToParent;
        if (watched == picMain)
            m_dockMain->setVisible(shown);
        else if (watched == picServise)
            m_dockServise->setVisible(shown);
        else if (watched == picFiles)
            m_dockFiles->setVisible(shown);
    }
    if (type == QEvent::Resize) {
        if (watched == picMain)
            picMain_Resize();
        else if (watched == picFiles)
            picFiles_Resize();
        else if (watched == picServise)
            picServise_Resize();
        else if (watched == picServiseFile)
            picServiseFile_Resize();
        else if (watched == picServiseProject)
            picServiseProject_Resize();
        else if (watched == picServiseScript)
            picServiseScript_Resize();
        else if (watched == picServisePhrase)
            picServisePhrase_Resize();
        else if (watched == picServiseColor)
            picServiseColor_Resize();
    }
    return QMainWindow::eventFilter(watched, event);
}
