/*
 * Runs the tips window: it loads the tips and a page template, fills the template with one tip,
 * writes the result to a temporary page and shows that page in the viewer. The tip number,
 * geometry and check box state live in the shared program settings, so they outlast each window
 * instance. Loading ends by stepping to the next tip, while closing stores the settings and
 * empties the tips table. Window resizing sizes only the panel, and the panel's own resize event
 * then lays out the controls. The page helpers at the top keep no state of their own.
 */
#include "settings/frmAdvice.h"

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/SimpleTables.h"
#include "core/StopResize.h"
#include "core/TextFiles.h"
#include "core/UnloadForm.h"
#include "controls/ControlGeometry.h"
#include "platform/FocusedButton.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

using namespace Ctl;

namespace {

// Design sizes of the controls, in twips; the layout keeps them.
constexpr int kPictureWidth = 1200;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

const QString kTitlePlaceholder = QStringLiteral("[advice_title]");
const QString kTextPlaceholder = QStringLiteral("[advice_text]");

// The window's picture: a lit bulb.
QPixmap BulbPicture()
{
    // All measures below are fractions of this size. For 80 pixels the centre is (40, 32) and the
    // radius 20.8, so a ray runs from 23.8 to 28.8 pixels off the centre and its tip stays 3.2
    // pixels below the top edge.
    const int size = ToPixels(kPictureWidth);
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size * 0.4);
    const double radius = size * 0.26;
    painter.setPen(QPen(QColor(0xE0, 0xA0, 0x00), 2));
    for (int ray = 0; ray < 8; ++ray) {
        // Each turn starts from the untouched coordinate system; without save and restore the
        // shifts and rotations would add up from ray to ray.
        painter.save();
        painter.translate(centre);
        painter.rotate(ray * 45.0);
        painter.drawLine(QPointF(0, -radius - 3), QPointF(0, -radius - size * 0.1));
        painter.restore();
    }
    painter.setPen(QPen(QColor(0x99, 0x77, 0x00), 2));
    painter.setBrush(QColor(0xFF, 0xE0, 0x60));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(0x88, 0x88, 0x88));
    // Drawn last, because the cap starts at 0.95 of the radius below the centre and so overlaps
    // the bottom of the disc.
    painter.drawRoundedRect(QRectF(centre.x() - radius * 0.5, centre.y() + radius * 0.95,
                                   radius, radius * 0.6),
                            2, 2);
    return picture;
}

} // namespace

// ---- Page-viewer window frame ----------------------------------------------------

