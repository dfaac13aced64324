#pragma once

// frmContent: the document window, one per open document, a child window of
// the main window's document area (QMdiArea). It holds the editor
// `txtContent`, the narrow panel toolbar `tlbPanel` at its left edge and the
// holder `picBrowser` of the preview pane `brwIE`, which exists only while the
// preview is shown.
//
// The window knows its document number through its tag (decimal text, written
// by the routine that creates it) and reads and writes its DocumentRecord in
// documentTable() in place.
//
// Life of a window, as the creating routines drive it:
//     auto *w = new frmContent;
//     documentTable().documents[n] = w;
//     w->SetTag(QString::number(n));
//     w->Load();          // into the main window's document area, Form_Load
//     w->show();
//     w->SetFocusForm();
//     w->SetCaption(name);
// Closing goes through close() (the window system's close request), which
// runs Form_QueryUnload; close() answers false when the document stays open.
// A closed window deletes itself later, and its slot in `documents` then holds
// nullptr; its record stays, marked `closed`.

#include <QList>
#include <QMdiSubWindow>
#include <QString>

#include <optional>
#include <utility>

class EditorControl;
class HtmlViewer;
class QMimeData;
class ToolBar;
struct DocumentRecord;

class frmContent : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit frmContent(QWidget *parent = nullptr);
    ~frmContent() override;

    // ---- Public variables -------------------------------------------------
    // True while the preview pane is shown instead of the editor.
    bool browse_mode = false;
    // True while the panel toolbar is shown; changed only by PanelVisible.
    bool panel_visible = true;
    // Full path of the document's preview temporary file.
    QString filetmp_path;

    // ---- The window as a form ---------------------------------------------
    // The tag: the document number as decimal text.
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }
    // The number the tag holds; 0 when it holds none.
    int DocumentNumber() const;
    // Puts the window into the main window's document area (when there is a
    // main window) and runs Form_Load. Call once, after SetTag.
    void Load();
    // The window's own caption.
    QString Caption() const;
    void SetCaption(const QString &caption);
    // Window state: 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void SetWindowState(int state);

    // ---- Public operations, in their published order ----------------------
    void SetFocusForm();                                  // 1
    void SetFocusForm2();                                 // 2
    void Form_Activate();                                 // 3
    void ViewSpaceChange(bool type_space);                // 4
    void FindText();                                      // 5
    void FindNextText();                                  // 6
    void GotoLine();                                      // 7
    void ReplaceText();                                   // 8
    void ChangeView();                                    // 9
    void ViewBrowser();                                   // 10
    void PrintText();                                     // 11
    // The whole text becomes `new_text`, held in view code page
    // `code_view`, as one undo step that switches the code page too.
    void PasteReCode(const QString &new_text, int code_view); // 12
    void SelectAllText();                                 // 13
    void SelectLineText();                                // 14
    void SpaceDelText(int type_del);                      // 15
    void PasteText(const QString &phrase_text);           // 16
    void PasteText2(const QString &center, const QString &before,
                    const QString &after);                // 17
    void Undo();                                          // 18
    void Redo();                                          // 19
    void ClipboardCopy();                                 // 20
    void ClipboardCut();                                  // 21
    void ClipboardDel();                                  // 22
    void ClipboardPaste();                                // 23
    void PanelVisible(bool new_visible);                  // 24
    void RegistrText(int type_registr);                   // 25
    void PositionCursor(int new_line, int new_col);       // 26
    int PositionLine();                                   // 27
    int PositionCol();                                    // 28
    void Size_Exchange();                                 // 29
    void Change_Position();                               // 30
    void Form_Resize();                                   // 31
    // Cancel is -1 (True) on return when the window must stay open, 0 when
    // it may close. UnloadMode is not looked at.
    void Form_QueryUnload(qint16 &Cancel, qint16 &UnloadMode); // 32

    // ---- Controls -----------------------------------------------------------
    ToolBar *tlbPanel = nullptr;       // 15 buttons in one column
    EditorControl *txtContent = nullptr;
    QWidget *picBrowser = nullptr;     // holder of the preview; hidden in edit view
    HtmlViewer *brwIE = nullptr;       // the preview; nullptr while the editor is shown

    // ---- Handlers (connected to the controls' signals) ---------------------
    void Form_KeyDown(int &KeyCode, int &Shift);
    void txtContent_KeyDown(int KeyCode, int Shift, bool &suppress);
    // `ownPress` as EditorControl::keyUp gives it.
    void txtContent_KeyUp(int KeyCode, int Shift, bool ownPress);
    void txtContent_Change();
    void txtContent_MouseDown();
    void txtContent_MouseUp();
    void txtContent_MatchSelected();
    void txtContent_ContextMenu(const QPoint &globalPos);
    void tlbPanel_ButtonClick(const QString &Key);
    void brwIE_KeyDown(int KeyCode, int Shift);
    void brwIE_ReturnFocus();
    void picBrowser_Resize();
    void Form_OLEDragDrop(const QMimeData *Data);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A new document window takes three quarters of the document area, so a
    // cascade or a restore never leaves it at a bare title bar.
    QSize sizeHint() const override;
    void focusInEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Structure, activation, caption (frmContent.cpp).
    void buildControls();
    void buildPanelToolbar();
    void Form_Load();
    void Form_GotFocus();
    void Form_Deactivate();
    void Form_Unload();
    void ActivateNextDocument(bool previous);
    void DocumentKeyDown(int &KeyCode, int &Shift);
    void DocumentCaption(bool active);
    void onWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    // The window's record; nullptr when its number is outside the table.
    DocumentRecord *record() const;
    // Whether the window is shown, numbered and still open.
    bool isLiveDocument() const;

    // Editing (frmContentEditing.cpp).
    void replaceSelectionKeepingIt(const QString &text);
    void SetViewCodePage(int code_view);
    // Status-bar panel 4: the file's and the view's code page.
    void ShowCodePages();

    // Keys and tag insertion (frmContentKeys.cpp).
    void CommentSelection();
    static QString FirstLine(const QString &text);
    void ActivateDocumentOfTab(int digit);
    void sendEditorKey(int qtKey);

    // Preview and outer browser (frmContentPreview.cpp).
    bool GetTmpFileSetting(bool pane) const;
    bool GetServerSetting(bool pane) const;
    std::optional<QString> MapPreviewPath(const QString &path, bool pane) const;
    QString ApplyReplaceList1(const QString &text, bool pane) const;
    QString ApplyReplaceList2(const QString &text, bool pane) const;
    void PreparePreviewText(bool use_temporary, bool pane);
    void PrepareBrowserView(bool outer);
    void ShowBrowserPane(bool mode);
    void BrowserKeyDown(int KeyCode, bool shift, bool ctrl, bool alt);
    bool WritePreviewFile();
    void createPreview();
    void releasePreview();

    // Closing (frmContentClose.cpp).
    bool SaveModifiedFile();
    void CloseDocumentSteps();

    QString m_tag;
    QString m_caption; // the caption shown while the window is not maximised
    bool m_loaded = false;
    bool m_closing = false;
    QWidget *m_client = nullptr; // the window's inner area, parent of the controls
    // The view code pages before and after each conversion of the text, by
    // the mark of its undo step.
    QList<std::pair<int, int>> m_recodings;
};
