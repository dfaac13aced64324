// frmMain: the service panel and the layout of the panels and splitters
//. All positions and sizes are twips; "whole" values are rounded.

#include "mainwindow/frmMain.h"

#include "core/FillMainWindow.h"
#include "core/ProgramSettings.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "controls/ControlGeometry.h"
#include "core/ProgramState.h"
#include "projects/quProject.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTabBar>

#include <cmath>
#include <iterator>

namespace {

// Halves round away from zero, so 12.5 gives 13 and -12.5 gives -13, where a plain cast would cut
// both to 12 and -12.
int whole(double value)
{
    return static_cast<int>(std::lround(value));
}

// The label belongs to `parent`. The resize handlers later set only its place and width and read
// its height to position what stands below, so the height fixed here has to be right.
QLabel *captionLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(4, 0, 4, 0);
    // Measured after the bold font and the margins are set; sized earlier, the label would keep
    // the measure of the thinner text.
    label->adjustSize();
    return label;
}

// The tabs of the side panel, their pictures in the order of imgServise.
const struct
{
    // The entries stand in the same order as the panes in servicePanes(). Keys and picture names
    // are plain Latin text, while the captions are UTF-8 and have to be read with fromUtf8.
    const char *key;
    const char *caption;
    const char *picture;
} kServiceTabs[] = {
    {"files", "Менеджер файлов", "files"},
    {"project", "Управление проектов", "project"},
    {"script", "Дерево скриптов", "script"},
    {"phrase", "Дерево автотекста", "phrase"},
    {"color", "Дерево цветов", "tree_color"},
};

// The tree of an outline pane, its pictures from the frame's tree image list.
TreeView *outlineTree(const QString &name, ImageList *pictures, QWidget *pane)
{
    auto *tree = new TreeView(pane);
    tree->setObjectName(name);
    tree->SetImageList(pictures);
    return tree;
}

