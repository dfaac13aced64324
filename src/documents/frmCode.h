#pragma once

#include <QDialog>
#include <QString>

class ComboBox;
class EditorControl;
class QLabel;
class QPushButton;

// The modal dialog that converts the whole text of a document from the code
// page it is held in to another one. It shows a sample of the text (its first
// code_maxlen characters), converted live between the two code pages chosen,
// in the editor txtCode; "Перевести" converts the whole text.
//
// It works on the exchange of CodeDialogExchange.h. Create it with new and
// show it with exec(): it deletes itself when it closes.
//     codeExchange() = {text, code_view, false};
//     (new frmCode(mainWindow()))->exec();
//     if (codeExchange().code_ok) ...
// Its place and size are kept in code_left, code_top, code_width and
// code_height (twips).
class frmCode : public QDialog
{
    Q_OBJECT

public:
    explicit frmCode(QWidget *parent = nullptr);
    ~frmCode() override;

    // ---- Controls -----------------------------------------------------------
    QWidget *picBox = nullptr; // holds every other control
    QLabel *imgPicture = nullptr;
    QLabel *lblCodeOld = nullptr; // "Текущая кодировка:"
    QLabel *lblCodeNew = nullptr; // "Новая кодировка:"
    ComboBox *cmbCodeOld = nullptr; // item k stands for CodePages entry k + 1
    ComboBox *cmbCodeNew = nullptr;
    EditorControl *txtCode = nullptr; // the sample
    QPushButton *cmmCode = nullptr;   // "Перевести"
    QPushButton *cmmCancel = nullptr; // "Отменить"

    // ---- Handlers -------------------------------------------------------------
    void Form_Resize();
    void picBox_Resize();
    void cmbCodeOld_Click();
    void cmbCodeNew_Click();
    void cmmCode_Click();
    void cmmCancel_Click();

    // The sample: code_text cut to code_maxlen characters when that setting
    // is at least 1 and the text is longer.
    static QString SampleText(const QString &text, int code_maxlen);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the dialog as Cancel does.
    void reject() override;

private:
    void Form_Load();
    void Form_QueryUnload();
    void Form_Unload();
    void InitControls();
    void SaveCodeSetting();
    // Shows the sample converted from the current to the new code page.
    void ShowSample();

    QString m_sample;
    int m_codeOld = 0; // the code page the text is held in
    int m_codeNew = 0; // the code page chosen for it
    bool m_unloaded = false;
};
