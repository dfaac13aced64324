/*
 * Lets the user pick a colour from a spectrum and a strip of its shades, or type it as hex text,
 * and hands it back through the shared colorExchange(). A pick on the spectrum redraws the strip,
 * which is then read at pointer_row to set the swatch, the text and the negative. Typed text is
 * normalised when the box loses focus and refreshes both swatches, while spectrum and strip stay
 * as they are. Picks work in twips inside the box borders and read the stored images m_spectrum
 * and m_panel, so those must be drawn first.
 */
#include "settings/frmSelColor.h"

#include "core/ColorValues.h"
#include "core/UnloadForm.h"
#include "controls/ControlGeometry.h"
#include "platform/Twips.h"
#include "platform/VirtualKeys.h"
#include "settings/ColorExchange.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

constexpr int kSpectrumWidth = 254;
constexpr int kSpectrumHeight = 262;
constexpr int kBorder = 2; // sunken border of the picture boxes, pixels
// The strip along the spectrum's right and bottom edges that cannot be picked.
constexpr int kEdge = 12;
const QString kBlack = QStringLiteral("#000000");

// A colour number holds red in the low byte, then green, then blue: pure red is 255 and pure blue
// 16711680. QRgb keeps red and blue the other way round, so a number has to pass through toRgb or
// fromRgb; used directly, it would swap them.
int red(int color) { return color & 0xFF; }
int green(int color) { return (color >> 8) & 0xFF; }
int blue(int color) { return (color >> 16) & 0xFF; }
int colorNumber(int r, int g, int b) { return r + 256 * g + 65536 * b; }

QRgb toRgb(int color) { return qRgb(red(color), green(color), blue(color)); }
int fromRgb(QRgb rgb) { return colorNumber(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Red, green and blue of a colour number through the triplet form; false
// when the number is no colour.
bool splitColor(int color, int &r, int &g, int &b)
{
    // Form 1 is the colour number and form 3 a text read as three digits per channel, so 255128000
    // is red 255, green 128, blue 0. Form 2, used further down, is the hex text. On failure r, g
    // and b keep the values the caller gave them.
    const QString triplet = mdlLibrary::ColorConvert(QString::number(color), 1, 3);
    if (triplet.isEmpty())
        return false;
    r = triplet.mid(0, 3).toInt();
    g = triplet.mid(3, 3).toInt();
    b = triplet.mid(6, 3).toInt();
    return true;
}

QString hexText(int color)
{
    return mdlLibrary::ColorConvert(QString::number(color), 1, 2);
}

// Colours the widget through its palette, which shows because CreateControls turns on
// autoFillBackground for both swatches.
void setBackColor(QWidget *swatch, int color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(toRgb(color)));
    swatch->setPalette(palette);
}

// The colour of `picture` at a point given in twips; black outside.
int pointColor(const QImage &picture, int x, int y)
{
    // Rounding down sends a point just left of or above the picture to pixel -1, which valid()
    // rejects; a plain cast would round it to 0 and return an edge colour.
    const int px = static_cast<int>(std::floor(double(x) / Twips::kPerPixel));
    const int py = static_cast<int>(std::floor(double(y) / Twips::kPerPixel));
    if (!picture.valid(px, py))
        return 0;
    return fromRgb(picture.pixel(px, py));
}

QLabel *makeBox(QWidget *parent, const QString &name)
{
    auto *box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(kBorder);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setIndent(0);
    return box;
}

QLineEdit *makeText(QWidget *parent, const QString &name)
{
    auto *text = new QLineEdit(parent);
    text->setObjectName(name);
    return text;
}

QLabel *makeCaption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The marker on the spectrum: 21 x 21 pixels, four black triangles with a
// white outline, one at the middle of each edge, each pointing at the centre
// with its tip 6 pixels from it.
QPixmap markerPicture()
{
    QPixmap picture(21, 21);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    const int c = 10;
    painter.drawPolygon(QPolygon({QPoint(c - 4, 0), QPoint(c + 4, 0), QPoint(c, c - 6)}));
    painter.drawPolygon(QPolygon({QPoint(c - 4, 20), QPoint(c + 4, 20), QPoint(c, c + 6)}));
    painter.drawPolygon(QPolygon({QPoint(0, c - 4), QPoint(0, c + 4), QPoint(c - 6, c)}));
    painter.drawPolygon(QPolygon({QPoint(20, c - 4), QPoint(20, c + 4), QPoint(c + 6, c)}));
    return picture;
}

// The band pointer: 5 x 9 pixels, a solid black triangle pointing left.
QPixmap pointerPicture()
{
    QPixmap picture(5, 9);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(0, 4), QPoint(4, 0), QPoint(4, 8)}));
    return picture;
}