namespace PageWindow {

// Copies the text piece by piece, each time taking the nearest placeholder at or after `from`.
// With "[a]-[b]", a = "[b]" and b = "x", the result is "[b]-x".
QString FillPlaceholders(const QString &text, const QVector<std::pair<QString, QString>> &values)
{
    // The next place of each placeholder from where the scan stands.
    QVector<qsizetype> next;
    // An empty name would match everywhere without moving the scan forward, so it gets -1, which
    // also marks a name that is not found.
    for (const auto &[name, value] : values)
        next.append(name.isEmpty() ? -1 : text.indexOf(name));
    QString result;
    qsizetype from = 0;
    for (;;) {
        qsizetype first = -1;
        for (qsizetype k = 0; k < next.size(); ++k) {
            // Only a position the scan has passed is searched again. A name at -1 stays there, as
            // it cannot turn up later in the same text.
            if (next[k] >= 0 && next[k] < from)
                next[k] = text.indexOf(values[k].first, from);
            // The strict comparison lets the earlier entry of `values` win when two names start at
            // the same place.
            if (next[k] >= 0 && (first < 0 || next[k] < next[first]))
                first = k;
        }
        if (first < 0)
            break;
        result += QStringView(text).mid(from, next[first] - from);
        result += values[first].second;
        from = next[first] + values[first].first.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

void Reparent(QWidget *panel, std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls) {
        // setParent hides a widget and moves it to the new parent's origin, so the place is saved
        // first and the control is shown again afterwards.
        const QRect place = control->geometry();
        control->setParent(panel);
        control->setGeometry(place);
        control->show();
    }
}

void PlacePanel(QWidget *window, QWidget *panel)
{
    const int width = ScaleWidth(window);
    const int height = ScaleHeight(window);
    // In a smaller window the panel keeps its last place; at the limit of 600 it is still 480
    // twips wide and high.
    if (width < 600 || height < 600)
        return;
    Move(panel, 60, 60, width - 120, height - 120);
}

} // namespace PageWindow

// ---- frmAdvice ---------------------------------------------------------------------

frmAdvice::frmAdvice(QWidget *owner)
    : QDialog(owner)
    , picBox(new QWidget(this))
    , imgPicture(new QLabel(this))
    , wbbAdvice(new HtmlViewer(this))
    , chcOpenStart(new QCheckBox(QStringLiteral("Открывать окно при запуске программы"), this))
    , cmmPreview(new QPushButton(QStringLiteral("Предыдущий"), this))
    , cmmNext(new QPushButton(QStringLiteral("Следующий"), this))
    , cmmClose(new QPushButton(QStringLiteral("Закрыть"), this))
{
    setWindowTitle(QStringLiteral("Полезные советы"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    imgPicture->setPixmap(BulbPicture());
    imgPicture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetWidth(imgPicture, kPictureWidth);
    for (QPushButton *button : {cmmPreview, cmmNext, cmmClose}) {
        FocusedButton::TakesEnter(button);
        Move(button, 0, 0, kButtonWidth, kButtonHeight);
    }
    chcOpenStart->resize(chcOpenStart->sizeHint());
    wbbAdvice->setEncoding(QStringLiteral("windows-1251"));

    // The panel is a plain QWidget, so its resize is caught by this filter, which calls
    // picBox_Resize.
    picBox->installEventFilter(this);
    connect(cmmNext, &QPushButton::clicked, this, &frmAdvice::cmmNext_Click);
    connect(cmmPreview, &QPushButton::clicked, this, &frmAdvice::cmmPreview_Click);
    connect(cmmClose, &QPushButton::clicked, this, &frmAdvice::cmmClose_Click);
    connect(wbbAdvice, &HtmlViewer::keyPressed, this, [this](int keyCode, int shift) {
        DocumentKeyDown(keyCode, shift & VirtualKeys::ShiftBit, shift & VirtualKeys::CtrlBit,
                        shift & VirtualKeys::AltBit);
    });

    // Comes last, since it already shows a tip and needs the controls and the viewer's encoding in
    // place.
    Form_Load();
}

frmAdvice::~frmAdvice()
{
    // Covers a window destroyed without a close event; after a normal close this call does
    // nothing.
    Form_Unload();
}

void frmAdvice::ShowAdvice(QWidget *owner)
{
    // The pointer turns null if the window, or an owner deleting it, goes away during exec, and
    // the delete below then does nothing.
    QPointer<frmAdvice> window = new frmAdvice(owner);
    window->exec();
    delete window;
}

void frmAdvice::Form_Load()
{
    mdlStopResize::StopResize(this, PageWindow::MinWidth, PageWindow::MinHeight, 0, 0);
    const ProgramSettings &s = programSettings();
    MoveOuter(this, s.advice_left, s.advice_top, s.advice_width, s.advice_height);
    InitControls();
    Form_Resize();

    const ProgramPaths &paths = programPaths();
    // If the tips file cannot be opened, the count stays 0 and the template empty, yet the window
    // still opens.
    m_count = 0;
    if (mdlLibrary::FileCanOpen(paths.file_advices)) {
        m_template = mdlLibrary::FileOpenText(paths.file_advices_page);
        mdlLoad::LoadAdvices(paths.file_advices);
        // Index 0 is not counted as a tip: a table of 4 entries gives tips 1 to 3.
        m_count = int(programTables().Advices.size()) - 1;
    }
    // Steps on from the stored number, so an opening after tip 3 of 5 shows tip 4.
    cmmNext_Click();
}

void frmAdvice::InitControls()
{
    PageWindow::Reparent(picBox, {imgPicture, wbbAdvice, chcOpenStart, cmmPreview, cmmNext, cmmClose});
    chcOpenStart->setChecked(programSettings().dialog_advice);
}

void frmAdvice::Form_Activate()
{
    cmmNext->setFocus();
}

void frmAdvice::Form_Resize()
{
    PageWindow::PlacePanel(this, picBox);
}

// Places the controls from the bottom right corner leftwards and then upwards, each from the one
// placed before it, so the order matters. When space runs out it returns, and the remaining
// controls keep their old places.
void frmAdvice::picBox_Resize()
{
    const int innerWidth = ScaleWidth(this);
    const int innerHeight = ScaleHeight(this);
    // The 180 is the panel's two margins of 60 plus a gap of 60 above the button row.
    const int pictureHeight = innerHeight - Height(cmmClose) - 180;
    if (pictureHeight <= 0)
        return;
    Move(imgPicture, 0, 0, Width(imgPicture), pictureHeight);

    const int boxWidth = ScaleWidth(picBox);
    const int boxHeight = ScaleHeight(picBox);
    if (boxHeight <= Height(cmmClose))
        return;
    Move(cmmClose, boxWidth - Width(cmmClose), boxHeight - Height(cmmClose));
    if (Left(cmmClose) - Width(cmmNext) <= 120)
        return;
    Move(cmmNext, Left(cmmClose) - Width(cmmNext) - 120, Top(cmmClose));
    if (Left(cmmNext) - Width(cmmPreview) <= 120)
        return;
    Move(cmmPreview, Left(cmmNext) - Width(cmmPreview) - 120, Top(cmmNext));

    const int pictureRight = Left(imgPicture) + Width(imgPicture);
    if (Top(cmmClose) - Height(chcOpenStart) <= 60 || innerWidth - pictureRight <= 240)
        return;
    // Measured from the window's width, yet ending at the panel's right edge: with 6000 twips
    // inside and the picture ending at 1200, the box runs from 1320 to 5880, which is 6000 less
    // both margins.
    Move(chcOpenStart, pictureRight + 120, Top(cmmClose) - Height(chcOpenStart) - 60,
         innerWidth - pictureRight - 240, Height(chcOpenStart));
    if (Left(chcOpenStart) <= 60 || Top(chcOpenStart) <= 0)
        return;
    // Starts 60 twips left of the check box and is 60 wider, so both end at the same right edge.
    Move(wbbAdvice, Left(chcOpenStart) - 60, 0, Width(chcOpenStart) + 60, Top(chcOpenStart));
}

void frmAdvice::cmmNext_Click()
{
    const int now = programSettings().advice_now;
    // With 5 tips, a stored 5 or a leftover 8 both wrap to 1.
    ShowTip(now >= m_count ? 1 : now + 1);
}

void frmAdvice::cmmPreview_Click()
{
    const int now = programSettings().advice_now;
    if (now < 2) {
        ShowTip(m_count);
        return;
    }
    // A number left from a longer tips file goes back to the last tip;
    // without tips the number just steps back.
    ShowTip(m_count > 0 ? qMin(now - 1, m_count) : now - 1);
}

// Without tips (or without a template) the page written is empty, and
// advice_now still moves.
void frmAdvice::ShowTip(int n)
{
    const QString &page = programPaths().tmp_advices_page;
    // When the page cannot be written, the viewer keeps the page it has and the next step starts
    // from the same number.
    if (!mdlLibrary::FileSaveText(page, GetAdviceHtml(n)))
        return;
    programSettings().advice_now = n;
    wbbAdvice->loadFile(page);
}

QString frmAdvice::GetAdviceHtml(int n) const
{
    const QVector<AdviceEntry> &advices = programTables().Advices;
    if (n < 0 || n >= advices.size())
        return m_template;
    const AdviceEntry &tip = advices.at(n);
    return PageWindow::FillPlaceholders(m_template,
                                        {{kTitlePlaceholder, tip.title}, {kTextPlaceholder, tip.text}});
}

void frmAdvice::SaveAdviceSetting()
{
    ProgramSettings &s = programSettings();
    s.dialog_advice = chcOpenStart->isChecked();
    // Stores the outer geometry, the same measure Form_Load restores with MoveOuter; mixing in
    // inner sizes would make the window drift or grow with each opening.
    StoreOuter(this, s.advice_left, s.advice_top, s.advice_width, s.advice_height);
    ResetTable(programTables().Advices);
}

void frmAdvice::cmmClose_Click()
{
    mdlLibrary::UnloadWindow(this);
}

void frmAdvice::reject()
{
    // QDialog's own reject would hide the window without a close event, and the settings would not
    // be stored.
    cmmClose_Click();
}

void frmAdvice::DocumentKeyDown(int KeyCode, bool /*Shift*/, bool /*Ctrl*/, bool /*Alt*/)
{
    switch (KeyCode) {
    case VirtualKeys::Escape:
        cmmClose_Click();
        break;
    case VirtualKeys::Left:
        cmmPreview_Click();
        break;
    case VirtualKeys::Right:
        cmmNext_Click();
        break;
    default:
        break;
    }
}

void frmAdvice::Form_QueryUnload()
{
    SaveAdviceSetting();
}

void frmAdvice::Form_Unload()
{
    if (m_unloaded)
        return;
    // Both closeEvent and the destructor come here; the flag lets StopResizeOff run once.
    m_unloaded = true;
    mdlStopResize::StopResizeOff(this);
}

void frmAdvice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the "Следующий" button on the first showing only; later show events leave it
    // where it is.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Every way of closing (the Close button, the close box, Esc) stores the
// settings here. QDialog's own handler is not run: it would route the close
// through reject() a second time.
void frmAdvice::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void frmAdvice::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmAdvice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picBox && event->type() == QEvent::Resize)
        picBox_Resize();
    // The resize is only observed, not consumed, so the panel still receives it.
    return QDialog::eventFilter(watched, event);
}