QWidget *pane(const QString &name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

// Adds one picture per tab in table order, so the picture of entry i has the number i + 1 that
// buildServicePanel gives to its tab.
void frmMain::loadServicePictures()
{
    for (const auto &tab : kServiceTabs) {
        imgServise.add(QStringLiteral(":/mainwindow/icons/%1.svg").arg(QLatin1String(tab.picture)),
                       QLatin1String(tab.key));
    }
}

// Creates the tab strip, the splitter bars and the five panes, then wraps the whole panel in its
// dock. Many sizes given here are provisional, but the resize handlers keep some of them: the top
// of trvDir, the left edge of cmbDrive, the thickness of the splitter bars and the heights of the
// combos.
void frmMain::buildServicePanel()
{
    // Has no parent yet; makeServiceDock hands it to the dock widget, which owns it from then on.
    picServise = new QWidget;
    picServise->setObjectName(QStringLiteral("picServise"));
    picServise->setAutoFillBackground(true);
    // Direct Qt calls such as this one take pixels; only the Ctl helpers work in twips.
    picServise->setMinimumHeight(200);

    sstServise = new TabStrip(picServise);
    sstServise->setObjectName(QStringLiteral("sstServise"));
    // Five tabs in a narrow panel: in rows, so that every tab stays in view
    // with its picture and its caption at every width of the panel.
    sstServise->SetImageList(&imgServise);
    sstServise->SetMultiRow(true);
    sstServise->tabBar()->setIconSize(QSize(18, 18));
    for (int i = 0; i < int(std::size(kServiceTabs)); ++i) {
        sstServise->Add(0, QString::fromLatin1(kServiceTabs[i].key), QString::fromUtf8(kServiceTabs[i].caption),
                        i + 1);
    }
    Ctl::Move(sstServise, 0, 0, 2700, 6000);

    picSplServise = new SplitterBar(Qt::Vertical, picServise);
    picSplServise->setObjectName(QStringLiteral("picSplServise"));
    Ctl::Move(picSplServise, 2700, 0, 75, 6000);

    picServiseFile = pane(QStringLiteral("picServiseFile"), picServise);
    picServiseScript = pane(QStringLiteral("picServiseScript"), picServise);

    // File pane.
    tlbPathUp = new ToolBar(picServiseFile);
    tlbPathUp->setObjectName(QStringLiteral("tlbPathUp"));
    tlbPathUp->SetImageList(&imgUpDir);
    const int up = tlbPathUp->Add(1, QStringLiteral("updir"), QString(), 0, 1);
    tlbPathUp->SetToolTipText(up, QStringLiteral("На уровень вверх"));
    cmbDrive = new QuFSOCombo(picServiseFile);
    cmbDrive->setObjectName(QStringLiteral("cmbDrive"));
    const int comboHeight = Ctl::FromPixels(cmbDrive->sizeHint().height());
    // The button's width plus 4 pixels of air, turned into twips. The drive combo starts at this
    // offset, and later layouts change only its width.
    const int upWidth = tlbPathUp->ButtonWidth(1) + Ctl::FromPixels(4);
    Ctl::Move(tlbPathUp, 0, 0, upWidth, comboHeight);
    Ctl::Move(cmbDrive, upWidth, 0, 2000, comboHeight);
    trvDir = new QuFSOTree(picServiseFile);
    trvDir->setObjectName(QStringLiteral("trvDir"));
    Ctl::Move(trvDir, 0, comboHeight + 30, 2600, 2500);
    picSplFiles = new SplitterBar(Qt::Horizontal, picServiseFile);
    picSplFiles->setObjectName(QStringLiteral("picSplFiles"));
    Ctl::Move(picSplFiles, 0, Ctl::Top(trvDir) + Ctl::Height(trvDir), 2600, 75);
    lstDirFiles = new QuFSOList(picServiseFile);
    lstDirFiles->setObjectName(QStringLiteral("lstDirFiles"));
    Ctl::Move(lstDirFiles, 0, Ctl::Top(picSplFiles) + Ctl::Height(picSplFiles), 2600, 2000);
    cmbFilter = new ComboBox(picServiseFile);
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    cmbCode = new ComboBox(picServiseFile);
    cmbCode->setObjectName(QStringLiteral("cmbCode"));
    cmbCode2 = new ComboBox(picServiseFile);
    cmbCode2->setObjectName(QStringLiteral("cmbCode2"));
    for (ComboBox *combo : {cmbFilter, cmbCode, cmbCode2})
        Ctl::Move(combo, 0, 0, 2600, comboHeight);
    // A child of the window rather than of the panel, and hidden, so no layout pass touches it.
    lstVBFile = new FileListBox(this);
    lstVBFile->setObjectName(QStringLiteral("lstVBFile"));
    lstVBFile->hide();

    // The project pane, built when first needed. Each pane built on demand
    // is made where its controls would stand among the others.
    picServiseProject = new LazyPane(QStringLiteral("picServiseProject"), picServise,
                                     [this] { buildProjectPane(); });

    // Script pane. It is built at once: the start hands the stored position to
    // its splitter, which accepts it within limits that depend on the pane's
    // size at that moment.
    lblServiseScriptCaption = captionLabel(QStringLiteral("lblServiseScriptCaption"),
                                           QStringLiteral("Дерево скриптов"), picServiseScript);
    trvScript = outlineTree(QStringLiteral("trvScript"), &imgTree, picServiseScript);
    Ctl::Move(trvScript, 0, Ctl::Height(lblServiseScriptCaption) + 80, 2600, 3000);
    picSplScript = new SplitterBar(Qt::Horizontal, picServiseScript);
    picSplScript->setObjectName(QStringLiteral("picSplScript"));
    Ctl::Move(picSplScript, 0, Ctl::Top(trvScript) + Ctl::Height(trvScript), 2600, 75);
    txtServiseScript = new QPlainTextEdit(picServiseScript);
    txtServiseScript->setObjectName(QStringLiteral("txtServiseScript"));
    txtServiseScript->setReadOnly(true);
    Ctl::Move(txtServiseScript, 0, Ctl::Top(picSplScript) + Ctl::Height(picSplScript), 2600, 1500);

    // The phrase and colour panes, built when first needed.
    picServisePhrase = new LazyPane(QStringLiteral("picServisePhrase"), picServise,
                                    [this] { buildPhrasePane(); });
    picServiseColor = new LazyPane(QStringLiteral("picServiseColor"), picServise,
                                   [this] { buildColorPane(); });

    // Runs after all five panes exist, since servicePanes() returns their pointers as they are.
    // The event filter lets the window see each pane's resize events, including those that
    // layOutHiddenPane sends.
    for (QWidget *p : servicePanes()) {
        p->raise();
        p->installEventFilter(this);
        p->hide();
    }
    picServiseFile->show();
    // Raised last, because the loop above has just lifted every pane over the splitter bar.
    picSplServise->raise();

    // The stored width has to be in place before makeServiceDock, which fixes the panel at the
    // width it finds.
    Ctl::SetWidth(picServise, programSettings().servise_width);
    picServise->resize(Ctl::ToPixels(programSettings().servise_width), 600);
    m_dockServise = makeServiceDock();
    picServise->installEventFilter(this);
    picServise->hide();
    m_dockServise->hide();
}

// Run by the LazyPane callback. The members set here have no widgets behind them until then, which
// is why picServiseProject_Resize asks IsBuilt first.
void frmMain::buildProjectPane()
{
    m_lblServiseProjectCaption = captionLabel(QStringLiteral("lblServiseProjectCaption"),
                                              QStringLiteral("Управление проектов"), picServiseProject);
    m_trvProject = new quProject(picServiseProject);
    m_trvProject->setObjectName(QStringLiteral("trvProject"));
}

// Run by the LazyPane callback; the automatic text tree is created and its signals connected
// before its entries are loaded.
void frmMain::buildPhrasePane()
{
    m_lblServisePhraseCaption = captionLabel(QStringLiteral("lblServisePhraseCaption"),
                                             QStringLiteral("Дерево автотекста"), picServisePhrase);
    m_trvPhrase = outlineTree(QStringLiteral("trvPhrase"), &imgTree, picServisePhrase);
    connect(m_trvPhrase, &TreeView::DblClick, this, &frmMain::trvPhrase_DblClick);
    connect(m_trvPhrase, &TreeView::MouseDown, this, &frmMain::trvPhrase_MouseDown);
    mdlLoad::FillTreeAutoText();
}

// Run by the LazyPane callback. Stacks a caption, the colour tree, a swatch and a text line for
// the chosen colour; picServiseColor_Resize gives them their places.
void frmMain::buildColorPane()
{
    m_lblServiseColorCaption = captionLabel(QStringLiteral("lblServiseColorCaption"),
                                            QStringLiteral("Дерево цветов"), picServiseColor);
    m_trvColor = outlineTree(QStringLiteral("trvColor"), &imgTree, picServiseColor);
    auto *swatch = new QFrame(picServiseColor);
    swatch->setFrameShape(QFrame::StyledPanel);
    swatch->setObjectName(QStringLiteral("picServiseColorSelect"));
    // Without this the frame would not paint its own background, and a colour set in its palette
    // would not show.
    swatch->setAutoFillBackground(true);
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->setToolTip(QStringLiteral("Выбрать HTML-цвет..."));
    // Disabled at first, in step with the label below, which says that no colour is chosen.
    swatch->setEnabled(false);
    // A QFrame has no click signal, so the window watches the swatch's events through its event
    // filter.
    swatch->installEventFilter(this);
    m_picServiseColorSelect = swatch;
    m_lblServiseColor = new QLabel(QStringLiteral("Цвет не выбран"), picServiseColor);
    m_lblServiseColor->setObjectName(QStringLiteral("lblServiseColor"));
    m_lblServiseColor->setAlignment(Qt::AlignCenter);
    m_lblServiseColor->adjustSize();
    connect(m_trvColor, &TreeView::NodeClick, this, &frmMain::trvColor_NodeClick);
    connect(m_trvColor, &TreeView::DblClick, this, &frmMain::trvColor_DblClick);
    connect(m_trvColor, &TreeView::MouseDown, this, &frmMain::trvColor_MouseDown);
    mdlLoad::FillTreeColors();
}

// Gives the panes in tab order. The three lazy ones are valid widgets even before their contents
// are built, so they can be moved, hidden and shown like the others, but buildServicePanel must
// have created them first.
std::array<QWidget *, 5> frmMain::servicePanes() const
{
    return {picServiseFile, picServiseProject, picServiseScript, picServisePhrase, picServiseColor};
}

// Puts picServise into a dock on the left that the user cannot close, move or float.
QDockWidget *frmMain::makeServiceDock()
{
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("dockServise"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar removes the standard one, which would otherwise
    // take up room above the tabs.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(picServise);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    // The panel's width is its own: fixed, changed only by its splitter bar.
    picServise->setFixedWidth(qMax(1, picServise->width()));
    return dock;
}

// ---- Top bar ---------------------------------------------------------------

void frmMain::picMain_Resize()
{
    // 1. 50 twips stay free at the right of the tag strip.
    if (Ctl::ScaleWidth(picMain) - Ctl::Left(tbsTegs) > 50)
        Ctl::SetWidth(tbsTegs, Ctl::ScaleWidth(picMain) - Ctl::Left(tbsTegs) - 50);
    // 2. picTegs over the client area of the tag strip.
    if (whole(tbsTegs->ClientWidth()) > 20) {
        // The client area is read after step 1, because widening the strip can change it.
        Ctl::Move(picTegs, whole(tbsTegs->ClientLeft()) + 40, whole(tbsTegs->ClientTop()) + 20,
             whole(tbsTegs->ClientWidth()) - 20, whole(tbsTegs->ClientHeight()));
    }
    // 3. The tag toolbar as wide as its holder.
    if (Ctl::Width(picTegs) > 20)
        Ctl::SetWidth(tlbTegs, Ctl::Width(picTegs) - 20);
    // 4. Wrap the buttons to the new width; the holder follows their rows.
    tlbTegs->Refresh();
    // Read only after Refresh, as the wrapping decides the toolbar's height. With the toolbar at 0
    // and 600 high, the holder becomes 620.
    Ctl::SetHeight(picTegs, Ctl::Top(tlbTegs) + Ctl::Height(tlbTegs) + 20);
    // 5. The tab strip's client area ends 20 twips below picTegs.
    const int h = (Ctl::Height(tbsTegs) - whole(tbsTegs->ClientHeight()))
                  + (Ctl::Top(picTegs) - whole(tbsTegs->ClientTop())) + Ctl::Height(picTegs) + 20;
    // The sum is the strip's own frame, the offset of picTegs, its height and the gap. A strip of
    // 900 with a client height of 500, and picTegs 20 down and 620 high, gives 400 + 20 + 620 + 20
    // = 1060.
    if (h > 0)
        Ctl::SetHeight(tbsTegs, h);
    // 6. The top bar as tall as the taller of the toolbar strip and the tag strip.
    const int bottom = Ctl::Top(tbsTegs) + Ctl::Height(tbsTegs) + (Ctl::Height(picMain) - Ctl::ScaleHeight(picMain));
    // `bottom` includes the difference between the outer and inner height of picMain, since
    // SetHeight takes the outer one. A toolbar strip of 800 asks for 840, so a `bottom` of 1060
    // wins.
    if (Ctl::Height(picToolbar) + 40 >= bottom)
        Ctl::SetHeight(picMain, Ctl::Height(picToolbar) + 40);
    else
        Ctl::SetHeight(picMain, bottom);
}

// ---- Document tabs ------------------------------------------------------------

void frmMain::picFiles_Resize()
{
    // Without the service panel the document tabs take the full width.
    if (!programSettings().servise) {
        if (Ctl::ScaleWidth(picFiles) > 0)
            Ctl::Move(tbsFiles, 0, 0, Ctl::ScaleWidth(picFiles), Ctl::Height(tbsFiles));
    } else {
        // With the panel on, the tabs start at its right edge: a holder of 12000 and a panel of
        // 2775 leave 9225. When the panel is as wide as the holder or wider, the strip stays as it
        // was, which avoids a width of zero or less.
        if (Ctl::ScaleWidth(picFiles) > Ctl::Width(picServise))
            Ctl::Move(tbsFiles, Ctl::Width(picServise), 0, Ctl::ScaleWidth(picFiles) - Ctl::Width(picServise),
                 Ctl::Height(tbsFiles));
    }
}

// ---- Service panel ----------------------------------------------------------------

// The window system holds back a hidden widget's resize until it shows; the
// panes behind other tabs are laid out at once, so that their splitters and
// the stored positions work against their real size.
void frmMain::layOutHiddenPane(QWidget *pane)
{
    // A visible pane gets its resize event from Qt, so a second one would only repeat the layout.
    if (pane->isVisible())
        return;
    // Old and new size are both the current one, as only the arrival of the event matters.
    // sendEvent delivers it at once, so the layout is done when this method returns.
    QResizeEvent event(pane->size(), pane->size());
    QCoreApplication::sendEvent(pane, &event);
}

// Lays the panel out from the outside in: the tab strip, the splitter bar beside it, then every
// pane in the strip's client area. The document tabs follow last because they start where the
// panel ends.
void frmMain::picServise_Resize()
{
    // Until the program has loaded, passing sizes of the start-up layout must not overwrite the
    // stored width.
    if (ProgramLoaded())
        programSettings().servise_width = Ctl::Width(picServise);
    // The panes lie 20 twips short of the strip's client area; the file pane
    // is the one that needs the most room.
    sstServise->SetLeastClientHeight(filePaneLeastHeight() + 20);
    // In a panel too small for this the strip, the bar and the panes keep their places, since the
    // subtractions below could give sizes of zero or less.
    if (Ctl::Width(picServise) - Ctl::Left(sstServise) > 120 && Ctl::Height(picServise) - Ctl::Top(sstServise) > 120) {
        // The strip leaves room for the bar at the right and 120 twips at the bottom. A panel of
        // 2775 with a bar of 75 gives a strip of 2700, and the bar then stands at 2700.
        Ctl::Move(sstServise, Ctl::Left(sstServise), Ctl::Top(sstServise),
             Ctl::Width(picServise) - Ctl::Left(sstServise) - Ctl::Width(picSplServise),
             Ctl::Height(picServise) - Ctl::Top(sstServise) - 120);
        Ctl::Move(picSplServise, Ctl::Left(sstServise) + Ctl::Width(sstServise), 0, Ctl::Width(picSplServise),
             Ctl::Height(picServise));
        // Taken after the strip has moved, because its client area depends on the new size and on
        // how its tabs wrap into rows.
        const int L = whole(sstServise->ClientLeft());
        const int T = whole(sstServise->ClientTop());
        const int W = whole(sstServise->ClientWidth()) - 10;
        const int H = whole(sstServise->ClientHeight()) - 20;
        if (H >= 1 && W >= 1) {
            // All panes share one rectangle, so changing tabs only has to show one and hide
            // another.
            for (QWidget *p : servicePanes()) {
                Ctl::Move(p, L, T, W, H);
                layOutHiddenPane(p);
            }
        }
    }
    picFiles_Resize();
}

// The height the file pane needs to give the folder tree and the file list
// each the least height its splitter allows, 700, under the drive combo, with
// the filter combo and the code-page combos shown below them.
int frmMain::filePaneLeastHeight() const
{
    const ProgramSettings &s = programSettings();
    // With combos of 315 and trvDir at 345 this is 345 + 700 + 75 + 700 + 20 + 315 + 20 = 2175.
    // Each code-page combo switched on adds 335, so both make 2845.
    int height = Ctl::Top(trvDir) + 700 + Ctl::Height(picSplFiles) + 700 + 20 + Ctl::Height(cmbFilter) + 20;
    if (s.main_code1)
        height += Ctl::Height(cmbCode) + 20;
    if (s.main_code2)
        height += Ctl::Height(cmbCode2) + 20;
    return height;
}

// Works up from the bottom: H starts as the pane's height and drops to the top of each code-page
// combo shown. The folder tree keeps its height and the file list takes what is left; the tree
// gives way only when the list would fall short. The stored splitter position is not written here.
void frmMain::picServiseFile_Resize()
{
    const ProgramSettings &s = programSettings();
    const int W = Ctl::Width(picServiseFile);
    int H = Ctl::Height(picServiseFile);
    if (!s.main_code2) {
        cmbCode2->hide();
    } else {
        // In a pane of 6000 with combos of 315, cmbCode2 goes to 5665 and cmbCode to 5330, which
        // becomes the new H.
        Ctl::Move(cmbCode2, 0, H - Ctl::Height(cmbCode2) - 20, W);
        cmbCode2->show();
        H = Ctl::Top(cmbCode2);
    }
    if (!s.main_code1) {
        cmbCode->hide();
    } else {
        Ctl::Move(cmbCode, 0, H - Ctl::Height(cmbCode) - 20, W);
        cmbCode->show();
        H = Ctl::Top(cmbCode);
    }
    Ctl::SetWidth(cmbDrive, W - Ctl::Left(cmbDrive));
    Ctl::SetWidth(trvDir, W);
    Ctl::Move(picSplFiles, Ctl::Left(picSplFiles), Ctl::Top(trvDir) + Ctl::Height(trvDir), W);
    // The 40 is a gap of 20 above the filter combo and 20 below it. With H 5330 and the bar at
    // 2845, the list starts at 2920 and gets 5330 - 2845 - 75 - 315 - 40 = 2055.
    if (H - Ctl::Top(picSplFiles) - Ctl::Height(picSplFiles) - Ctl::Height(cmbFilter) > 40) {
        Ctl::Move(lstDirFiles, Ctl::Left(lstDirFiles), Ctl::Top(picSplFiles) + Ctl::Height(picSplFiles), W,
             H - Ctl::Top(picSplFiles) - Ctl::Height(picSplFiles) - Ctl::Height(cmbFilter) - 40);
    }
    // The list is short while the tree has height to spare. With H 3500 and trvDir at 345, avail
    // is 2820, so the tree shrinks to 2820 - 75 - 700 = 2045 and the list ends at 3165, exactly 20
    // above the filter combo's place.
    if (Ctl::Height(lstDirFiles) < 700 && Ctl::Height(trvDir) > 700) {
        const int avail = whole(H - Ctl::Top(trvDir) - Ctl::Height(cmbFilter) - 20);
        Ctl::SetHeight(trvDir, avail - Ctl::Height(picSplFiles) - 700);
        Ctl::SetTop(picSplFiles, Ctl::Top(trvDir) + Ctl::Height(trvDir));
        Ctl::SetTop(lstDirFiles, Ctl::Top(picSplFiles) + Ctl::Height(picSplFiles));
        Ctl::SetHeight(lstDirFiles, 700);
    }
    // Catches a list that still reaches too low, for instance one that kept an older, larger
    // height because the room test above failed.
    if (Ctl::Top(lstDirFiles) + Ctl::Height(lstDirFiles) > H - Ctl::Height(cmbFilter) - 20) {
        const int avail = whole(H - Ctl::Top(trvDir) - Ctl::Height(cmbFilter) - 20);
        // The tree is changed only if something above zero remains for it; otherwise it keeps its
        // height.
        if (Ctl::Height(picSplFiles) + 700 < avail)
            Ctl::SetHeight(trvDir, avail - Ctl::Height(picSplFiles) - 700);
        Ctl::SetTop(picSplFiles, Ctl::Top(trvDir) + Ctl::Height(trvDir));
        Ctl::SetTop(lstDirFiles, Ctl::Top(picSplFiles) + Ctl::Height(picSplFiles));
        Ctl::SetHeight(lstDirFiles, 700);
    }
    // Placed last, since it hangs 20 below the final bottom edge of the list.
    Ctl::Move(cmbFilter, Ctl::Left(cmbFilter), Ctl::Top(lstDirFiles) + Ctl::Height(lstDirFiles) + 20, W);
}

// Follows the file pane's scheme with one tree, one text box and a least height of 450. The tree
// keeps its height as long as the text box below can have that much.
void frmMain::picServiseScript_Resize()
{
    const int W = Ctl::Width(picServiseScript);
    const int H = Ctl::Height(picServiseScript);
    Ctl::Move(lblServiseScriptCaption, 0, 40, Ctl::ScaleWidth(picServiseScript));
    Ctl::SetTop(trvScript, Ctl::Top(lblServiseScriptCaption) + Ctl::Height(lblServiseScriptCaption) + 40);
    Ctl::SetWidth(trvScript, W);
    Ctl::Move(picSplScript, Ctl::Left(picSplScript), Ctl::Top(trvScript) + Ctl::Height(trvScript), W);
    if (H - Ctl::Top(picSplScript) - Ctl::Height(picSplScript) > 40) {
        Ctl::Move(txtServiseScript, 0, Ctl::Top(picSplScript) + Ctl::Height(picSplScript), W,
             H - Ctl::Top(picSplScript) - Ctl::Height(picSplScript) - 40);
    }
    // With H 3800, the tree at 400 and 3000 high, the text box gets only 285. The tree is cut to
    // 3380 - 75 - 450 = 2855, and the text box then runs from 3330 to 3780.
    if (Ctl::Height(txtServiseScript) < 450 && Ctl::Height(trvScript) > 450) {
        const int avail = H - Ctl::Top(trvScript) - 20;
        Ctl::SetHeight(trvScript, avail - Ctl::Height(picSplScript) - 450);
        Ctl::SetTop(picSplScript, Ctl::Top(trvScript) + Ctl::Height(trvScript));
        Ctl::Move(txtServiseScript, 0, Ctl::Top(picSplScript) + Ctl::Height(picSplScript),
             Ctl::ScaleWidth(picServiseScript), 450);
    }
    // Needed apart from the check above: with H 3500 only 25 twips remain under the bar, so the
    // text box keeps its old height, perhaps 1500, and passes the first test. Here the tree drops
    // to 2555 and the box ends at 3480.
    if (Ctl::Top(txtServiseScript) + Ctl::Height(txtServiseScript) > H - 20) {
        const int avail = H - Ctl::Top(trvScript) - 20;
        if (Ctl::Height(picSplScript) + 450 < avail)
            Ctl::SetHeight(trvScript, avail - Ctl::Height(picSplScript) - 450);
        Ctl::SetTop(picSplScript, Ctl::Top(trvScript) + Ctl::Height(trvScript));
        Ctl::Move(txtServiseScript, 0, Ctl::Top(picSplScript) + Ctl::Height(picSplScript),
             Ctl::ScaleWidth(picServiseScript), 450);
    }
}

namespace {

// Serves the project and phrase panes: the caption 40 from the top, the tree 40 below it and
// ending 20 above the bottom. A caption ending at 360 in a pane of 5000 gives a tree at 400, 4580
// high. A null tree, or one without room, is left alone.
void layoutTreePane(QWidget *pane, QLabel *caption, QWidget *tree)
{
    Ctl::Move(caption, 0, 40, Ctl::ScaleWidth(pane));
    const int c = Ctl::Top(caption) + Ctl::Height(caption);
    if (tree && c + 60 < Ctl::ScaleHeight(pane))
        Ctl::Move(tree, 0, c + 40, Ctl::ScaleWidth(pane), Ctl::ScaleHeight(pane) - (c + 60));
}

} // namespace

// A pane not built yet has nothing to lay out: it is laid out when it is.
void frmMain::picServiseProject_Resize()
{
    if (picServiseProject->IsBuilt())
        layoutTreePane(picServiseProject, m_lblServiseProjectCaption, m_trvProject);
}

void frmMain::picServisePhrase_Resize()
{
    if (picServisePhrase->IsBuilt())
        layoutTreePane(picServisePhrase, m_lblServisePhraseCaption, m_trvPhrase);
}

void frmMain::picServiseColor_Resize()
{
    // The members read below are set by buildColorPane, so nothing may use them before that.
    if (!picServiseColor->IsBuilt())
        return;
    QLabel *caption = m_lblServiseColorCaption;
    TreeView *tree = m_trvColor;
    QWidget *swatch = m_picServiseColorSelect;
    QLabel *value = m_lblServiseColor;
    Ctl::Move(caption, 0, 40, Ctl::ScaleWidth(picServiseColor));
    const int c = Ctl::Top(caption) + Ctl::Height(caption);
    // The 100 covers the three gaps of 40, 40 and 20. In a pane of 5000 with the caption ending at
    // 360 and a value line of 240, the tree gets 3600, the swatch runs from 4040 to 4740, and the
    // value line ends at 5000.
    if (Ctl::ScaleHeight(picServiseColor) - 700 - Ctl::Height(value) - c > 100) {
        Ctl::Move(tree, 0, c + 40, Ctl::ScaleWidth(picServiseColor),
             Ctl::ScaleHeight(picServiseColor) - 700 - Ctl::Height(value) - c - 100);
    }
    // Placed from the tree's real bottom edge, so the swatch follows it even when the tree was not
    // resized.
    Ctl::Move(swatch, 0, Ctl::Top(tree) + Ctl::Height(tree) + 40, Ctl::ScaleWidth(picServiseColor), 700);
    Ctl::Move(value, 0, Ctl::Top(swatch) + Ctl::Height(swatch) + 20, Ctl::ScaleWidth(picServiseColor));
}

// ---- Splitters -----------------------------------------------------------------

void frmMain::picSplServise_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    // The panel has to leave 2250 twips of the window free; a narrower window would make the limit
    // negative.
    if (Width() < 2250)
        return;
    const int lim = whole(Width() - 2250);
    if (Button != 1)
        return;
    // X counts from the bar's left edge, so the sum is the pointer's place in the panel: a bar at
    // 2700 and X of 300 ask for a width of 3000.
    int w = whole(Ctl::Left(picSplServise) + X);
    if (w > lim)
        w = lim;
    // Tested after the upper limit, so it wins when the two conflict: a window of 3000 has a limit
    // of 750, yet the panel gets 1500.
    if (w < 1500)
        w = 1500;
    // The new width is stored by picServise_Resize, not here.
    Ctl::SetWidth(picServise, w);
    Ctl::SetLeft(picSplServise, w - Ctl::Width(picSplServise));
}

// Takes a drag of the bar and also the stored position handed over at the start. A position
// outside the limits is refused, not moved to the nearest limit, so the bar stays where it was.
void frmMain::picSplFiles_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    if (Button != 1)
        return;
    const int t = whole(Ctl::Top(picSplFiles) + Y);
    // Records the position asked for, even if the limits below refuse it.
    split_files_top = t;
    // Before the program has loaded, cmbFilter has no final place to measure from, so the limit
    // comes from the window's height instead.
    int lim = whole(Ctl::Top(cmbFilter) - Ctl::Top(trvDir) - Ctl::Height(picSplFiles) - 700);
    if (!ProgramLoaded())
        lim = whole(ScaleHeight() - 1050);
    // With trvDir at 345, a drive combo of 315 and cmbFilter at 4995, t may run from 1045 to 315 +
    // 3875 = 4190. At that lowest place the list still has 710.
    if (!(Ctl::Top(trvDir) + 700 <= t && t <= Ctl::Height(cmbDrive) + lim))
        return;
    // Written only for an accepted position, so a refused drag leaves the stored one unchanged.
    programSettings().servise_file = t;
    Ctl::SetTop(picSplFiles, t);
    Ctl::SetHeight(trvDir, t - Ctl::Top(trvDir));
    Ctl::Move(lstDirFiles, Ctl::Left(lstDirFiles), t + Ctl::Height(picSplFiles), Ctl::Width(lstDirFiles),
         Ctl::Top(cmbFilter) - t - Ctl::Height(picSplFiles) - 20);
}