// Left is 1, right 2 and middle 4, added together when several are held. Left and right together
// give 3, so the drag handlers, which test for exactly 1, ignore that combination.
int mouseButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

// Guards the casts to QMouseEvent in spectrumMouse and panelMouse, since the event filter passes
// them events of other types too.
bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

// A mouse point inside the border of `box`, in twips.
QPoint innerTwips(const QLabel *box, QPointF position)
{
    // Taking off the border makes the origin agree with pixel (0, 0) of m_spectrum and m_panel, so
    // the result can go straight to pointColor.
    const QPoint inner = position.toPoint() - box->contentsRect().topLeft();
    return inner * Twips::kPerPixel;
}

// Moves `child` of `box` to a place given in twips inside the box's border.
void moveInside(QWidget *child, const QLabel *box, int left, int top)
{
    // Adds back the border that innerTwips takes off, because a child's position counts from the
    // outer corner of the box.
    const QPoint offset = box->contentsRect().topLeft() * Twips::kPerPixel;
    Ctl::Move(child, offset.x() + left, offset.y() + top);
}

// The size of the colour boxes in twips: 800 x 288 as designed, larger where
// the font needs more room to show a whole colour.
QSize colorBoxSize(const QLineEdit *box)
{
    const QSize hint = box->sizeHint();
    const int textWidth = box->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD"));
    // The height that the size hint adds to the font stands in for the frame and padding at the
    // sides of the text.
    const int width = Ctl::FromPixels(textWidth + hint.height() - box->fontMetrics().height());
    return QSize(qMax(800, width), qMax(288, Ctl::FromPixels(hint.height())));
}

// The editing shortcuts that the colour box keeps besides the keys it types.
bool isEditingShortcut(const QKeyEvent *event)
{
    for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                          QKeySequence::SelectAll, QKeySequence::Undo,
                                          QKeySequence::Redo}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

} // namespace

frmSelColor::frmSelColor(QWidget *owner)
    : QDialog(owner)
    , m_spectrum(SpectrumPicture())
{
    // Form_Load puts m_spectrum into picSpectr, so the picture is already made in the initialiser
    // list.
    Form_Load();
}

// Blocks until the window closes. The outcome stays in colorExchange(), so it can be read after
// the window is deleted here.
void frmSelColor::ShowSelColor(QWidget *owner)
{
    QPointer<frmSelColor> window = new frmSelColor(owner);
    window->exec();
    delete window.data();
}

// Gives channel value c in band r of the strip, for r from 1 to 31. Band 16 is the colour itself,
// the bands above it blend towards white and those below towards black. For c = 0, band 1 gives
// 255, band 8 gives 255 - 7 * 255 / 16 = 144 and band 15 gives 32. For c = 255, band 17 gives 14 *
// 255 / 16 = 223 and band 31 gives 0. H and M must match panel_rows and panel_middle in DrawPanel.
int frmSelColor::ShadeChannel(int c, int r)
{
    const int H = 31;
    const int M = 16;
    if (r == M)
        return c;
    if (r < M)
        return 255 - ((r - 1) * (255 - c)) / M;
    return ((H - r) * c) / M;
}

