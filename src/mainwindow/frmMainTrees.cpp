// frmMain: the colour, phrase and script trees of the service panel, their
// popup menus, the colour preview with its swatch and the script description.

#include "mainwindow/frmMain.h"

#include "core/ColorValues.h"
#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/OutlineTrees.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "documents/DocumentTable.h"
#include "documents/ScriptRunner.h"
#include "documents/frmContent.h"

#include <QAction>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTreeWidgetItem>

namespace {

const QString kNoColour = QStringLiteral("Цвет не выбран");
const QString kPasteAsCaption = QStringLiteral("Вставить как ");
const QLatin1String kSelectionMark("..");
const QLatin1Char kColourMark('|');

// The record index a node stands for: its key without the leading letter
// ("c12", "k3"); 0 for a node without one.
int recordIndex(const QTreeWidgetItem *node)
{
    return TreeView::NodeKey(node).mid(1).toInt();
}

// The record of the tree's selected node; 0 when the tree is empty or no node
// is selected.
int selectedRecord(const TreeView &tree)
{
    if (tree.NodeCount() < 1)
        return 0;
    const QTreeWidgetItem *node = tree.SelectedNode();
    return node ? recordIndex(node) : 0;
}

// A menu caption that shows `text` as it is: "&" would mark a mnemonic.
QString menuCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The colour tag template with the colour in place of every "|".
QString colourTag(const QString &value)
{
    QString tag = programSettings().pastecolor_tag;
    return tag.replace(kColourMark, value);
}

void setSwatchColour(QWidget *swatch, const QColor &colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

// The preview state for no colour: the swatch disabled in the panel's colour.
void showNoColour(frmMain &f)
{
    f.picServiseColorSelect()->setEnabled(false);
    f.lblServiseColor()->setText(kNoColour);
    setSwatchColour(f.picServiseColorSelect(), f.picServise->palette().color(QPalette::Window));
}

// A colour number (red + 256 * green + 65536 * blue) as a colour.
QColor colourOfNumber(const QString &number)
{
    const int n = number.toInt();
    return QColor(n % 256, n / 256 % 256, n / 65536 % 256);
}

QString numberOfColour(const QColor &colour)
{
    return QString::number(colour.red() + 256 * colour.green() + 65536 * colour.blue());
}

// The colour preview of the selected node of trvColor. Nothing happens while
// the tree is empty. Answers whether the node shows a colour.
bool previewColour(frmMain &f)
{
    if (f.trvColor()->NodeCount() < 1)
        return false;
    QString s = programTables().ColorItems.value(selectedRecord(*f.trvColor())).value;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    if (s.size() != 6 && s.size() != 7) {
        showNoColour(f);
        return false;
    }
    f.picServiseColorSelect()->setEnabled(true);
    f.lblServiseColor()->setText(QLatin1Char('#') + s);
    setSwatchColour(f.picServiseColorSelect(),
                    colourOfNumber(mdlLibrary::ColorConvert(s, 2, 1)));
    return true;
}

// Puts `value` into the document with the text on either side of the first
// ".." of `value` around the selection; without a ".." (or with one at the very
// start, when `markAtStart` is false) the whole value replaces the selection.
void pasteAroundSelection(frmContent &document, const QString &value, bool markAtStart)
{
    const qsizetype mark = value.indexOf(kSelectionMark);
    if (mark < 0 || (mark == 0 && !markAtStart)) {
        document.PasteText(value);
        return;
    }
    document.PasteText2(QString(), value.left(mark), value.mid(mark + kSelectionMark.size()));
}

// The items of a tree's popup menu.
struct PopupItems
{
    QAction *expand;
    QAction *coll;
    QAction *paste;
    QAction *paste2;
    QAction *refresh;
};

// Gives the popup items their enabled state for `node`, the selected node
// when a document is active (nullptr otherwise, which leaves only Refresh).
void enablePopupItems(const PopupItems &items, const QTreeWidgetItem *node, bool canPaste,
                      bool canPaste2)
{
    const bool hasChildren = node && node->childCount() > 0;
    items.expand->setEnabled(hasChildren && !node->isExpanded());
    items.coll->setEnabled(hasChildren && node->isExpanded());
    items.paste->setEnabled(node && canPaste);
    items.paste2->setEnabled(node && canPaste2);
    items.refresh->setEnabled(true);
}

// The selected node of the tree when a document is active and the node
// stands for a record; nullptr otherwise.
QTreeWidgetItem *popupNode(const frmMain &f, const TreeView &tree)
{
    if (!mdlFile::OpenDocumentWindow(f.document_active) || selectedRecord(tree) < 1)
        return nullptr;
    return tree.SelectedNode();
}

void setSelectedExpanded(TreeView &tree, bool expanded)
{
    if (QTreeWidgetItem *node = tree.SelectedNode())
        node->setExpanded(expanded);
}

} // namespace

// ---- Colour tree ---------------------------------------------------------------

void frmMain::trvColor_NodeClick(QTreeWidgetItem *)
{
    previewColour(*this);
}

void frmMain::trvColor_DblClick()
{
    if (!previewColour(*this))
        return;
    frmContent *document = mdlFile::OpenDocumentWindow(document_active);
    const QString value = programTables().ColorItems.value(selectedRecord(*trvColor())).value;
    if (!document || value.isEmpty())
        return;
    document->PasteText(value);
    Refocus();
}

void frmMain::trvColor_MouseDown(int Button, int, double, double)
{
    if (Button == 2)
        PopupMenu(mnuPopupColor);
}

void frmMain::picServiseColorSelect_Click()
{
    if (trvColor()->NodeCount() < 1 || !picServiseColorSelect()->isEnabled())
        return;
    const QString colour = mdlLibrary::ColorConvert(
        numberOfColour(picServiseColorSelect()->palette().color(QPalette::Window)), 1, 2);
    programSettings().color_pink = colour;
    mnuServis_SelColor_Click();
}

void frmMain::mnuPopupColor_Click()
{
    mnuPopupColor_PasteTag->setText(kPasteAsCaption + QStringLiteral("..."));
    const QTreeWidgetItem *node = popupNode(*this, *trvColor());
    const TreeItem item = programTables().ColorItems.value(node ? recordIndex(node) : 0);
    enablePopupItems({mnuPopupColor_Expand, mnuPopupColor_Coll, mnuPopupColor_Paste,
                      mnuPopupColor_Paste2, mnuPopupColor_Refresh},
                     node, !item.value.isEmpty(), !item.caption.isEmpty());
    mnuPopupColor_PasteTag->setEnabled(mnuPopupColor_Paste->isEnabled());
    if (node && !item.value.isEmpty())
        mnuPopupColor_PasteTag->setText(menuCaption(kPasteAsCaption + colourTag(item.value)));
}

void frmMain::mnuPopupColor_Expand_Click()
{
    setSelectedExpanded(*trvColor(), true);
}

void frmMain::mnuPopupColor_Coll_Click()
{
    setSelectedExpanded(*trvColor(), false);
}

void frmMain::mnuPopupColor_Paste_Click()
{
    trvColor_DblClick();
}

void frmMain::mnuPopupColor_PasteTag_Click()
{
    frmContent *document = mdlFile::OpenDocumentWindow(document_active);
    if (!document)
        return;
    if (const int n = selectedRecord(*trvColor()); n > 0)
        pasteAroundSelection(*document, colourTag(programTables().ColorItems.value(n).value), true);
    Refocus();
}

void frmMain::mnuPopupColor_Paste2_Click()
{
    frmContent *document = mdlFile::OpenDocumentWindow(document_active);
    if (!document)
        return;
    if (const int n = selectedRecord(*trvColor()); n > 0)
        document->PasteText(programTables().ColorItems.value(n).caption);
    Refocus();
}

void frmMain::mnuPopupColor_Refresh_Click()
{
    trvColor()->SetSelectedNode(nullptr);
    showNoColour(*this);
    mdlLoad::LoadTreeColors(programPaths().file_treecolors);
    mdlLoad::FillTreeColors();
}

// ---- Phrase tree ---------------------------------------------------------------

void frmMain::trvPhrase_DblClick()
{
    frmContent *document = mdlFile::OpenDocumentWindow(document_active);
    if (!document)
        return;
    if (const int n = selectedRecord(*trvPhrase()); n > 0) {
        const QString phrase = programTables().PhraseItems.value(n).value;
        if (!phrase.isEmpty())
            pasteAroundSelection(*document, phrase, false);
    }
    Refocus();
}

void frmMain::trvPhrase_MouseDown(int Button, int, double, double)
{
    if (Button == 2)
        PopupMenu(mnuPopupPhrase);
}

void frmMain::mnuPopupPhrase_Click()
{
    const QTreeWidgetItem *node = popupNode(*this, *trvPhrase());
    const TreeItem item = programTables().PhraseItems.value(node ? recordIndex(node) : 0);
    enablePopupItems({mnuPopupPhrase_Expand, mnuPopupPhrase_Coll, mnuPopupPhrase_Paste,
                      mnuPopupPhrase_Paste2, mnuPopupPhrase_Refresh},
                     node, !item.value.isEmpty(), !item.caption.isEmpty());
}

void frmMain::mnuPopupPhrase_Expand_Click()
{
    setSelectedExpanded(*trvPhrase(), true);
}

void frmMain::mnuPopupPhrase_Coll_Click()
{
    setSelectedExpanded(*trvPhrase(), false);
}

void frmMain::mnuPopupPhrase_Paste_Click()
{
    trvPhrase_DblClick();
}

void frmMain::mnuPopupPhrase_Paste2_Click()
{
    frmContent *document = mdlFile::OpenDocumentWindow(document_active);
    if (!document)
        return;
    if (const int n = selectedRecord(*trvPhrase()); n > 0)
        document->PasteText(programTables().PhraseItems.value(n).caption);
    Refocus();
}

void frmMain::mnuPopupPhrase_Refresh_Click()
{
    mdlLoad::LoadTreeAutoText(programPaths().file_treeautotext);
    mdlLoad::FillTreeAutoText();
}

// ---- Script tree ---------------------------------------------------------------

void frmMain::trvScript_NodeClick(QTreeWidgetItem *Node)
{
    if (Node)
        txtServiseScript->setPlainText(
            programTables().ScriptItems.value(recordIndex(Node)).description);
}

void frmMain::trvScript_DblClick()
{
    const int n = selectedRecord(*trvScript);
    if (n < 1)
        return;
    const QTreeWidgetItem *group = trvScript->SelectedNode()->parent();
    const int m = group ? recordIndex(group) : 0;
    txtServiseScript->setPlainText(programTables().ScriptItems.value(n).description);
    mdlFile::RunScriptNodeFiles(n, m);
}

void frmMain::trvScript_MouseDown(int Button, int, double, double)
{
    if (Button == 2)
        PopupMenu(mnuPopupScript);
}

void frmMain::mnuPopupScript_Click()
{
    const QTreeWidgetItem *node = popupNode(*this, *trvScript);
    const ScriptItem item = programTables().ScriptItems.value(node ? recordIndex(node) : 0);
    enablePopupItems({mnuPopupScript_Expand, mnuPopupScript_Coll, mnuPopupScript_Paste,
                      mnuPopupScript_Paste2, mnuPopupScript_Refresh},
                     node, !item.files.isEmpty(), !item.caption.isEmpty());
}

void frmMain::mnuPopupScript_Expand_Click()
{
    setSelectedExpanded(*trvScript, true);
}

void frmMain::mnuPopupScript_Coll_Click()
{
    setSelectedExpanded(*trvScript, false);
}

void frmMain::mnuPopupScript_Paste_Click()
{
    trvScript_DblClick();
}

void frmMain::mnuPopupScript_Paste2_Click()
{
    frmContent *document = mdlFile::OpenDocumentWindow(document_active);
    if (!document)
        return;
    if (const int n = selectedRecord(*trvScript); n > 0)
        document->PasteText(programTables().ScriptItems.value(n).caption);
    Refocus();
}

void frmMain::mnuPopupScript_Refresh_Click()
{
    txtServiseScript->clear();
    mdlLoad::LoadTreeScripts(programPaths().file_treescripts);
    mdlLoad::FillTreeScripts();
}
