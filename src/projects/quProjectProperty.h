#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class quProjectElement;

// "Свойства элемента": views and edits the element in PropertyElement. The
// controls work on a copy of the element; only "Сохранить" writes them into
// the element itself.
class quProjectProperty : public QDialog
{
    Q_OBJECT

public:
    explicit quProjectProperty(QWidget *parent = nullptr);
    ~quProjectProperty() override;

    // Writes the controls into the element. A change of kind to or from a
    // project also gives the element and the elements below it their new
    // project, as the conversion commands do. A project given another file
    // holds what that file gives: what it held stays with the old files,
    // whose unsaved changes are written first. When one of them cannot be
    // written, the failure is reported, the element is left as it was and the
    // answer is false. A project without a file keeps what it holds, which
    // reaches the file it is given at its next save.
    bool SaveElement();
    // Whether Save gave the element a file that it has read or taken as its
    // own; Save has then marked the element as that file calls for.
    bool TookAFile() const { return m_tookFile; }
    static bool CheckValue(const QCheckBox *box);
    int GetTypeEl() const;
    void EnableParser(const quProjectElement *element);
    void SetTypeEl(const quProjectElement *element);

    QLabel *lblTitle;
    QLineEdit *txtTitle;
    QLabel *lblTypeEl;
    QComboBox *cmbTypeEl;
    QLabel *lblPath;
    QLineEdit *txtPath;
    QToolBar *tlbPath;
    QCheckBox *chcSaveInProject;
    QCheckBox *chcExpandLoad;
    QGroupBox *fmmForFolder;
    QCheckBox *chcParser;
    QCheckBox *chcParserSubfolders;
    QCheckBox *chcLoadExt;
    QLineEdit *txtLoadExt;
    QGroupBox *fmmDescr;
    QPlainTextEdit *txtDescr;
    QLabel *imgErrorTitle;
    QLabel *imgErrorPath;
    QPushButton *cmmSave;
    QPushButton *cmmCancel;

public slots:
    void tlbPath_ButtonClick();

private slots:
    void cmmSave_Click();
    void cmmCancel_Click();
    void txtTitle_Change();
    void txtPath_Change();
    void txtPath_LostFocus();
    void cmbTypeEl_Click();
    void chcParser_Click();
    void chcParserSubfolders_Click();
    void chcLoadExt_Click();
    void txtLoadExt_Change();
    void chcSaveInProject_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void updateSaveButton();
    bool wouldMergeProjects(int type, const QString &path) const;
    QString typedPath(int type) const;

    quProjectElement *m_element = nullptr;
    std::unique_ptr<quProjectElement> m_copy;
    bool m_titleError = false;
    bool m_pathError = false;
    bool m_tookFile = false;
    // While set, clicks on the save-in-project box are not recorded in the
    // copy: off when the dialog opens, on after the first type change.
    bool m_saveBoxLock = false;
};