// Builds the picture that is both shown and picked from: hue runs from left to right, and each
// column fades from its pure hue at the top to grey 128 at the bottom.
QImage frmSelColor::SpectrumPicture()
{
    QImage picture(kSpectrumWidth, kSpectrumHeight, QImage::Format_RGB32);
    const int last = kSpectrumHeight - 8; // rows from here down are plain grey
    for (int x = 0; x < kSpectrumWidth; ++x) {
        // Six ramps of 255 across the width: red, yellow, green, cyan, blue,
        // magenta and back towards red.
        const double position = x * 6.0 * 255 / kSpectrumWidth;
        // ramp is the sixth that the column falls in and up its progress from 0 to 255. Column 127
        // sits at 765, so ramp is 3 and up is 0, which is cyan. The last column, 253, reaches
        // about 1524: ramp 5, up 249, giving red 255 and blue 6, just short of the red it started
        // from.
        const int ramp = static_cast<int>(position / 255);
        const int up = static_cast<int>(std::lround(position - ramp * 255.0));
        const int down = 255 - up;
        int top[3] = {0, 0, 0};
        switch (ramp) {
        case 0: top[0] = 255; top[1] = up; break;
        case 1: top[0] = down; top[1] = 255; break;
        case 2: top[1] = 255; top[2] = up; break;
        case 3: top[1] = down; top[2] = 255; break;
        case 4: top[0] = up; top[2] = 255; break;
        default: top[0] = 255; top[2] = down; break;
        }
        for (int y = 0; y < kSpectrumHeight; ++y) {
            // Holding the row at last keeps the blend from running past grey. Halfway down, at row
            // 127, a channel of 255 has dropped to 191 and one of 0 has risen to 64; from row 254
            // on both are 128.
            const int row = qMin(y, last);
            int channel[3];
            for (int i = 0; i < 3; ++i)
                channel[i] =
                    top[i] + static_cast<int>(std::lround((128.0 - top[i]) * row / last));
            picture.setPixel(x, y, qRgb(channel[0], channel[1], channel[2]));
        }
    }
    return picture;
}