// The script pane's counterpart of picSplFiles_MouseMove, refusing positions in the same way, but
// with a least height of 450 and the limit taken from the pane's own height.
void frmMain::picSplScript_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    if (Button != 1)
        return;
    const int t = whole(Ctl::Top(picSplScript) + Y);
    split_script_top = t;
    int lim = whole(Ctl::ScaleHeight(picServiseScript) - Ctl::Top(trvScript) - Ctl::Height(picSplScript) - 450);
    if (!ProgramLoaded())
        lim = whole(ScaleHeight() - 675);
    // In a pane of 5000 with the tree at 400 and a caption of 320, t may run from 850 to 320 +
    // 4075 = 4395, which leaves the text box 510.
    if (!(Ctl::Top(trvScript) + 450 <= t && t <= Ctl::Height(lblServiseScriptCaption) + lim))
        return;
    programSettings().servise_script = t;
    Ctl::SetTop(picSplScript, t);
    Ctl::SetHeight(trvScript, t - Ctl::Top(trvScript));
    Ctl::Move(txtServiseScript, Ctl::Left(txtServiseScript), t + Ctl::Height(picSplScript),
         Ctl::Width(txtServiseScript), Ctl::ScaleHeight(picServiseScript) - t - Ctl::Height(picSplScript) - 20);
}

// Ends a drag by giving the keyboard back to the active document; document_active is 0 when there
// is none, and the window itself takes the focus.
void frmMain::picSplServise_MouseUp(int, int, double, double)
{
    if (document_active != 0)
        RefocusDocument(document_active);
    else
        setFocus();
}

void frmMain::picSplFiles_MouseUp(int, int, double, double)
{
    if (document_active != 0)
        RefocusDocument(document_active);
    else
        setFocus();
}

void frmMain::picSplScript_MouseUp(int, int, double, double)
{
    if (document_active != 0)
        RefocusDocument(document_active);
    else
        setFocus();
}
