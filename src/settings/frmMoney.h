#pragma once

#include <QDialog>

class HtmlViewer;
class QCheckBox;
class QPushButton;

// frmMoney ("Автор ждет..."): the page about the program's authors,
// waitauthor.html of the services folder, copied into the tmp folder and
// shown with relative references resolving against the superstructures
// folder. The start-up actions show it on every twentieth start while
// viewform is True; the check box "Больше никогда не показывать это окно"
// stands for viewform False and is stored however the window closes. It
// keeps no place or size of its own.
class frmMoney : public QDialog
{
    Q_OBJECT

public:
    // The window's design size, in twips.
    static constexpr int DesignWidth = 9000;
    static constexpr int DesignHeight = 6750;

    explicit frmMoney(QWidget *owner = nullptr);
    ~frmMoney() override;

    // Shows the window modally over `owner`; returns once it has closed, the
    // window released.
    static void ShowMoney(QWidget *owner);

    QWidget *picBox = nullptr;
    HtmlViewer *wbbMoney = nullptr;
    QCheckBox *chcView = nullptr;    // "Больше никогда не показывать это окно"
    QPushButton *cmmClose = nullptr; // "Закрыть"

    void cmmClose_Click();
    void Form_Resize();
    void picBox_Resize();
    // Keys of the shown page: Esc closes.
    void DocumentKeyDown(int KeyCode, bool Shift, bool Ctrl, bool Alt);
    // viewform = False while the check box is ticked, True otherwise.
    void SaveShowFlag();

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

    bool m_activated = false;
    bool m_unloaded = false;
};