void frmSelColor::CreateControls()
{
    setObjectName(QStringLiteral("frmSelColor"));
    setWindowTitle(QStringLiteral("Выбор цвета"));

    picBox = new QWidget(this);
    picBox->setObjectName(QStringLiteral("picBox"));

    picSpectr = makeBox(picBox, QStringLiteral("picSpectr"));
    picSpectr->setCursor(Qt::CrossCursor);
    picSpectr->setPixmap(QPixmap::fromImage(m_spectrum));
    // The border is added on both sides, 258 x 266 in all, so the inner area matches the picture
    // pixel for pixel and a click maps to the pixel under it.
    picSpectr->setFixedSize(m_spectrum.size() + QSize(2 * kBorder, 2 * kBorder));
    imgColor = new QLabel(picSpectr);
    imgColor->setObjectName(QStringLiteral("imgColor"));
    imgColor->setPixmap(markerPicture());
    imgColor->setFixedSize(21, 21);
    // The marker lies on top of the spectrum; without this, clicks on it would not reach picSpectr
    // and its event filter.
    imgColor->setAttribute(Qt::WA_TransparentForMouseEvents);

    picPanel = makeBox(picBox, QStringLiteral("picPanel"));
    picPanel->setCursor(Qt::CrossCursor);
    imgPointer = new QLabel(picBox);
    imgPointer->setObjectName(QStringLiteral("imgPointer"));
    imgPointer->setPixmap(pointerPicture());
    imgPointer->setFixedSize(5, 9);

    picColorView = new QWidget(picBox);
    picColorView->setObjectName(QStringLiteral("picColorView"));
    picColorSelect = makeBox(picColorView, QStringLiteral("picColorSelect"));
    picColorSelect->setAutoFillBackground(true);
    txtColorSelect = makeText(picColorView, QStringLiteral("txtColorSelect"));
    lblColorSelect = makeCaption(picColorView, QStringLiteral("lblColorSelect"),
                                 QStringLiteral("Цвет"));
    picColorNegative = makeBox(picColorView, QStringLiteral("picColorNegative"));
    picColorNegative->setAutoFillBackground(true);
    // Nothing reads the negative box: it can be selected and copied only.
    txtColorNegative = makeText(picColorView, QStringLiteral("txtColorNegative"));
    txtColorNegative->setReadOnly(true);
    lblColoNegative = makeCaption(picColorView, QStringLiteral("lblColoNegative"),
                                  QStringLiteral("Негатив"));

    cmmSelect = new QPushButton(QStringLiteral("Выбрать"), picBox);
    cmmSelect->setObjectName(QStringLiteral("cmmSelect"));
    cmmSelect->setDefault(true);
    cmmCancel = new QPushButton(QStringLiteral("Отменить"), picBox);
    cmmCancel->setObjectName(QStringLiteral("cmmCancel"));

    // The filters and connections are in place before Form_Load sets the first text, so that text
    // already passes through the change handlers.
    picSpectr->installEventFilter(this);
    picPanel->installEventFilter(this);
    txtColorSelect->installEventFilter(this);
    txtColorNegative->installEventFilter(this);
    connect(cmmSelect, &QPushButton::clicked, this, &frmSelColor::cmmSelect_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmSelColor::cmmCancel_Click);
    connect(txtColorSelect, &QLineEdit::textChanged, this, &frmSelColor::txtColorSelect_Change);
    connect(txtColorNegative, &QLineEdit::textChanged, this,
            &frmSelColor::txtColorNegative_Change);
}

// Places the controls in order of dependence: each position is computed from controls placed
// before it, and the window size comes last. Moving a line up would make it read a stale size or
// place.
void frmSelColor::LayoutControls()
{
    Ctl::Move(picBox, 60, 60);
    Ctl::Move(picSpectr, 0, 0);
    const int spectrumRight = Ctl::Left(picSpectr) + Ctl::Width(picSpectr);
    const int spectrumBottom = Ctl::Top(picSpectr) + Ctl::Height(picSpectr);
    Ctl::Move(picPanel, spectrumRight + 60, Ctl::Top(picSpectr), 216, Ctl::Height(picSpectr));
    const int panelRight = Ctl::Left(picPanel) + Ctl::Width(picPanel);
    Ctl::Move(imgPointer, panelRight + 60, Ctl::Top(picPanel) + Ctl::Height(imgPointer) / 2);
    const int boxWidth = Ctl::Left(imgPointer) + Ctl::Width(imgPointer) + 80;

    Ctl::Move(picColorSelect, 0, 60, 732, 612);
    Ctl::Move(picColorView, 0, spectrumBottom + 20, boxWidth - 120,
              Ctl::Height(picColorSelect) + 120);
    const int swatchRight = Ctl::Left(picColorSelect) + Ctl::Width(picColorSelect);
    const QSize text = colorBoxSize(txtColorSelect);
    Ctl::Move(txtColorSelect, swatchRight + 90, 300, text.width(), text.height());
    Ctl::Move(lblColorSelect, Ctl::Left(txtColorSelect) - 5, 60, text.width(), 252);
    // The negative swatch lines up with the right edge of the strip, and its text box is placed
    // leftwards from it, so a wider text box grows towards the middle.
    Ctl::Move(picColorNegative, panelRight - 732, 60, 732, 612);
    Ctl::Move(txtColorNegative, Ctl::Left(picColorNegative) - text.width() - 90, 300,
              text.width(), text.height());
    Ctl::Move(lblColoNegative, Ctl::Left(txtColorNegative) - 85, 60, text.width(), 252);

    const int rowBottom = Ctl::Top(picColorView) + Ctl::Height(picColorView);
    Ctl::Move(cmmCancel, panelRight - 1332, rowBottom + 60, 1332, 372);
    // The width of cmmCancel is used because cmmSelect gets its own, equal width in this same
    // call.
    Ctl::Move(cmmSelect, Ctl::Left(cmmCancel) - Ctl::Width(cmmCancel) - 60, Ctl::Top(cmmCancel),
              1332, 372);
    const int boxHeight = Ctl::Top(cmmSelect) + Ctl::Height(cmmSelect) + 100;
    Ctl::SetWidth(picBox, boxWidth);
    Ctl::SetHeight(picBox, boxHeight);

    setFixedSize(Ctl::ToPixels(boxWidth + 20), Ctl::ToPixels(boxHeight + 80));
}

