#pragma once

#include <QDialog>
#include <QString>

class HtmlViewer;
class QPushButton;

// frmTester ("Тестеры-сподвижники"): the page that thanks the testers. Each
// opening reads testers.txt into TesterGroups and builds the page from three
// templates of the services folder: testers_full.html ("[info]"),
// testers_group.html ("[group]", "[man]") and testers_man.html ("[name]",
// "[email]", "[url]"). Everything taken from testers.txt reaches the page
// as text, never as markup. The page goes to testers.html in the tmp folder
// and is shown, relative references resolving against the superstructures
// folder. The outer place and size (frame and title bar included) are kept in
// tester_left, tester_top, tester_width and tester_height (twips).
class frmTester : public QDialog
{
    Q_OBJECT

public:
    explicit frmTester(QWidget *owner = nullptr);
    ~frmTester() override;

    // Shows the window modally over `owner`; returns once it has closed, the
    // window released.
    static void ShowTester(QWidget *owner);

    QWidget *picBox = nullptr;
    HtmlViewer *wbbTester = nullptr;
    QPushButton *cmmClose = nullptr; // "Закрыть"

    void cmmClose_Click();
    void Form_Resize();
    void picBox_Resize();
    // Keys of the shown page: Esc closes.
    void DocumentKeyDown(int KeyCode, bool Shift, bool Ctrl, bool Alt);

    // The page: the groups, in table order, in place of "[info]".
    QString BuildPage() const;
    // The people of group g, in table order, each a filled person template.
    QString BuildPeople(int g) const;
    // Stores the geometry, then empties TesterGroups.
    void SaveDialogState();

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
    void ReparentControls();

    QString m_pageTemplate;
    QString m_groupTemplate;
    QString m_manTemplate;
    bool m_activated = false;
    bool m_unloaded = false;
};
