/*
 * Lets the user pick a source and a target code page, previews the conversion on a sample and then
 * converts the whole text held in the code exchange. Form_Load fills both combos and takes the
 * sample; each change of a combo updates m_codeOld or m_codeNew and redraws the sample through
 * ShowSample. cmmCode_Click writes the converted text, the new code page and the success flag back
 * to the exchange, then leaves by the same path as Cancel. The layout runs in two stages: the
 * dialog sizes picBox, and the resize of picBox places the controls inside it.
 */
#include "documents/frmCode.h"

#include "core/CombosAndFilters.h"
#include "core/ProgramSettings.h"
#include "core/StopResize.h"
#include "core/UnloadForm.h"
#include "documents/CodeDialogExchange.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/Recoding.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/FocusedButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <tuple>

using namespace Ctl;

namespace {

// Default sizes of the controls, in twips; the layout keeps them.
constexpr int kPictureWidth = 1200;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
constexpr int kLabelHeight = 255;

// The dialog's picture: a page of Cyrillic letters turning into another.
QPixmap CodePagePicture()
{
    const int size = ToPixels(kPictureWidth);
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF first(4, 4, size * 0.55, size * 0.55);
    const QRectF second(size * 0.4, size * 0.4, size * 0.55, size * 0.55);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(int(size * 0.3));
    painter.setFont(font);
    for (const auto &[page, text, colour] :
         {std::tuple{first, QStringLiteral("Аб"), QColor(0x33, 0x66, 0xCC)},
          std::tuple{second, QStringLiteral("Яю"), QColor(0xCC, 0x66, 0x33)}}) {
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(page, 4, 4);
        painter.drawText(page, Qt::AlignCenter, text);
    }
    return picture;
}

// The syntax language of the active document; 0 when there is none.
int ActiveSyntax()
{
    const frmMain *frame = mainWindow();
    const int n = frame ? frame->document_active : 0;
    return mdlFile::IsOpenDocument(n) ? documentTable().document_records.at(n).syntax : 0;
}

// Runs `job` with the hourglass as the mouse pointer.
template <typename Job>
void WithHourglass(Job job)
{
    // Qt keeps override cursors on a stack, so this call needs exactly one restore after the job.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    job();
    QApplication::restoreOverrideCursor();
}

} // namespace