void frmSelColor::Form_Load()
{
    CreateControls();
    LayoutControls();
    // Centres on the owner's screen, or on the primary one when there is no owner. This follows
    // LayoutControls because it needs the final fixed size.
    const QScreen *screen = parentWidget() ? parentWidget()->screen()
                                           : QGuiApplication::primaryScreen();
    if (screen) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    txtColorSelect->setText(colorExchange().SelColorValue);
    UpdateFromText(txtColorSelect->text());
}

// Runs on the first show. The simulated press at the top left corner draws the strip, which is
// otherwise empty, but it also overwrites the text with a picked colour and hides the marker. The
// lines after it therefore show the marker and put the incoming colour back; they must stay after
// the press.
void frmSelColor::Form_Activate()
{
    int x = 0;
    int y = 0;
    picSpectr_MouseDown(1, 0, x, y);
    moveInside(imgColor, picSpectr, -(Ctl::Width(imgColor) / 2), -(Ctl::Height(imgColor) / 2));
    imgColor->show();
    txtColorSelect->setText(colorExchange().SelColorValue);
    // Called directly, without a focus change, to normalise the incoming text and refresh both
    // swatches from it.
    txtColorSelect_LostFocus();
    cmmCancel->setFocus(Qt::OtherFocusReason);
}

// The result goes into the exchange before the window is unloaded, while the text box still
// exists. On cancel SelColorValue keeps what it held, and SelColorResult tells the two outcomes
// apart.
void frmSelColor::CloseWithResult(bool ok)
{
    ColorExchange &exchange = colorExchange();
    exchange.SelColorResult = ok;
    if (ok)
        exchange.SelColorValue = txtColorSelect->text();
    mdlLibrary::UnloadWindow(this);
}

void frmSelColor::cmmSelect_Click()
{
    CloseWithResult(true);
}

void frmSelColor::cmmCancel_Click()
{
    CloseWithResult(false);
}

int frmSelColor::SpectrumPoint(int x, int y) const
{
    return pointColor(m_spectrum, x, y);
}

int frmSelColor::PanelPoint(int x, int y) const
{
    return pointColor(m_panel, x, y);
}

// The strip has to be redrawn first, because PickFromPanel reads the new colour from it. Keeping
// pointer_row means a new hue is taken at the shade chosen before: with the pointer in the dark
// bands, each further pick on the spectrum is dark as well.
void frmSelColor::PickFromSpectrum(int x, int y)
{
    DrawPanel(SpectrumPoint(x, y));
    PickFromPanel(pointer_row);
}

