/*
 * Fills three templates from the tester table, saves the result as a temporary HTML page and shows
 * it in a modal dialog. The constructor does this work before the window appears: it restores the
 * geometry, loads the table and templates, then writes and loads the page. BuildPage fills one
 * group template per group, with BuildPeople supplying the markup inside it. The Close button and
 * Esc, pressed on the page or outside it, meet in cmmClose_Click; the close event then stores the
 * geometry and empties the table.
 */
#include "settings/frmTester.h"

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/StopResize.h"
#include "core/TesterTable.h"
#include "core/TextFiles.h"
#include "core/UnloadForm.h"
#include "controls/ControlGeometry.h"
#include "platform/FocusedButton.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"
#include "settings/frmAdvice.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

using namespace Ctl;

namespace {

// In twips; at 15 twips to a pixel the button is 89 by 25 pixels.
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

const QLatin1String kSecureScheme("https://");

// Double quotes are escaped along with angle brackets and ampersands, so the result fits both
// element text and the double-quoted attributes below.
QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A mail link showing the bare address.
QString MailLink(const QString &email)
{
    const QString address = Escaped(email);
    return QLatin1String("<A Href=\"mailto:") + address + QLatin1String("\">") + address
           + QLatin1String("</A>");
}

// A link that opens in a new window, showing the address without its scheme.
// An address without a scheme is a plain web address; only a secure one keeps
// its own, so no other scheme can reach the link.
QString WebLink(const QString &web)
{
    const bool secure = web.startsWith(kSecureScheme, Qt::CaseInsensitive);
    const QString target = secure ? web : QLatin1String("http://") + web;
    const QString shown = secure ? web.mid(kSecureScheme.size()) : web;
    return QLatin1String("<A Href=\"") + Escaped(target) + QLatin1String("\" Target=\"_blank\">")
           + Escaped(shown) + QLatin1String("</A>");
}

} // namespace

