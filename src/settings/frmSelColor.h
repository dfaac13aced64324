#pragma once

#include <QDialog>
#include <QImage>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// frmSelColor ("Выбор цвета"): the colour chooser. The user picks a hue on the
// spectrum picture, then a lighter or darker shade of it on a column of 31
// bands, or types the hexadecimal value into the colour box. The colour and
// its negative are shown side by side as swatches and as text.
//
// It talks to its caller through colorExchange() (settings/ColorExchange.h):
// it starts from SelColorValue, and "Выбрать" hands back the text of the
// colour box ("#" and six upper-case hexadecimal digits) in SelColorValue with
// SelColorResult True; "Отменить" and Esc set SelColorResult False; closing by
// the window frame changes neither.
//
// Positions are twips (15 per pixel); spectrum and panel points are counted
// from the top-left corner inside their border. Colours are colour numbers
// R + 256 * G + 65536 * B.
class frmSelColor : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelColor(QWidget *owner = nullptr);

    // The chooser's entry point: shows it modally over `owner` with the
    // exchange as the caller has set it, and returns once it has closed; the
    // window is released then.
    static void ShowSelColor(QWidget *owner);

    // One channel of shade band r (1 to 31) of a base channel value c: band 1
    // is white, band 16 the base colour, band 31 black.
    static int ShadeChannel(int c, int r);

    // The spectrum picture: 254 x 262 pixels, hues at full strength along the
    // top row, every channel moving toward grey (128) downwards.
    static QImage SpectrumPicture();

    void LayoutControls();
    void CloseWithResult(bool ok);
    void PickFromSpectrum(int x, int y);
    void DrawPanel(int color);
    void PickFromPanel(int y);
    void UpdateNegative(int color);
    void UpdateFromText(const QString &text);

    // The colour at a point of the spectrum or the panel; a point outside the
    // picture reads as black.
    int SpectrumPoint(int x, int y) const;
    int PanelPoint(int x, int y) const;

    QWidget *picBox = nullptr;
    QLabel *picSpectr = nullptr;
    // Lets the mouse through to the spectrum: pressing or dragging on it
    // picks the point under the mouse as on the spectrum itself.
    QLabel *imgColor = nullptr;
    QLabel *picPanel = nullptr;
    QLabel *imgPointer = nullptr;
    QWidget *picColorView = nullptr;
    QLabel *picColorSelect = nullptr;
    QLineEdit *txtColorSelect = nullptr;
    QLabel *lblColorSelect = nullptr;
    QLabel *picColorNegative = nullptr;
    QLineEdit *txtColorNegative = nullptr;
    QLabel *lblColoNegative = nullptr;
    QPushButton *cmmSelect = nullptr;
    QPushButton *cmmCancel = nullptr;

    // Band count and the band of the base colour, set when the panel is drawn.
    int panel_rows = 0;
    int panel_middle = 0;
    // Position inside the panel of the shade last picked.
    int pointer_row = 0;

    void cmmSelect_Click();
    void cmmCancel_Click();
    // Button: 1 left, 2 right, 4 middle; Shift: shift bits; X, Y may be
    // clamped in place.
    void picSpectr_MouseDown(int Button, int Shift, int &X, int &Y);
    void picSpectr_MouseMove(int Button, int Shift, int X, int Y);
    void picSpectr_MouseUp();
    void picPanel_MouseDown(int Button, int Shift, int X, int Y);
    void picPanel_MouseMove(int Button, int Shift, int X, int Y);
    // Answers whether the key was dealt with here (typed or cancelled).
    bool txtColorSelect_KeyDown(QKeyEvent *event);
    void txtColorSelect_Change();
    void txtColorSelect_GotFocus();
    void txtColorSelect_LostFocus();
    void txtColorNegative_Change();
    void txtColorNegative_GotFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void CreateControls();
    bool spectrumMouse(QEvent *event);
    bool panelMouse(QEvent *event);

    QImage m_spectrum;
    QImage m_panel;
    bool m_activated = false;
};