void frmSelColor::DrawPanel(int color)
{
    panel_rows = 31;
    panel_middle = (panel_rows - 1) / 2 + 1;
    const QRect inner = picPanel->contentsRect();
    // The band height is in twips. Edges are worked out below as row * band and then divided into
    // pixels, so the rounding does not add up from band to band.
    const int band = Ctl::ScaleHeight(picPanel) / panel_rows;
    int r = 0;
    int g = 0;
    int b = 0;
    // If the number cannot be split, the zeros stand and the strip runs from white to black.
    splitColor(color, r, g, b);
    m_panel = QImage(inner.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the whole-number band height can leave a few lines
    // below the last band; the fill gives them a colour.
    m_panel.fill(picPanel->palette().color(QPalette::Window));
    QPainter painter(&m_panel);
    for (int row = 1; row <= panel_rows; ++row) {
        const int shade = colorNumber(ShadeChannel(r, row), ShadeChannel(g, row),
                                      ShadeChannel(b, row));
        // Both edges belong to the band, so each band covers the last line of
        // the band above.
        const int top = (row - 1) * band / Twips::kPerPixel;
        const int bottom = row * band / Twips::kPerPixel;
        painter.fillRect(QRect(0, top, inner.width(), bottom - top + 1), QColor(toRgb(shade)));
    }
    // Painting has to be finished before the image is turned into a pixmap.
    painter.end();
    picPanel->setPixmap(QPixmap::fromImage(m_panel));
}

// Takes the colour at height y of the strip and spreads it to the pointer, the swatch, the text
// and the negative. It is reached from a click on the strip and from a pick on the spectrum.
void frmSelColor::PickFromPanel(int y)
{
    // A drag can run past either end of the strip, so y is held inside it. At the full height the
    // point is one pixel past the image and pointColor returns black, the shade the strip ends in.
    y = qBound(0, y, Ctl::ScaleHeight(picPanel));
    Ctl::SetTop(imgPointer, Ctl::Top(picPanel) + y - Ctl::Height(imgPointer) / 2 + 12);
    // Each band has one colour across its whole width, so reading the middle column is enough.
    const int color = PanelPoint(Ctl::Width(picPanel) / 2, y);
    // Stores the bounded value, replacing the raw one that picPanel_MouseDown put there.
    pointer_row = y;
    setBackColor(picColorSelect, color);
    const QString text = hexText(color);
    txtColorSelect->setText(text.isEmpty() ? kBlack : text);
    UpdateNegative(color);
}

void frmSelColor::UpdateNegative(int color)
{
    int r = 0;
    int g = 0;
    int b = 0;
    if (!splitColor(color, r, g, b)) {
        setBackColor(picColorNegative, 0);
        txtColorNegative->setText(kBlack);
        return;
    }
    // Each channel is mirrored: 255, 128, 0 becomes 0, 127, 255.
    const int negative = colorNumber(255 - r, 255 - g, 255 - b);
    setBackColor(picColorNegative, negative);
    txtColorNegative->setText(hexText(negative));
}

// Sets both swatches and both texts from hex text and leaves the strip, the marker and pointer_row
// alone. If the conversion gives an empty triplet, every channel reads as 0, so the colour becomes
// black and its negative white.
void frmSelColor::UpdateFromText(const QString &text)
{
    const QString triplet = mdlLibrary::ColorConvert(text, 2, 3);
    const int r = triplet.mid(0, 3).toInt();
    const int g = triplet.mid(3, 3).toInt();
    const int b = triplet.mid(6, 3).toInt();
    const int color = colorNumber(r, g, b);
    setBackColor(picColorSelect, color);
    txtColorSelect->setText(hexText(color));
    const int negative = colorNumber(255 - r, 255 - g, 255 - b);
    setBackColor(picColorNegative, negative);
    txtColorNegative->setText(hexText(negative));
}

// X and Y are references: the bounded values are written back, which is why Form_Activate passes
// variables. Button is not checked, so a press of any button picks.
void frmSelColor::picSpectr_MouseDown(int Button, int Shift, int &X, int &Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    // While a button is held Qt keeps sending moves from outside the box, so the point is bounded.
    // Stopping kEdge twips short keeps it below the picture's full width and height, where
    // SpectrumPoint would return black.
    X = qBound(0, X, qMax(0, Ctl::ScaleWidth(picSpectr) - kEdge));
    Y = qBound(0, Y, qMax(0, Ctl::ScaleHeight(picSpectr) - kEdge));
    moveInside(imgColor, picSpectr, X - Ctl::Width(imgColor) / 2, Y - Ctl::Height(imgColor) / 2);
    // The marker stays hidden while the button is down, leaving the colours under the cursor
    // visible, and picSpectr_MouseUp brings it back.
    imgColor->hide();
    PickFromSpectrum(X, Y);
}

void frmSelColor::picSpectr_MouseMove(int Button, int Shift, int X, int Y)
{
    // X and Y are this method's own copies, so bounding them does not reach the caller.
    if (Button == 1)
        picSpectr_MouseDown(Button, Shift, X, Y);
}

void frmSelColor::picSpectr_MouseUp()
{
    imgColor->show();
}

// Just the height matters here; X is ignored because a band is the same colour all along.
void frmSelColor::picPanel_MouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    pointer_row = Y;
    PickFromPanel(pointer_row);
}