frmTester::frmTester(QWidget *owner)
    : QDialog(owner)
    , picBox(new QWidget(this))
    , wbbTester(new HtmlViewer(this))
    , cmmClose(new QPushButton(QStringLiteral("Закрыть"), this))
{
    setWindowTitle(QStringLiteral("Тестеры-сподвижники"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FocusedButton::TakesEnter(cmmClose);
    Move(cmmClose, 0, 0, kButtonWidth, kButtonHeight);
    wbbTester->setEncoding(QStringLiteral("windows-1251"));

    // picBox is a plain QWidget, so its resizes reach picBox_Resize only through this filter.
    picBox->installEventFilter(this);
    connect(cmmClose, &QPushButton::clicked, this, &frmTester::cmmClose_Click);
    connect(wbbTester, &HtmlViewer::keyPressed, this, [this](int keyCode, int shift) {
        DocumentKeyDown(keyCode, shift & VirtualKeys::ShiftBit, shift & VirtualKeys::CtrlBit,
                        shift & VirtualKeys::AltBit);
    });

    // Comes last because it lays out and fills the controls created above.
    Form_Load();
}

// Covers a window destroyed without a close event; after a close, m_unloaded makes this do
// nothing.
frmTester::~frmTester()
{
    Form_Unload();
}

void frmTester::ShowTester(QWidget *owner)
{
    // The owner may be destroyed while exec() runs and take this child with it. QPointer then
    // turns null, and the delete does nothing.
    QPointer<frmTester> window = new frmTester(owner);
    window->exec();
    delete window;
}

void frmTester::Form_Load()
{
    mdlStopResize::StopResize(this, PageWindow::MinWidth, PageWindow::MinHeight, 0, 0);
    const ProgramSettings &s = programSettings();
    MoveOuter(this, s.tester_left, s.tester_top, s.tester_width, s.tester_height);
    // Must precede the first layout, since picBox_Resize places both controls in picBox's own
    // coordinates.
    ReparentControls();
    Form_Resize();

    const ProgramPaths &paths = programPaths();
    // BuildPage reads the table and the three templates, so all four loads come before it.
    mdlLoad::LoadTesters(paths.file_testers);
    m_pageTemplate = mdlLibrary::FileOpenText(paths.file_testers_full);
    m_groupTemplate = mdlLibrary::FileOpenText(paths.file_testers_group);
    m_manTemplate = mdlLibrary::FileOpenText(paths.file_testers_man);
    // If the page cannot be saved, nothing is loaded and the window still opens.
    if (mdlLibrary::FileSaveText(paths.tmp_testers_page, BuildPage()))
        wbbTester->loadFile(paths.tmp_testers_page, paths.folder_superstructures);
}

void frmTester::ReparentControls()
{
    PageWindow::Reparent(picBox, {cmmClose, wbbTester});
}

void frmTester::Form_Activate()
{
    wbbTester->setFocus();
}

QString frmTester::BuildPage() const
{
    const QVector<TesterGroup> &groups = programTables().TesterGroups;
    QString list;
    // Entries count from 1 and slot 0 is skipped: a size of 3 gives groups 1 and 2, a size of 0 or
    // 1 gives an empty list.
    for (int g = 1; g < groups.size(); ++g) {
        // The title is plain text and gets escaped; BuildPeople returns finished markup, which
        // escaping would turn into visible tags.
        list += PageWindow::FillPlaceholders(
            m_groupTemplate, {{QStringLiteral("[group]"), Escaped(groups.at(g).group_title)},
                              {QStringLiteral("[man]"), BuildPeople(g)}});
    }
    return PageWindow::FillPlaceholders(m_pageTemplate, {{QStringLiteral("[info]"), list}});
}

QString frmTester::BuildPeople(int g) const
{
    const QVector<TesterGroup> &groups = programTables().TesterGroups;
    if (g < 1 || g >= groups.size())
        return {};
    const QVector<TesterEntry> &people = groups.at(g).people;
    QString text;
    for (int i = 1; i < people.size(); ++i) {
        const TesterEntry &person = people.at(i);
        text += PageWindow::FillPlaceholders(m_manTemplate,
                                             {{QStringLiteral("[name]"), Escaped(person.person_name)},
                                              {QStringLiteral("[email]"), MailLink(person.email)},
                                              {QStringLiteral("[url]"), WebLink(person.web)}});
    }
    return text;
}

void frmTester::Form_Resize()
{
    PageWindow::PlacePanel(this, picBox);
}

void frmTester::picBox_Resize()
{
    const int boxWidth = ScaleWidth(picBox);
    const int boxHeight = ScaleHeight(picBox);
    if (boxWidth < Width(cmmClose) || boxHeight < Height(cmmClose))
        return;
    // In a box of 6000 by 4500 the button goes to 4665, 4125 and the page gets a height of 4045,
    // leaving a gap of 80 twips.
    Move(cmmClose, boxWidth - Width(cmmClose), boxHeight - Height(cmmClose));
    // With less than 80 twips above the button the page's height would be negative, so it keeps
    // its former place.
    if (Top(cmmClose) < 80)
        return;
    Move(wbbTester, 0, 0, boxWidth, Top(cmmClose) - 80);
}

void frmTester::SaveDialogState()
{
    ProgramSettings &s = programSettings();
    StoreOuter(this, s.tester_left, s.tester_top, s.tester_width, s.tester_height);
    // The page was built when the window opened, so the table is no longer needed.
    ResetTable(programTables().TesterGroups);
}

void frmTester::cmmClose_Click()
{
    mdlLibrary::UnloadWindow(this);
}

// The base version is not called: it ends the dialog without a close event, and the geometry would
// go unstored.
void frmTester::reject()
{
    cmmClose_Click();
}

void frmTester::DocumentKeyDown(int KeyCode, bool /*Shift*/, bool /*Ctrl*/, bool /*Alt*/)
{
    if (KeyCode == VirtualKeys::Escape)
        cmmClose_Click();
}

void frmTester::Form_QueryUnload()
{
    SaveDialogState();
}

void frmTester::Form_Unload()
{
    // Both closeEvent and the destructor come here; the flag lets StopResizeOff run once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    mdlStopResize::StopResizeOff(this);
}

void frmTester::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown again, for instance after being minimised; the focus moves to the page
    // only the first time.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Every way of closing stores the geometry here; QDialog's own handler would
// route the close through reject() a second time.
void frmTester::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void frmTester::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmTester::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picBox && event->type() == QEvent::Resize)
        picBox_Resize();
    return QDialog::eventFilter(watched, event);
}
