// Keys typed into the controls of the side panel reach those controls, also
// where a menu item of the main window holds the same key: Delete in the
// project trees deletes their element, F6 renames, F5 refreshes the file
// panel, and the text of the active document stays as it was. In the editor
// the menu keys still act.

#include "TempProgramFolder.h"

#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/ProgramLoader.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "mainwindow/TabStrip.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "projects/CollectedFiles.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class TestPanelKeys : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;

    frmMain &f() { return *m_frame; }
    QString root() const { return m_folder->filePath(QStringLiteral("panel/")); }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    void showServicePane(const QString &key)
    {
        for (int i = 1; i <= f().sstServise->Count(); ++i) {
            if (f().sstServise->Key(i) == key)
                f().sstServise->Select(i);
        }
        QCOMPARE(f().sstServise->SelectedKey(), key);
    }

    // The control of the side panel that takes the keys, by its name in the
    // main window.
    QWidget *control(const QString &name)
    {
        if (name == QLatin1String("trvPr"))
            return f().trvProject->trvPr;
        if (name == QLatin1String("trvRec"))
            return f().trvProject->trvRec;
        if (name == QLatin1String("trvDir"))
            return f().trvDir->tree();
        if (name == QLatin1String("lstDirFiles"))
            return f().lstDirFiles->listView();
        if (name == QLatin1String("cmbDrive"))
            return f().cmbDrive->combo();
        return nullptr;
    }

    QStringList listed()
    {
        QStringList names;
        QStandardItemModel *model = f().lstDirFiles->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->item(row)->data(QuFSOBrowse::KeyRole).toString();
        return names;
    }

    EditorControl *editor() { return documentTable().documents.value(1)->txtContent; }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook(
            [](const MessageBox::Request &) { return MessageBox::Answer::Yes; });
        QVERIFY(writeFile(root() + QStringLiteral("one.htm"), "<p>one</p>"));
        QVERIFY(writeFile(root() + QStringLiteral("site.xml"),
                          "<project version=\"1.9\"><file path=\"one.htm\"/></project>"));

        m_frame = std::make_unique<frmMain>();
        mdlLoad::LoadProgram();
        m_frame->resize(1000, 720);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        mdlLoad::LoadTabImages();
        ProgramLoaded() = true;
        programSettings().path_open = root();
        f().SyncFilePanelPath();
        f().lstDirFiles->setPattern(QStringLiteral("*.*"));

        // A document whose whole text is selected: every menu key that edits
        // would change it.
        mdlFile::CreateDocumentWindow(QStringLiteral("new"), QStringLiteral("txt"), QString(),
                                      QStringLiteral("abc def"), false, true);
        QCOMPARE(f().document_active, 1);
        editor()->selectAll();

        // A project with one file, and that file collected.
        mdlProject::ProjectOpen(root() + QStringLiteral("site.xml"));
        QCOMPARE(f().trvProject->trvPr->NodeCount(), 2);
        quProjectFun::RecStructure() = 0;
        mdlProject::RecAddPath(root() + QStringLiteral("one.htm"));
        QCOMPARE(f().trvProject->trvRec->NodeCount(), 1);
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    // Each row: a key that a side-panel control acts on and that a menu item
    // holds too (Delete: Edit > Delete; Shift+F5, Shift+F6: the case changes
    // of View > Text case).
    void panelControlsTakeTheirKeys_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Delete, project tree") << "project" << "trvPr" << int(Qt::Key_Delete) << none;
        QTest::newRow("Shift+F6, project tree") << "project" << "trvPr" << int(Qt::Key_F6) << shift;
        QTest::newRow("Delete, collected files") << "project" << "trvRec" << int(Qt::Key_Delete) << none;
        QTest::newRow("Shift+F5, folder tree") << "files" << "trvDir" << int(Qt::Key_F5) << shift;
        QTest::newRow("Shift+F5, file list") << "files" << "lstDirFiles" << int(Qt::Key_F5) << shift;
        QTest::newRow("Shift+F5, drive combo") << "files" << "cmbDrive" << int(Qt::Key_F5) << shift;
    }
    void panelControlsTakeTheirKeys()
    {
        QFETCH(QString, pane);
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showServicePane(pane);
        QWidget *target = control(name);
        QVERIFY(target);
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        if (auto *tree = qobject_cast<quPanelTree *>(target))
            tree->SetSelectedNode(tree->Node(tree->NodeCount()));
        QVERIFY(writeFile(root() + QStringLiteral("new.htm"), "<p>new</p>"));

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // The document keeps its text and selection.
        QCOMPARE(editor()->text(), QStringLiteral("abc def"));
        QCOMPARE(editor()->selectedText(), QStringLiteral("abc def"));
        // The control did what its key means.
        if (name == QLatin1String("trvPr") && key == Qt::Key_Delete)
            QCOMPARE(f().trvProject->trvPr->NodeCount(), 1);
        else if (name == QLatin1String("trvPr"))
            QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget())); // the label editor
        else if (name == QLatin1String("trvRec"))
            QCOMPARE(f().trvProject->trvRec->NodeCount(), 0);
        else if (name == QLatin1String("lstDirFiles"))
            QVERIFY(listed().contains(QStringLiteral("new.htm")));
        QVERIFY(target->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == target);
    }

    // The same keys typed into the editor run the menu items.
    void editorKeepsTheMenuKeys()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        editor()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), editor());
        QTest::keyClick(editor(), Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(editor()->text(), QStringLiteral("Abc Def"));
        QTest::keyClick(editor(), Qt::Key_Delete);
        QCOMPARE(editor()->text(), QString());
        QCOMPARE(f().trvProject->trvPr->NodeCount(), 2);
        QCOMPARE(f().trvProject->trvRec->NodeCount(), 1);
    }
};

QTEST_MAIN(TestPanelKeys)
#include "tst_panelkeys.moc"