void frmSelColor::picPanel_MouseMove(int Button, int Shift, int X, int Y)
{
    if (Button == 1)
        picPanel_MouseDown(Button, Shift, X, Y);
}

// Returns true when the key has been dealt with and must not reach the line edit, and false to let
// the line edit, and after it the dialog, handle it. Pasting is let through, so the box can hold
// text that is no colour until it loses focus.
bool frmSelColor::txtColorSelect_KeyDown(QKeyEvent *event)
{
    const int code = VirtualKeys::keyCode(*event);
    // Focus moves and Esc belong to the dialog.
    if (code == VirtualKeys::Tab || code == VirtualKeys::Escape || event->key() == Qt::Key_Backtab)
        return false;
    if (isEditingShortcut(event))
        return false;
    switch (code) {
    case VirtualKeys::Return:
        // Moving the focus makes txtColorSelect_LostFocus run, which also makes cmmSelect the
        // default button again, so a second Enter confirms the choice.
        txtColorSelect->end(false);
        // Leaving the box normalises it; the dialog stays open.
        cmmSelect->setFocus(Qt::OtherFocusReason);
        return true;
    case VirtualKeys::Back:
        txtColorSelect->backspace();
        return true;
    case VirtualKeys::Delete:
        txtColorSelect->del();
        return true;
    case VirtualKeys::Left:
    case VirtualKeys::Up:
    case VirtualKeys::Right:
    case VirtualKeys::Down:
        return false;
    default:
        break;
    }
    // A letter key A to F types its Latin letter and a digit key of the main
    // keyboard its digit, whatever the keyboard layout and with Shift taken
    // off (Shift+3 types "3"). Every other key is refused, and so are these
    // with Ctrl or Alt.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    // The virtual key codes of the digits and Latin letters equal their character codes, so the
    // code itself is the character: 65 is "A".
    const QChar typed(code);
    const bool digit = code >= VirtualKeys::digit(0) && code <= VirtualKeys::digit(9);
    const bool letter = code >= VirtualKeys::letter('A') && code <= VirtualKeys::letter('F');
    // insert() replaces the selection. As txtColorSelect_GotFocus selects everything, the first
    // key typed after that starts a new colour.
    if (digit || letter)
        txtColorSelect->insert(QString(typed));
    return true;
}

// Turns the text to upper case. setText raises textChanged again, and that inner call finds the
// text already in upper case and returns, which ends the recursion.
void frmSelColor::txtColorSelect_Change()
{
    const QString text = txtColorSelect->text();
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    // setText moves the caret to the end, so its place is saved and restored; otherwise a change
    // in the middle of the text would throw the caret out.
    const int caret = txtColorSelect->cursorPosition();
    txtColorSelect->setText(upper);
    txtColorSelect->setCursorPosition(caret);
}

void frmSelColor::txtColorSelect_GotFocus()
{
    txtColorSelect->selectAll();
    // Undone in txtColorSelect_LostFocus; the two calls have to stay paired.
    cmmSelect->setDefault(false);
}