frmCode::frmCode(QWidget *parent)
    : QDialog(parent)
    , picBox(new QWidget(this))
    , imgPicture(new QLabel(this))
    , lblCodeOld(new QLabel(QStringLiteral("Текущая кодировка:"), this))
    , lblCodeNew(new QLabel(QStringLiteral("Новая кодировка:"), this))
    , cmbCodeOld(new ComboBox(this))
    , cmbCodeNew(new ComboBox(this))
    , txtCode(new EditorControl(this))
    , cmmCode(new QPushButton(QStringLiteral("Перевести"), this))
    , cmmCancel(new QPushButton(QStringLiteral("Отменить"), this))
{
    setWindowTitle(QStringLiteral("Изменение кодировки"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    imgPicture->setPixmap(CodePagePicture());
    imgPicture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetWidth(imgPicture, kPictureWidth);
    for (QPushButton *button : {cmmCode, cmmCancel}) {
        FocusedButton::TakesEnter(button);
        Move(button, 0, 0, kButtonWidth, kButtonHeight);
    }
    cmmCode->setDefault(true);
    for (QLabel *label : {lblCodeOld, lblCodeNew})
        SetHeight(label, kLabelHeight);
    for (ComboBox *combo : {cmbCodeOld, cmbCodeNew})
        combo->resize(combo->width(), combo->sizeHint().height());
    // The sample only shows what the conversion would give.
    txtCode->setReadOnly(true);

    // picBox is a plain QWidget; the filter turns its resize events into calls of picBox_Resize,
    // where the inner controls get their places.
    picBox->installEventFilter(this);
    // Connected before Form_Load, because the selections made there set m_codeOld and m_codeNew
    // through these handlers.
    connect(cmbCodeOld, &ComboBox::Click, this, &frmCode::cmbCodeOld_Click);
    connect(cmbCodeNew, &ComboBox::Click, this, &frmCode::cmbCodeNew_Click);
    connect(cmmCode, &QPushButton::clicked, this, &frmCode::cmmCode_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmCode::cmmCancel_Click);

    Form_Load();
}

frmCode::~frmCode()
{
    Form_Unload();
}

QString frmCode::SampleText(const QString &text, int code_maxlen)
{
    // A limit of 0 or less means no limit. With 1000, a text of 1500 characters is cut to 1000 and
    // one of 800 stays whole.
    if (code_maxlen >= 1 && text.size() > code_maxlen)
        return text.left(code_maxlen);
    return text;
}

void frmCode::Form_Load()
{
    mdlStopResize::StopResize(this, 550, 350, 0, 0);
    const ProgramSettings &settings = programSettings();
    MoveOuter(this, settings.code_left, settings.code_top, settings.code_width, settings.code_height);
    InitControls();
    Form_Resize();

    mdlLoad::FillComboCodes(*cmbCodeOld, QString());
    mdlLoad::FillComboCodes(*cmbCodeNew, QString());
    // Both lists need entries and equal length, since one index is used for both; otherwise the
    // convert button is disabled.
    if (cmbCodeOld->ListCount() >= 1 && cmbCodeOld->ListCount() == cmbCodeNew->ListCount()) {
        // m_sample is still empty at this point, so these selections start no conversion.
        cmbCodeOld->setListIndex(0);
        cmbCodeNew->setListIndex(0);
    } else {
        cmmCode->setEnabled(false);
    }

    const CodeExchange &exchange = codeExchange();
    // Must be set before the last two selections below, as ShowSample reads m_sample.
    m_sample = SampleText(exchange.code_text, settings.code_maxlen);
    txtCode->setText(m_sample);
    mdlLanguage::SetLanguage(txtCode, ActiveSyntax(), QString(), false);

    // The first selection converts the sample to the page left selected
    // above; the second shows it as it is.
    cmbCodeOld->setListIndex(exchange.code_now - 1);
    // code_now counts from 1 and list items from 0: code page 3 selects item 2, and the handler
    // adds the 1 back.
    cmbCodeNew->setListIndex(exchange.code_now - 1);
}

void frmCode::InitControls()
{
    for (QWidget *control : {static_cast<QWidget *>(imgPicture), static_cast<QWidget *>(txtCode),
                             static_cast<QWidget *>(cmbCodeOld), static_cast<QWidget *>(cmbCodeNew),
                             static_cast<QWidget *>(lblCodeOld), static_cast<QWidget *>(lblCodeNew),
                             static_cast<QWidget *>(cmmCode), static_cast<QWidget *>(cmmCancel)}) {
        // setParent moves a widget to the corner of its new parent and hides it, so the geometry
        // is saved first and the widget is shown again afterwards.
        const QRect place = control->geometry();
        control->setParent(picBox);
        control->setGeometry(place);
        control->show();
    }
}

void frmCode::Form_Resize()
{
    const int width = ScaleWidth(this);
    const int height = ScaleHeight(this);
    // Below 600 twips either way the previous layout stays, which keeps the sizes computed for
    // picBox positive.
    if (width < 600 || height < 600)
        return;
    Move(picBox, 60, 60, width - 120, height - 120);
}

void frmCode::picBox_Resize()
{
    // Measured on the dialog, not on picBox, which is 120 twips smaller each way. The subtractions
    // of 120 and 180 below account for that.
    const int innerWidth = ScaleWidth(this);
    const int innerHeight = ScaleHeight(this);
    if (innerHeight - Height(cmmCancel) < 180)
        return;
    // Ends 60 twips above the buttons: with a height of 5000 and a button of 375 the picture is
    // 4445 high, and the button starts at 5000 - 120 - 375 = 4505.
    Move(imgPicture, 0, 0, Width(imgPicture), innerHeight - Height(cmmCancel) - 180);

    const int boxWidth = ScaleWidth(picBox);
    const int boxHeight = ScaleHeight(picBox);
    if (boxHeight < Height(cmmCancel))
        return;
    // cmmCancel is placed first, in the lower right corner; cmmCode takes its position from it.
    Move(cmmCancel, boxWidth - Width(cmmCancel), boxHeight - Height(cmmCancel));
    Move(cmmCode, Left(cmmCancel) - 120 - Width(cmmCode), Top(cmmCancel));

    const int x = int(std::lround(Left(imgPicture) + Width(imgPicture) + 60.0));
    // Reaches the right edge of picBox: a dialog width of 8000 and a picture of 1200 give x = 1260
    // and w = 6620, which end at 7880, the width of picBox.
    const int w = int(std::lround(double(innerWidth) - x - 120));
    if (w / 2 < 31)
        return;
    Move(lblCodeOld, x, 0, w / 2 - 60, Height(lblCodeOld));
    Move(lblCodeNew, Left(lblCodeOld) + Width(lblCodeOld) + 60, 0, w / 2 - 60, Height(lblCodeNew));
    // The combos take position and width from the labels, so the labels have to be moved before
    // them.
    Move(cmbCodeOld, x, Top(lblCodeOld) + Height(lblCodeOld), Width(lblCodeOld));
    Move(cmbCodeNew, Left(lblCodeNew), Top(lblCodeNew) + Height(lblCodeNew), Width(lblCodeNew));

    const int comboBottom = Top(cmbCodeOld) + Height(cmbCodeOld);
    // The sample gets this gap less 60 twips above and 60 below, so a gap under 120 would make its
    // height negative.
    if (Top(cmmCode) - comboBottom < 120)
        return;
    const int textTop = comboBottom + 60;
    Move(txtCode, x, textTop, w, Top(cmmCode) - 60 - textTop);
}

void frmCode::cmbCodeOld_Click()
{
    const int index = cmbCodeOld->ListIndex() + 1;
    // Choosing the same item again changes nothing and must not bring up the recoding window once
    // more.
    if (index == m_codeOld)
        return;
    m_codeOld = index;
    ShowSample();
}

void frmCode::cmbCodeNew_Click()
{
    const int index = cmbCodeNew->ListIndex() + 1;
    if (index == m_codeNew)
        return;
    m_codeNew = index;
    ShowSample();
}

void frmCode::ShowSample()
{
    // Every conversion starts from the sample as it came, never from what
    // the editor shows.
    if (m_sample.isEmpty() || m_codeOld == m_codeNew) {
        txtCode->setText(m_sample);
        return;
    }
    WithHourglass([this] {
        // RecodeText returns its input when the job does not finish, so the editor then shows the
        // sample unconverted.
        txtCode->setText(mdlFile::RecodeText(m_sample, m_codeOld, m_codeNew, QStringLiteral("?")));
    });
}

void frmCode::cmmCode_Click()
{
    CodeExchange &exchange = codeExchange();
    // With equal code pages the text stays untouched, yet the dialog still reports success to its
    // caller.
    if (m_codeOld != m_codeNew) {
        WithHourglass([&] {
            // Converts the full text from the exchange; m_sample may be only its beginning.
            exchange.code_text =
                mdlFile::RecodeText(exchange.code_text, m_codeOld, m_codeNew, QStringLiteral("?"));
        });
    }
    exchange.code_ok = true;
    exchange.code_now = m_codeNew;
    cmmCancel_Click();
}

void frmCode::cmmCancel_Click()
{
    // The position is stored while the window still has its geometry, before the unload.
    SaveCodeSetting();
    mdlLibrary::UnloadWindow(this);
}

// Escape arrives here in a QDialog. Going through cmmCancel_Click stores the position and unloads
// the window as the button does.
void frmCode::reject()
{
    cmmCancel_Click();
}

void frmCode::Form_QueryUnload()
{
    SaveCodeSetting();
    // Closed by the close box or unloaded: the window goes once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmCode::Form_Unload()
{
    // Both closeEvent and the destructor come here; the flag makes StopResizeOff run once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    mdlStopResize::StopResizeOff(this);
}

void frmCode::SaveCodeSetting()
{
    ProgramSettings &settings = programSettings();
    StoreOuter(this, settings.code_left, settings.code_top, settings.code_width,
               settings.code_height);
}

// The close box behaves as Cancel. QDialog's own handler is not run: it would
// route the close through reject() a second time.
void frmCode::closeEvent(QCloseEvent *event)
{
    // Runs before the event is accepted, so that the delete-on-close attribute is in place when Qt
    // finishes closing.
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void frmCode::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmCode::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not swallowed: it goes on to the base class after the controls are placed.
    if (watched == picBox && event->type() == QEvent::Resize)
        picBox_Resize();
    return QDialog::eventFilter(watched, event);
}
