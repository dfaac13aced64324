#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <initializer_list>
#include <utility>

class HtmlViewer;
class QCheckBox;
class QLabel;
class QPushButton;

// What the three page windows (tips, testers, author) share: each writes an
// HTML page into the tmp folder and shows it in a viewer on a panel `picBox`
// that keeps 60 twips clear of the window's edges.
namespace PageWindow {

// The text with every placeholder of `values` (name, value) replaced by its
// value, letter case counting. One pass from the start: a value put in is
// never searched again, so a value that holds a placeholder name stays as it is.
QString FillPlaceholders(const QString &text,
                         const QVector<std::pair<QString, QString>> &values);

// Makes `panel` the container of `controls`, each keeping its place.
void Reparent(QWidget *panel, std::initializer_list<QWidget *> controls);

// The windows' Form_Resize: when the inner width and height are both at least
// 600 twips, the panel fills the window less 60 twips on every side.
void PlacePanel(QWidget *window, QWidget *panel);

// The page windows' minimum size, in pixels.
constexpr int MinWidth = 550;
constexpr int MinHeight = 350;

} // namespace PageWindow

// frmAdvice ("Полезные советы"): the tip of the day. It shows one tip of
// Advices at a time, poured into the page template advices.html; "Следующий"
// and "Предыдущий" step through the tips with wrap-around. The number of the
// tip shown last (advice_now) carries over to the next opening, which shows
// the tip after it. The check box edits dialog_advice; the outer place and
// size (frame and title bar included) are kept in advice_left, advice_top,
// advice_width and advice_height (twips).
//
// Each opening is a new instance that reads the tips and the template afresh.
class frmAdvice : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdvice(QWidget *owner = nullptr);
    ~frmAdvice() override;

    // Shows the window modally over `owner`; returns once it has closed, the
    // window released.
    static void ShowAdvice(QWidget *owner);

    QWidget *picBox = nullptr;
    QLabel *imgPicture = nullptr;
    HtmlViewer *wbbAdvice = nullptr;
    QCheckBox *chcOpenStart = nullptr; // "Открывать окно при запуске программы"
    QPushButton *cmmPreview = nullptr; // "Предыдущий"
    QPushButton *cmmNext = nullptr;    // "Следующий"
    QPushButton *cmmClose = nullptr;   // "Закрыть"

    void cmmNext_Click();
    void cmmPreview_Click();
    void cmmClose_Click();
    void Form_Resize();
    void picBox_Resize();
    // Keys of the shown page: Esc closes, Left and Right arrows step back and
    // forward; the shift flags change nothing.
    void DocumentKeyDown(int KeyCode, bool Shift, bool Ctrl, bool Alt);

    // The page of tip n: the template with "[advice_title]" and "[advice_text]"
    // filled; the template unchanged for a number outside the table.
    QString GetAdviceHtml(int n) const;
    // Stores the check box and the geometry, then empties Advices.
    void SaveAdviceSetting();
    // The number of tips read at load.
    int count() const { return m_count; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Esc outside the page closes the window as the Close button does.
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void Form_Unload();
    void InitControls();
    // Writes the page of tip n into the tmp folder and shows it; advice_now
    // becomes n only once the page is written.
    void ShowTip(int n);

    QString m_template;
    int m_count = 0;
    bool m_activated = false;
    bool m_unloaded = false;
};