// Converts the text to a triplet and back to bring it into the standard hex form, then updates the
// swatches from the result.
void frmSelColor::txtColorSelect_LostFocus()
{
    const QString triplet = mdlLibrary::ColorConvert(txtColorSelect->text(), 2, 3);
    txtColorSelect->setText(mdlLibrary::ColorConvert(triplet, 3, 2).toUpper());
    UpdateFromText(txtColorSelect->text());
    cmmSelect->setDefault(true);
}

// Read-only stops typing but not setText, so this still runs whenever the negative is updated. As
// in the colour box, the repeated signal ends once the text is in upper case.
void frmSelColor::txtColorNegative_Change()
{
    const QString text = txtColorNegative->text();
    if (text != text.toUpper())
        txtColorNegative->setText(text.toUpper());
}

void frmSelColor::txtColorNegative_GotFocus()
{
    txtColorNegative->selectAll();
}

// Translates Qt mouse events into the picSpectr handlers and consumes them. A double click counts
// as a press, so the second of two quick clicks picks as well.
bool frmSelColor::spectrumMouse(QEvent *event)
{
    if (!isMouseEvent(event))
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = innerTwips(picSpectr, mouse->position());
    int x = point.x();
    int y = point.y();
    const int shift = VirtualKeys::shiftState(mouse->modifiers());
    // For a move, button() is empty and the held buttons are in buttons(); a press needs button(),
    // the one that caused it.
    if (event->type() == QEvent::MouseMove)
        picSpectr_MouseMove(mouseButtons(mouse->buttons()), shift, x, y);
    else if (event->type() == QEvent::MouseButtonRelease)
        picSpectr_MouseUp();
    else
        picSpectr_MouseDown(mouseButtons(mouse->button()), shift, x, y);
    return true;
}

// Works like spectrumMouse, except that a release is left to the label, as the strip has no marker
// to bring back.
bool frmSelColor::panelMouse(QEvent *event)
{
    if (!isMouseEvent(event))
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = innerTwips(picPanel, mouse->position());
    const int shift = VirtualKeys::shiftState(mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        picPanel_MouseDown(mouseButtons(mouse->button()), shift, point.x(), point.y());
        return true;
    case QEvent::MouseMove:
        picPanel_MouseMove(mouseButtons(mouse->buttons()), shift, point.x(), point.y());
        return true;
    default:
        return false;
    }
}

bool frmSelColor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picSpectr)
        return spectrumMouse(event);
    if (watched == picPanel)
        return panelMouse(event);
    // The cast holds for focus events alone, so insideDialog() must be called after the type test
    // in each condition below.
    const auto reason = [event] { return static_cast<QFocusEvent *>(event)->reason(); };
    // Focus that leaves for a popup menu or another window comes back to the
    // box unchanged; only moves inside the dialog count.
    const auto insideDialog = [&reason] {
        return reason() != Qt::PopupFocusReason && reason() != Qt::ActiveWindowFocusReason;
    };
    if (watched == txtColorSelect) {
        if (event->type() == QEvent::KeyPress)
            return txtColorSelect_KeyDown(static_cast<QKeyEvent *>(event));
        // Focus events go on to the base class after the handler, so the line edit still reacts to
        // them itself.
        if (event->type() == QEvent::FocusIn && insideDialog())
            txtColorSelect_GotFocus();
        else if (event->type() == QEvent::FocusOut && insideDialog())
            txtColorSelect_LostFocus();
    } else if (watched == txtColorNegative) {
        if (event->type() == QEvent::FocusIn && insideDialog())
            txtColorNegative_GotFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelColor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again after hiding it must not run Form_Activate a second time, which
    // would replace the user's colour with the one in the exchange.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmSelColor::keyPressEvent(QKeyEvent *event)
{
    // Esc takes the same path as the Cancel button, so SelColorResult is set to false before the
    // window unloads.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmmCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
