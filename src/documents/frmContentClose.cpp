// frmContent: closing a document, with the question about unsaved changes.

#include "documents/frmContent.h"

#include "core/ProgramSettings.h"
#include "core/TextFiles.h"
#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/Recoding.h"
#include "controls/StatusBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include <QAction>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

MessageBox::Answer askToSave(QWidget *parent, const QString &text)
{
    MessageBox::Request request;
    request.text = text;
    request.title = QStringLiteral("Предупреждение");
    request.buttons = MessageBox::Buttons::YesNoCancel;
    request.icon = MessageBox::Icon::Question;
    request.defaultButton = MessageBox::Answer::Cancel;
    return MessageBox::show(parent, request);
}

MessageBox::Answer reportWriteError(QWidget *parent, const QString &file_name)
{
    MessageBox::Request request;
    request.text = QStringLiteral("Невозможно записать файл ") + file_name;
    request.title = QStringLiteral("Ошибка записи");
    request.buttons = MessageBox::Buttons::CancelTryContinue;
    request.icon = MessageBox::Icon::Critical;
    request.defaultButton = MessageBox::Answer::Cancel;
    return MessageBox::show(parent, request);
}

} // namespace

void frmContent::Form_QueryUnload(qint16 &Cancel, qint16 &UnloadMode)
{
    Q_UNUSED(UnloadMode);
    constexpr qint16 kTrue = -1;
    Cancel = 0;
    const int n = DocumentNumber();
    if (record() == nullptr || record()->closed)
        return;
    mdlFile::ActivateDocument(n);
    programSettings().edit_maxform = WindowState() == 2;

    const int state = record()->state;
    const QString file_name = record()->file_name;
    if (state == 1 && txtContent->textLength() > 0) {
        const MessageBox::Answer answer = askToSave(
            this, QStringLiteral("Файл ") + file_name + QStringLiteral(" не сохранен. ") + kCrLf
                      + QStringLiteral("В случае закрытия документа данные будут утеряны.")
                      + kCrLf + QStringLiteral("Сохранить Файл?"));
        if (answer == MessageBox::Answer::Cancel) {
            Cancel = kTrue;
            SetFocusForm();
            return;
        }
        if (answer == MessageBox::Answer::Yes) {
            // This document, also when it is minimised and so not the active one.
            if (frmMain *frame = mainWindow())
                frame->SaveDocument(n);
            // The save may have been abandoned or have failed.
            if (record() == nullptr || record()->state == 1) {
                Cancel = kTrue;
                return;
            }
        }
    } else if (state == 3) {
        const MessageBox::Answer answer = askToSave(
            this, QStringLiteral("Файл ") + file_name + QStringLiteral(" был изменен.") + kCrLf
                      + QStringLiteral("Сохранить изменения?"));
        if (answer == MessageBox::Answer::Cancel) {
            Cancel = kTrue;
            return;
        }
        if (answer == MessageBox::Answer::Yes && !SaveModifiedFile()) {
            Cancel = kTrue;
            return;
        }
    }
    CloseDocumentSteps();
}

// Writes the modified file back in the code page that save_code chooses. A
// failed write is reported with the choice to try again; after any other
// answer the document stays open, modified, with its text, so that no edit
// is lost and an exit in progress stops. False when it is to stay open.
bool frmContent::SaveModifiedFile()
{
    while (true) {
        DocumentRecord *r = record();
        if (r == nullptr)
            return false;
        const int save_code = programSettings().save_code;
        const int target = save_code == 1 ? r->code_file : save_code == 2 ? r->code_view : 1;
        const QString text =
            mdlFile::RecodeText(txtContent->text(), r->code_view, target, QStringLiteral("?"));
        r = record();
        if (r == nullptr)
            return false;
        if (mdlLibrary::FileSaveText(r->file_path, text)) {
            r->state = 2;
            return true;
        }
        if (reportWriteError(this, r->file_name) != MessageBox::Answer::TryAgain)
            return false;
    }
}

void frmContent::CloseDocumentSteps()
{
    DocumentRecord *r = record();
    if (r == nullptr)
        return;
    const int n = DocumentNumber();
    r->closed = true;
    if (r->state == 1 || r->state == 3)
        --r->state;
    m_closing = true;
    txtContent->clear();
    txtContent->emptyUndoHistory();
    mdlFile::DeactivateDocument(n);
    if (frmMain *frame = mainWindow()) {
        frame->sttMain->ClearPanels();
        frame->mnuView_WorkPanel->setChecked(false);
        frame->mnuView_WorkPanel->setEnabled(false);
    }
    mdlFile::RemoveDocumentTab(n);
    mdlFile::UpdateCommandState();
    DocumentCaption(false);
}
