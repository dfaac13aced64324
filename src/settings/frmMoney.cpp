/*
 * Shows a modal page window with a check box and a Close button. The constructor builds the
 * controls, and Form_Load moves them into picBox, reads the saved flag and loads a temporary copy
 * of the page. Resizing runs in two stages: the dialog resizes picBox through Form_Resize, and
 * picBox's own resize event, caught by the event filter, lays out the controls. The Close button,
 * Esc in the page and reject() meet in cmmClose_Click, and the close event stores the flag before
 * the window is unloaded.
 */
#include "settings/frmMoney.h"

#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/StopResize.h"
#include "core/TextFiles.h"
#include "core/UnloadForm.h"
#include "controls/ControlGeometry.h"
#include "platform/FocusedButton.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"
#include "settings/frmAdvice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

using namespace Ctl;

namespace {

constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

} // namespace

frmMoney::frmMoney(QWidget *owner)
    : QDialog(owner)
    , picBox(new QWidget(this))
    , wbbMoney(new HtmlViewer(this))
    , chcView(new QCheckBox(QStringLiteral("Больше никогда не показывать это окно"), this))
    , cmmClose(new QPushButton(QStringLiteral("Закрыть"), this))
{
    setWindowTitle(QStringLiteral("Автор ждет..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(ToPixels(DesignWidth), ToPixels(DesignHeight));
    FocusedButton::TakesEnter(cmmClose);
    // picBox_Resize reads the heights of the button and the check box back to place them, so both
    // need their size before the first layout.
    Move(cmmClose, 0, 0, kButtonWidth, kButtonHeight);
    chcView->resize(chcView->sizeHint());
    wbbMoney->setEncoding(QStringLiteral("windows-1251"));

    picBox->installEventFilter(this);
    connect(cmmClose, &QPushButton::clicked, this, &frmMoney::cmmClose_Click);
    connect(wbbMoney, &HtmlViewer::keyPressed, this, [this](int keyCode, int shift) {
        DocumentKeyDown(keyCode, shift & VirtualKeys::ShiftBit, shift & VirtualKeys::CtrlBit,
                        shift & VirtualKeys::AltBit);
    });

    Form_Load();
}

frmMoney::~frmMoney()
{
    Form_Unload();
}

void frmMoney::ShowMoney(QWidget *owner)
{
    // The QPointer turns null if the window is destroyed during exec(), for instance along with
    // its owner, and the delete then does nothing.
    QPointer<frmMoney> window = new frmMoney(owner);
    window->exec();
    delete window;
}

void frmMoney::Form_Load()
{
    mdlStopResize::StopResize(this, PageWindow::MinWidth, PageWindow::MinHeight, 0, 0);
    // The controls have to be inside picBox before it is placed, because picBox_Resize positions
    // them in picBox's own coordinates.
    PageWindow::Reparent(picBox, {cmmClose, wbbMoney, chcView});
    Form_Resize();
    chcView->setChecked(!programSettings().viewform);

    // A copy that cannot be written is not shown: an older page left in the
    // tmp folder would pass for this one.
    const ProgramPaths &paths = programPaths();
    if (mdlLibrary::FileSaveText(paths.tmp_waitauthor, mdlLibrary::FileOpenText(paths.file_waitauthor)))
        wbbMoney->loadFile(paths.tmp_waitauthor, paths.folder_superstructures);
    else
        wbbMoney->showEmptyPage();
}

void frmMoney::Form_Activate()
{
    wbbMoney->setFocus();
}

void frmMoney::Form_Resize()
{
    PageWindow::PlacePanel(this, picBox);
}

// Lays out from the bottom up. With a box 6000 twips high, a button of 375 and a check box of 255,
// the button starts at 5625, the check box at 5350 and the page gets 5270, before rounding to
// pixels. When the height runs out, the controls not yet placed keep their last geometry.
void frmMoney::picBox_Resize()
{
    const int boxWidth = ScaleWidth(picBox);
    const int boxHeight = ScaleHeight(picBox);
    if (boxWidth < Width(cmmClose) || boxHeight < Height(cmmClose))
        return;
    Move(cmmClose, boxWidth - Width(cmmClose), boxHeight - Height(cmmClose));
    const int checkTop = Top(cmmClose) - Height(chcView) - 20;
    if (Top(cmmClose) < 80 || checkTop < 0)
        return;
    Move(chcView, 0, checkTop, boxWidth, Height(chcView));
    if (Top(chcView) < 80)
        return;
    Move(wbbMoney, 0, 0, boxWidth, Top(chcView) - 80);
}

void frmMoney::SaveShowFlag()
{
    programSettings().viewform = !chcView->isChecked();
}

void frmMoney::cmmClose_Click()
{
    mdlLibrary::UnloadWindow(this);
}

void frmMoney::reject()
{
    cmmClose_Click();
}

void frmMoney::DocumentKeyDown(int KeyCode, bool /*Shift*/, bool /*Ctrl*/, bool /*Alt*/)
{
    if (KeyCode == VirtualKeys::Escape)
        cmmClose_Click();
}

void frmMoney::Form_QueryUnload()
{
    SaveShowFlag();
}

// Runs from closeEvent and again from the destructor; m_unloaded lets the second call pass without
// effect.
void frmMoney::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    mdlStopResize::StopResizeOff(this);
}

void frmMoney::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Every way of closing stores the check box here; QDialog's own handler would
// route the close through reject() a second time.
void frmMoney::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void frmMoney::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmMoney::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picBox && event->type() == QEvent::Resize)
        picBox_Resize();
    // The resize is observed and passed on, so picBox still handles it.
    return QDialog::eventFilter(watched, event);
}
