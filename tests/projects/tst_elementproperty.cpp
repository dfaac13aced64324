// The element property dialog: loading the fields, saving and cancelling,
// the checks that keep "Сохранить" disabled, and when the project is marked.

#include "ProjectTestView.h"

#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "projects/ElementProperty.h"
#include "projects/quProjectProperty.h"
#include "projects/quProjectTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <unistd.h>

using namespace quProjectFun;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

quProjectElement *addElement(quProjectElement *parent, int type, const QString &path)
{
    quProjectElement *e = parent->Children.Add();
    e->Parent = parent;
    e->Project = type == quProjectType::Project ? e : parent->Project;
    e->TypeEl = type;
    e->Path = path;
    SetElementIcon(e);
    return e;
}

// Runs the dialog through ShowElementProperty; `act` works on it while it is
// shown and must close it.
void showAndAct(quProjectElement *element, const std::function<void(quProjectProperty &)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<quProjectProperty *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(*dialog);
    });
    ShowElementProperty(element);
}

} // namespace

class TestElementProperty : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_base;
    std::unique_ptr<ProjectFixture> m_fixture;
    quProjectElement *m_project = nullptr;

    // A dialog on `element`, not shown.
    std::unique_ptr<quProjectProperty> open(quProjectElement *element)
    {
        PropertyElement() = element;
        auto dialog = std::make_unique<quProjectProperty>();
        PropertyElement() = nullptr;
        return dialog;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_base = m_dir.path() + u'/';
        writeFile(m_base + "project.xml", "<?xml version=\"1.0\"?><project version=\"1.9\"/>");
        writeFile(m_base + "a.txt");
        writeFile(m_base + "b.txt");
        QDir().mkpath(m_base + "sub");
        writeFile(m_base + "names/x\\y.txt");
        writeFile(m_base + "names/d/a.txt");
        QDir().mkpath(m_base + "names/e\\f");
        QFile::link(m_base + "names/d", m_base + "link");
    }
    void init()
    {
        m_fixture = std::make_unique<ProjectFixture>();
        m_project = addElement(ProjectFixture::root(), quProjectType::Project, m_base + "project.xml");
        // An open project has read its file.
        RecordOwnFile(m_project, m_project->Path);
        ElementAddNode(m_project);
        m_project->Changed = false;
    }
    void cleanup()
    {
        SystemDialogs::removeTestHook();
        MessageBox::removeTestHook();
        m_fixture.reset();
    }

    void fieldsLoadAndSaveBack()
    {
        quProjectElement *folder = addElement(m_project, quProjectType::Folder, m_base + "sub/");
        folder->Title = "Исходники";
        folder->Descr = "описание";
        folder->ExtChoice = true;
        folder->Ext = "htm;html";
        folder->ParserFolder = true;
        folder->ParserSubFolder = true;
        folder->ExpandedLoad = false;
        folder->IsHand = false;
        auto dialog = open(folder);
        QCOMPARE(dialog->txtTitle->text(), QString("Исходники"));
        QCOMPARE(dialog->txtPath->text(), m_base + "sub/");
        QCOMPARE(dialog->txtDescr->toPlainText(), QString("описание"));
        QCOMPARE(dialog->cmbTypeEl->currentText(), QString("Каталог"));
        QVERIFY(dialog->chcSaveInProject->isChecked()); // always, even for a parser-made element
        QVERIFY(!dialog->chcExpandLoad->isChecked());
        QVERIFY(dialog->chcParser->isChecked() && dialog->chcParserSubfolders->isChecked());
        QVERIFY(dialog->chcLoadExt->isChecked());
        QCOMPARE(dialog->txtLoadExt->text(), QString("htm;html"));
        QVERIFY(dialog->cmmSave->isEnabled());
        QVERIFY(dialog->cmbTypeEl->isEnabled());

        dialog->txtTitle->setText("Новое");
        dialog->txtDescr->setPlainText("другое");
        dialog->txtLoadExt->setText("css");
        dialog->chcExpandLoad->setChecked(true);
        dialog->chcParserSubfolders->setChecked(false);
        dialog->cmmSave->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(folder->Title, QString("Новое"));
        QCOMPARE(folder->Descr, QString("другое"));
        QCOMPARE(folder->Ext, QString("css"));
        QVERIFY(folder->ExpandedLoad && folder->ParserFolder && !folder->ParserSubFolder);
        QVERIFY(folder->IsHand);
        QCOMPARE(folder->Name, QString("sub"));
    }

    void cancelChangesNothing()
    {
        quProjectElement *file = addElement(m_project, quProjectType::File, m_base + "a.txt");
        ElementAddNode(file);
        showAndAct(file, [](quProjectProperty &d) {
            d.txtTitle->setText("другое");
            d.cmbTypeEl->setCurrentIndex(2);
            d.txtDescr->setPlainText("x");
            d.cmmCancel->click();
        });
        QCOMPARE(file->Title, QString("a.txt"));
        QCOMPARE(file->TypeEl, quProjectType::File);
        QVERIFY(file->Descr.isEmpty());
        QVERIFY(!m_project->Changed);
        QCOMPARE(m_fixture->view.node(file->Key)->text, QString("a.txt"));
    }

    void invalidInputDisablesSave_data()
    {
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("titleError");
        QTest::addColumn<bool>("pathError");
        QTest::newRow("existing file") << 3 << "a.txt" << "t" << false << false;
        QTest::newRow("empty title") << 3 << "a.txt" << "" << true << false;
        QTest::newRow("missing file") << 3 << "none.txt" << "t" << false << true;
        QTest::newRow("folder naming a file") << 1 << "a.txt" << "t" << false << true;
        QTest::newRow("existing folder") << 1 << "sub/" << "t" << false << false;
        QTest::newRow("project not a project file") << 0 << "a.txt" << "t" << false << true;
        QTest::newRow("project file") << 0 << "project.xml" << "t" << false << false;
        QTest::newRow("virtual folder, any path") << 2 << "no/such" << "t" << false << false;
        QTest::newRow("both wrong") << 3 << "" << "" << true << true;
    }
    void invalidInputDisablesSave()
    {
        QFETCH(int, typeIndex);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(bool, titleError);
        QFETCH(bool, pathError);
        quProjectElement *file = addElement(m_project, quProjectType::File, m_base + "a.txt");
        auto dialog = open(file);
        dialog->cmbTypeEl->setCurrentIndex(typeIndex);
        dialog->txtPath->setText(path.isEmpty() ? path : m_base + path);
        dialog->txtTitle->setText(title);
        QCOMPARE(dialog->imgErrorTitle->isHidden(), !titleError);
        QCOMPARE(dialog->imgErrorPath->isHidden(), !pathError);
        QCOMPARE(dialog->cmmSave->isEnabled(), !titleError && !pathError);
    }

    // The project file lists each path of a kind once: a path that a
    // sibling, hand-made or parser-made, has as the same kind is refused like
    // an invalid one, in whatever spelling it is typed.
    void pathListedBySiblingDisablesSave_data()
    {
        QTest::addColumn<int>("siblingType");
        QTest::addColumn<bool>("siblingHand");
        QTest::addColumn<QString>("siblingPath");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("pathError");
        const int file = quProjectType::File;
        const int project = quProjectType::Project;
        QTest::newRow("path of a sibling file") << file << true << "a.txt" << file << "a.txt" << true;
        QTest::newRow("kind of a sibling project") << project << true << "project.xml" << project << "project.xml"
                                                   << true;
        QTest::newRow("same path, other kind") << project << true << "project.xml" << file << "project.xml"
                                               << false;
        QTest::newRow("parser-made sibling") << file << false << "a.txt" << file << "a.txt" << true;
        QTest::newRow("folder//name") << file << true << "a.txt" << file << "/a.txt" << true;
        QTest::newRow("./name") << file << true << "a.txt" << file << "./a.txt" << true;
        QTest::newRow("sub/../name") << file << true << "a.txt" << file << "sub/../a.txt" << true;
        QTest::newRow(".. after a linked folder")
            << file << false << "names/d/a.txt" << file << "link/../d/a.txt" << true;
        QTest::newRow("virtual folder") << int(quProjectType::VirtualFolder) << true << "" << int(quProjectType::VirtualFolder)
                                        << "" << false;
    }
    void pathListedBySiblingDisablesSave()
    {
        QFETCH(int, siblingType);
        QFETCH(bool, siblingHand);
        QFETCH(QString, siblingPath);
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(bool, pathError);
        quProjectElement *sibling = addElement(m_project, siblingType, siblingPath.isEmpty() ? siblingPath : m_base + siblingPath);
        sibling->IsHand = siblingHand;
        quProjectElement *edited = addElement(m_project, quProjectType::File, m_base + "b.txt");
        edited->IsHand = true;
        auto dialog = open(edited);
        QVERIFY(dialog->cmmSave->isEnabled());
        dialog->cmbTypeEl->setCurrentIndex(type - quProjectType::Project);
        dialog->txtPath->setText(path.isEmpty() ? path : m_base + path);
        QCOMPARE(dialog->imgErrorPath->isHidden(), !pathError);
        QCOMPARE(dialog->cmmSave->isEnabled(), !pathError);
    }

    // What the path box holds is saved cleaned, and so written: never as a
    // relative text that would read back from the root.
    void typedPathIsSavedCleaned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved"); // below the project's folder, as the file writes it
        QTest::newRow("folder//name") << m_base + "/a.txt" << "a.txt";
        QTest::newRow("./name") << m_base + "./a.txt" << "a.txt";
        QTest::newRow("sub/../name") << m_base + "sub/../a.txt" << "a.txt";
        QTest::newRow(".. after a linked folder") << m_base + "link/../d/a.txt" << "names/d/a.txt";
        QTest::newRow("relative to the project's folder") << "sub/../a.txt" << "a.txt";
    }
    void typedPathIsSavedCleaned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        const QString holderFile =
            writeFile(m_base + "holder.xml", "<project version=\"1.9\"><file path=\"b.txt\"/></project>");
        quProjectElement *holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        quProjectElement *file = holder->Children.Item(1);
        auto dialog = open(file);
        dialog->txtPath->setText(typed);
        QVERIFY(dialog->cmmSave->isEnabled());
        dialog->cmmSave->click();
        QCOMPARE(file->Path, m_base + saved);
        QVERIFY(ProjectSave(holderFile, holder));
        QVERIFY2(readFile(holderFile).contains("<file path=\"" + saved.toUtf8() + '"'),
                 readFile(holderFile).constData());
    }

    void modifiedOnlyOnRealChange_data()
    {
        QTest::addColumn<bool>("parserMade");
        QTest::addColumn<QString>("newTitle");
        QTest::addColumn<bool>("modified");
        QTest::newRow("untouched hand-made") << false << QString() << false;
        QTest::newRow("title changed") << false << "Другое" << true;
        QTest::newRow("parser-made becomes hand-made") << true << QString() << true;
    }
    void modifiedOnlyOnRealChange()
    {
        QFETCH(bool, parserMade);
        QFETCH(QString, newTitle);
        QFETCH(bool, modified);
        quProjectElement *file = addElement(m_project, quProjectType::File, m_base + "a.txt");
        file->IsHand = !parserMade;
        ElementAddNode(file);
        showAndAct(file, [newTitle](quProjectProperty &d) {
            if (!newTitle.isEmpty())
                d.txtTitle->setText(newTitle);
            d.cmmSave->click();
        });
        QCOMPARE(m_project->Changed, modified);
        QVERIFY(file->IsHand);
        QCOMPARE(m_fixture->view.node(file->Key)->text, file->Title);
    }

    // A nested project turned into a file is written differently by the
    // enclosing project's file, so that project is marked as well.
    void typeChangeMarksTheHoldingProject()
    {
        quProjectElement *nested = addElement(
            m_project, quProjectType::Project,
            writeFile(m_base + "inner.xml", "<project version=\"1.9\"/>"));
        ElementAddNode(nested);
        nested->Changed = false;
        showAndAct(nested, [](quProjectProperty &d) {
            d.cmbTypeEl->setCurrentIndex(quProjectType::File - quProjectType::Project);
            d.cmmSave->click();
        });
        QCOMPARE(nested->TypeEl, quProjectType::File);
        QVERIFY(m_project->Changed);
    }

    // A nested project in a subfolder that the dialog turns into a file or a
    // virtual folder passes its elements to the project that holds it: that
    // project's file keeps their paths, and a rename below it afterwards
    // marks that project and reaches its file.
    void formerProjectPassesItsElementsToTheHolder_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("file") << int(quProjectType::File);
        QTest::newRow("virtual folder") << int(quProjectType::VirtualFolder);
    }
    void formerProjectPassesItsElementsToTheHolder()
    {
        QFETCH(int, type);
        const QString folder = m_base + "holder/";
        writeFile(folder + "sub/own.htm");
        writeFile(folder + "sub/p.xml", "<project version=\"1.9\"><file path=\"own.htm\"/></project>");
        const QString holderFile = writeFile(
            folder + "q.xml", "<project version=\"1.9\"><project path=\"sub/p.xml\"/></project>");
        quProjectElement *holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        quProjectElement *nested = holder->Children.Item(1);
        quProjectElement *own = nested->Children.Item(1);
        QVERIFY(own);
        showAndAct(nested, [type](quProjectProperty &d) {
            d.cmbTypeEl->setCurrentIndex(type - quProjectType::Project);
            if (type == quProjectType::VirtualFolder)
                d.txtPath->clear();
            d.cmmSave->click();
        });
        QCOMPARE(nested->TypeEl, type);
        QCOMPARE(nested->Project, holder);
        QCOMPARE(own->Project, holder);
        QVERIFY(holder->Changed);
        QVERIFY(ProjectSave(holderFile, holder));

        quProjectTree::ElementRenameEnd(own->Key, QStringLiteral("Свой"));
        QVERIFY(holder->Changed);
        QVERIFY(ProjectSave(holderFile, holder));

        ElementDelete(holder);
        holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        const quProjectElement *reread = holder->Children.Item(1);
        QCOMPARE(reread->TypeEl, type);
        QCOMPARE(reread->Path, type == quProjectType::File ? folder + "sub/p.xml" : QString());
        QCOMPARE(reread->Children.Count(), 1);
        QCOMPARE(reread->Children.Item(1)->Path, folder + "sub/own.htm");
        QCOMPARE(reread->Children.Item(1)->Title, QStringLiteral("Свой"));
    }

    // A file element naming another project's file, made a project in the
    // dialog, reads that file before anything can save it: a save keeps the
    // file's elements and its title, or writes the title the user typed. An
    // element below it from the holding project's file passes to it.
    void newProjectReadsItsFileFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("title left as it was") << QString() << "R";
        QTest::newRow("title typed") << "Раздел" << "Раздел";
    }
    void newProjectReadsItsFileFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        const QString folder = m_base + "other/";
        writeFile(folder + "r1.htm");
        writeFile(folder + "x.htm");
        const QString otherFile = writeFile(
            folder + "r.xml", "<project version=\"1.9\" title=\"R\"><file path=\"r1.htm\"/></project>");
        quProjectElement *holder = ProjectOpenFile(
            writeFile(folder + "q.xml", "<project version=\"1.9\"><file path=\"r.xml\">"
                                        "<file path=\"x.htm\"/></file></project>"),
            nullptr);
        QVERIFY(holder);
        quProjectElement *element = holder->Children.Item(1);
        showAndAct(element, [typed](quProjectProperty &d) {
            d.cmbTypeEl->setCurrentIndex(quProjectType::Project - quProjectType::Project);
            if (!typed.isEmpty())
                d.txtTitle->setText(typed);
            d.cmmSave->click();
        });
        QCOMPARE(element->TypeEl, quProjectType::Project);
        QCOMPARE(element->Project, element);
        QCOMPARE(element->Title, title);
        QCOMPARE(m_fixture->view.node(element->Key)->text, title);
        QCOMPARE(element->Children.Count(), 2);
        for (const quProjectElement *child : element->Children)
            QCOMPARE(child->Project, element);

        QVERIFY(ProjectSave(element->Path, element));
        const QByteArray saved = readFile(otherFile);
        QVERIFY2(saved.contains("title=\"" + title.toUtf8() + "\""), saved.constData());
        QVERIFY2(saved.contains("<file path=\"r1.htm\"/>"), saved.constData());
        QVERIFY2(saved.contains("<file path=\"x.htm\"/>"), saved.constData());
    }

    // A nested project made a file and then a project again, with or without
    // a save and a new opening of the holding project between, keeps its
    // elements and reads its file without adding them a second time.
    void kindRoundTripKeepsEachElementOnce_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("in one go") << false;
        QTest::newRow("saved and opened again between") << true;
    }
    void kindRoundTripKeepsEachElementOnce()
    {
        QFETCH(bool, reopen);
        const QString folder = m_base + "trip/";
        writeFile(folder + "sub/own.htm");
        writeFile(folder + "sub/g.htm");
        const QString nestedFile = writeFile(
            folder + "sub/p.xml", "<project version=\"1.9\"><file path=\"own.htm\"/>"
                                  "<folder title=\"G\"><file path=\"g.htm\"/></folder></project>");
        const QString holderFile = writeFile(
            folder + "q.xml", "<project version=\"1.9\"><project path=\"sub/p.xml\"/></project>");
        const auto changeKind = [](quProjectElement *element, int type) {
            showAndAct(element, [type](quProjectProperty &d) {
                d.cmbTypeEl->setCurrentIndex(type - quProjectType::Project);
                d.cmmSave->click();
            });
        };
        quProjectElement *holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        changeKind(holder->Children.Item(1), quProjectType::File);
        if (reopen) {
            QVERIFY(ProjectSave(holderFile, holder));
            ElementDelete(holder);
            holder = ProjectOpenFile(holderFile, nullptr);
            QVERIFY(holder);
        }
        quProjectElement *nested = holder->Children.Item(1);
        changeKind(nested, quProjectType::Project);
        QCOMPARE(nested->TypeEl, quProjectType::Project);
        QCOMPARE(nested->Children.Count(), 2);
        QCOMPARE(m_fixture->view.childTexts(nested->Key), QStringList({"own.htm", "G"}));
        QCOMPARE(m_fixture->view.childTexts(nested->Children.Item(2)->Key), QStringList{"g.htm"});
        QVERIFY(ProjectSave(nestedFile, nested));
        const QByteArray saved = readFile(nestedFile);
        QVERIFY2(saved.count("own.htm") == 1 && saved.count("g.htm") == 1, saved.constData());
    }

    // A nested project given another file marks the project whose file
    // records its path, so that a save writes the new path there. It holds
    // exactly what the file it now names gives, read before anything can
    // save it, and is itself marked only for a title typed over the file's;
    // a file that a project above it reads is not read, and its save leaves
    // that file.
    void nestedProjectGivenAnotherFile_data()
    {
        QTest::addColumn<QString>("target"); // below the holding project's folder
        QTest::addColumn<QString>("typed");  // the title typed, "" for none
        QTest::addColumn<QStringList>("nodes"); // below the nested project
        QTest::addColumn<bool>("savable");
        QTest::newRow("another project's file") << "b.xml" << "" << QStringList{"b1.htm"} << true;
        QTest::newRow("another project's file, title typed")
            << "b.xml" << "Т" << QStringList{"b1.htm"} << true;
        QTest::newRow("the holding project's file") << "q.xml" << "" << QStringList{} << false;
    }
    void nestedProjectGivenAnotherFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, typed);
        QFETCH(QStringList, nodes);
        QFETCH(bool, savable);
        const QString folder = m_base + "moved/";
        writeFile(folder + "sub/own.htm");
        writeFile(folder + "b1.htm");
        writeFile(folder + "b.xml", "<project version=\"1.9\" title=\"B\"><file path=\"b1.htm\"/></project>");
        writeFile(folder + "sub/p.xml", "<project version=\"1.9\"><file path=\"own.htm\"/></project>");
        const QString holderFile = writeFile(
            folder + "q.xml", "<project version=\"1.9\"><project path=\"sub/p.xml\"/></project>");
        quProjectElement *holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        quProjectElement *nested = holder->Children.Item(1);
        const QString targetPath = folder + target;
        showAndAct(nested, [targetPath, typed](quProjectProperty &d) {
            d.txtPath->setText(targetPath);
            if (!typed.isEmpty())
                d.txtTitle->setText(typed);
            d.cmmSave->click();
        });
        QCOMPARE(nested->Path, targetPath);
        QVERIFY(holder->Changed);
        QCOMPARE(nested->Changed, !typed.isEmpty());
        QCOMPARE(m_fixture->view.childTexts(nested->Key), nodes);

        const QByteArray before = readFile(targetPath);
        QCOMPARE(ProjectSave(targetPath, nested), savable);
        const QByteArray after = readFile(targetPath);
        if (savable) {
            const QByteArray title = typed.isEmpty() ? "B" : typed.toUtf8();
            QVERIFY2(after.contains("title=\"" + title + '"') && after.contains("<file path=\"b1.htm\"/>")
                         && !after.contains("own.htm"),
                     after.constData());
        } else {
            QCOMPARE(after, before);
        }
        QVERIFY(ProjectSave(holderFile, holder));
        const QByteArray holderSaved = readFile(holderFile);
        QVERIFY2(holderSaved.contains("<project path=\"" + target.toUtf8() + "\""),
                 holderSaved.constData());
    }

    // A project without a file of its own given one in the dialog keeps its
    // elements, title and description: they reach the new file at its next
    // save. A file that lists elements already is refused like a file that
    // is no project file, so two projects are never merged.
    void projectWithoutFileGivenOne_data()
    {
        QTest::addColumn<QByteArray>("listed"); // by the file given
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a file listing no elements") << QByteArray() << true;
        QTest::newRow("a file listing elements") << QByteArray("<file path=\"b.txt\"/>") << false;
    }
    void projectWithoutFileGivenOne()
    {
        QFETCH(QByteArray, listed);
        QFETCH(bool, accepted);
        ElementDelete(m_project); // Save All writes only the projects of this test
        const QString folder = m_base + "first/";
        QDir(folder).removeRecursively();
        writeFile(folder + "f.htm");
        writeFile(folder + "b.txt");
        const QString oFile =
            writeFile(folder + "o.xml", "<project version=\"1.9\" title=\"O\">" + listed + "</project>");
        const QByteArray oBefore = readFile(oFile);
        const QString pFile = writeFile(
            folder + "p.xml", "<project version=\"1.9\" title=\"P\"><project title=\"W\" descr=\"w\">"
                              "<file path=\"f.htm\"/></project></project>");
        quProjectElement *holder = ProjectOpenFile(pFile, nullptr);
        QVERIFY(holder);
        quProjectElement *w = holder->Children.Item(1);
        QVERIFY(w->Path.isEmpty());
        holder->Changed = false;
        bool saveEnabled = false;
        bool warned = false;
        showAndAct(w, [&](quProjectProperty &d) {
            d.txtPath->setText(oFile);
            saveEnabled = d.cmmSave->isEnabled();
            warned = !d.imgErrorPath->isHidden();
            (saveEnabled ? d.cmmSave : d.cmmCancel)->click();
        });
        QCOMPARE(saveEnabled, accepted);
        QCOMPARE(warned, !accepted);
        QCOMPARE(m_fixture->view.childTexts(w->Key), QStringList{"f.htm"});
        QCOMPARE(w->Title, QStringLiteral("W"));
        QCOMPARE(w->Path, accepted ? oFile : QString());
        QCOMPARE(holder->Changed, accepted);
        if (!accepted)
            return;
        QVERIFY(w->Changed);
        QCOMPARE(readFile(oFile), oBefore);

        QVERIFY(ProjectSaveAll().isEmpty());
        const QByteArray saved = readFile(oFile);
        QVERIFY2(saved.contains("title=\"W\"") && saved.contains("descr=\"w\"")
                     && saved.contains("<file path=\"f.htm\"/>"),
                 saved.constData());
        QVERIFY2(readFile(pFile).contains("<project path=\"o.xml\""), readFile(pFile).constData());
    }

    // What a project held under its old file stays with that file: the
    // unsaved changes of the files whose elements leave the tree (its own, or
    // that of a project below it) are written first, and the new file gets
    // none of them. When the old file cannot be written, the failure is
    // reported and the project keeps its file and its elements.
    // Another name of the project's own file (a hard link) is no other
    // file: the project keeps what it holds, its unsaved edit too, and saves
    // it under the new name.
    void projectGivenAnotherNameOfItsFileKeepsItsElements()
    {
        const QString folder = m_base + "linked/";
        writeFile(folder + "own.htm");
        const QString own =
            writeFile(folder + "p.xml", "<project version=\"1.9\"><file path=\"own.htm\"/></project>");
        const QString other = folder + "h.xml";
        QCOMPARE(::link(QFile::encodeName(own).constData(), QFile::encodeName(other).constData()), 0);
        quProjectElement *project = ProjectOpenFile(own, nullptr);
        QVERIFY(project);
        const QString key = project->Children.Item(1)->Key;
        quProjectTree::ElementRenameEnd(key, QStringLiteral("R"));
        showAndAct(project, [other](quProjectProperty &d) {
            d.txtPath->setText(other);
            d.cmmSave->click();
        });
        QCOMPARE(project->Path, other);
        QCOMPARE(project->Children.Item(1)->Key, key);
        QCOMPARE(project->Children.Item(1)->Title, QStringLiteral("R"));
        QVERIFY(project->Changed);
        QVERIFY(ProjectSave(other, project));
        QVERIFY(readFile(other).contains("title=\"R\""));
    }

    void projectGivenAnotherFileLeavesTheOldOneItsElements_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::addColumn<QString>("changed"); // the file of the project that gets c.txt
        QTest::addColumn<bool>("writable");   // the old file's folder is still there
        QTest::newRow("nested") << true << "n.xml" << true;
        QTest::newRow("top-level") << false << "n.xml" << true;
        QTest::newRow("changed below it") << true << "m.xml" << true;
        QTest::newRow("old file cannot be written") << true << "n.xml" << false;
        QTest::newRow("top-level, old file cannot be written") << false << "n.xml" << false;
    }
    void projectGivenAnotherFileLeavesTheOldOneItsElements()
    {
        QFETCH(bool, nested);
        QFETCH(QString, changed);
        QFETCH(bool, writable);
        ElementDelete(m_project); // Save All writes only the projects of this test
        const QString folder = m_base + "refile/";
        QDir(folder).removeRecursively();
        const QString old = folder + "old/";
        writeFile(old + "a.txt");
        writeFile(old + "c.txt");
        writeFile(folder + "b.txt");
        const QString nFile = writeFile(old + "n.xml", "<project version=\"1.9\" title=\"N\"><file path=\"a.txt\"/>"
                                                       "<project path=\"m.xml\"/></project>");
        writeFile(old + "m.xml", "<project version=\"1.9\" title=\"M\"/>");
        const QString oFile = writeFile(
            folder + "o.xml", "<project version=\"1.9\" title=\"O\"><file path=\"b.txt\"/></project>");
        const QByteArray oBefore = readFile(oFile);
        const QString holderFile = writeFile(
            folder + "q.xml", "<project version=\"1.9\"><project path=\"old/n.xml\"/></project>");
        quProjectElement *holder = nested ? ProjectOpenFile(holderFile, nullptr) : nullptr;
        quProjectElement *project = nested ? holder->Children.Item(1) : ProjectOpenFile(nFile, nullptr);
        QVERIFY(project);
        QCOMPARE(m_fixture->view.childTexts(project->Key), QStringList({"a.txt", "M"}));
        quProjectElement *target = changed == QLatin1String("n.xml") ? project : project->Children.Item(2);
        quProjectElement *added = ElementAdd(old + "c.txt", quProjectType::File, target);
        ElementAddNode(added);
        SetModified(added, true);
        if (!writable)
            QVERIFY(QDir(old).removeRecursively());
        QStringList reports;
        MessageBox::installTestHook([&reports](const MessageBox::Request &request) {
            reports << request.text;
            return MessageBox::Answer::Ok;
        });
        bool stayedOpen = false;
        showAndAct(project, [oFile, &stayedOpen](quProjectProperty &d) {
            d.txtPath->setText(oFile);
            d.cmmSave->click();
            stayedOpen = d.isVisible();
            if (stayedOpen)
                d.cmmCancel->click();
        });

        QCOMPARE(readFile(oFile), oBefore);
        if (!writable) {
            QCOMPARE(reports, QStringList{"Невозможно записать файл проекта \"" + nFile + u'"'});
            QVERIFY(stayedOpen);
            QCOMPARE(project->Path, nFile);
            QCOMPARE(project->Title, QStringLiteral("N"));
            QCOMPARE(m_fixture->view.childTexts(project->Key), QStringList({"a.txt", "M", "c.txt"}));
            QVERIFY(project->Changed);
            return;
        }
        QVERIFY(reports.isEmpty());
        QVERIFY(!stayedOpen);
        QCOMPARE(project->Path, oFile);
        QCOMPARE(project->Title, QStringLiteral("O"));
        QCOMPARE(project->Children.Count(), 1);
        QCOMPARE(m_fixture->view.childTexts(project->Key), QStringList{"b.txt"});
        const QString changedFile = old + changed;
        QVERIFY2(readFile(changedFile).contains("c.txt"), readFile(changedFile).constData());

        QVERIFY(ProjectSaveAll().isEmpty());
        const QByteArray saved = readFile(oFile);
        QVERIFY2(saved.contains("<file path=\"b.txt\"/>") && !saved.contains("a.txt")
                     && !saved.contains("c.txt") && !saved.contains("m.xml"),
                 saved.constData());
        QVERIFY2(readFile(nFile).contains("a.txt"), readFile(nFile).constData());
        QVERIFY2(readFile(changedFile).contains("c.txt"), readFile(changedFile).constData());
        if (nested) {
            const QByteArray holderSaved = readFile(holderFile);
            QVERIFY2(holderSaved.contains("<project path=\"o.xml\"") && !holderSaved.contains("n.xml"),
                     holderSaved.constData());
        }
    }

    // A virtual folder has no path, whatever the path box holds when the
    // dialog saves that kind; its title and the elements below it stay, those
    // the folder parser had found too, and the file that holds it gives it
    // back so.
    void virtualFolderChosenInTheDialogHasNoPath_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QString>("child"); // the one element below it
        QTest::newRow("file")
            << QByteArray("<file path=\"a.txt\" title=\"A\"><file path=\"b.txt\"/></file>") << "b.txt";
        QTest::newRow("folder")
            << QByteArray("<folder path=\"sub\" title=\"A\"><file path=\"b.txt\"/></folder>") << "b.txt";
        QTest::newRow("folder the parser filled")
            << QByteArray("<folder path=\"names/d\" title=\"A\"/>") << "names/d/a.txt";
        QTest::newRow("nested project") << QByteArray("<project path=\"v.xml\"/>") << "b.txt";
    }
    void virtualFolderChosenInTheDialogHasNoPath()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QString, child);
        writeFile(m_base + "v.xml", "<project version=\"1.9\" title=\"A\"><file path=\"b.txt\"/></project>");
        const QString holderFile =
            writeFile(m_base + "vf.xml", "<project version=\"1.9\">" + inner + "</project>");
        quProjectElement *holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        quProjectElement *element = holder->Children.Item(1);
        QVERIFY(!element->Path.isEmpty());
        showAndAct(element, [](quProjectProperty &d) {
            d.cmbTypeEl->setCurrentIndex(quProjectType::VirtualFolder - quProjectType::Project);
            d.cmmSave->click();
        });
        const auto check = [this, child](const quProjectElement *e) {
            QCOMPARE(e->TypeEl, quProjectType::VirtualFolder);
            QVERIFY2(e->Path.isEmpty(), qPrintable(e->Path));
            QCOMPARE(e->Title, QStringLiteral("A"));
            QCOMPARE(e->Children.Count(), 1);
            QCOMPARE(e->Children.Item(1)->Path, m_base + child);
        };
        check(element);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(holder->Changed);
        QVERIFY(ProjectSave(holderFile, holder));
        ElementDelete(holder);
        holder = ProjectOpenFile(holderFile, nullptr);
        QVERIFY(holder);
        check(holder->Children.Item(1));
    }

    void topLevelProjectKeepsTypeAndIsHand()
    {
        m_project->IsHand = false;
        auto dialog = open(m_project);
        QVERIFY(!dialog->cmbTypeEl->isEnabled());
        QVERIFY(!dialog->chcSaveInProject->isEnabled());
        dialog->cmmSave->click();
        QVERIFY(m_project->IsHand);
        QCOMPARE(m_project->TypeEl, quProjectType::Project);
    }

    // The value a type change puts into the save box is recorded in the
    // copy; clicks on the box after a type change are not, so a later change
    // back to a file shows the recorded value. Save reads the box.
    void saveBoxAcrossTypeChanges_data()
    {
        QTest::addColumn<QStringList>("steps"); // "uncheck" or the list index of a type
        QTest::addColumn<bool>("checked");
        QTest::newRow("unchecked before any type change") << QStringList{"uncheck", "1"} << false;
        QTest::newRow("virtual folder checks it for good")
            << QStringList{"uncheck", "2", "3"} << true;
        QTest::newRow("unchecked after a type change")
            << QStringList{"1", "uncheck", "3"} << true;
        QTest::newRow("unchecked after the last type change") << QStringList{"1", "uncheck"} << false;
    }
    void saveBoxAcrossTypeChanges()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, checked);
        quProjectElement *file = addElement(m_project, quProjectType::File, m_base + "a.txt");
        auto dialog = open(file);
        for (const QString &step : steps) {
            if (step == QLatin1String("uncheck"))
                dialog->chcSaveInProject->setChecked(false);
            else
                dialog->cmbTypeEl->setCurrentIndex(step.toInt());
        }
        QCOMPARE(dialog->chcSaveInProject->isChecked(), checked);
        if (dialog->GetTypeEl() == quProjectType::Folder)
            dialog->txtPath->setText(m_base + "sub/");
        dialog->cmmSave->click();
        QCOMPARE(file->IsHand, checked);
    }

    // Leaving the path box, by any move of the focus and whether or not the
    // text was changed, gives "/" separators and a folder its trailing one;
    // so does Enter, which saves.
    void leavingPathBoxNormalisesFolder_data()
    {
        QTest::addColumn<bool>("retyped"); // with "\\" separators; else as loaded
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("retyped") << true << false;
        QTest::newRow("unchanged") << false << false;
        QTest::newRow("Enter") << true << true;
    }
    void leavingPathBoxNormalisesFolder()
    {
        QFETCH(bool, retyped);
        QFETCH(bool, byEnter);
        quProjectElement *element = addElement(m_project, quProjectType::File, m_base + "sub");
        auto dialog = open(element);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->cmbTypeEl->setCurrentIndex(1);
        dialog->txtPath->setFocus();
        if (retyped) {
            QString path = m_base + "sub";
            path.replace(u'/', u'\\');
            dialog->txtPath->selectAll();
            QTest::keyClicks(dialog->txtPath, path);
        }
        if (byEnter) {
            QTest::keyClick(dialog->txtPath, Qt::Key_Return);
            QCOMPARE(element->Path, m_base + "sub/");
            QCOMPARE(element->TypeEl, quProjectType::Folder);
            return;
        }
        dialog->txtTitle->setFocus();
        QCOMPARE(dialog->txtPath->text(), m_base + "sub/");
        QVERIFY(dialog->cmmSave->isEnabled());
    }

    // Leaving the path box gives the path as the project file reads it back:
    // a "\" stays where an element of the kind exists at the path as
    // written, and is the separator of another system elsewhere.
    void leavingPathBoxKeepsNamesWithBackslash_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path"); // below names/
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("pathError");
        QTest::newRow("file named with a backslash")
            << quProjectType::File << "x\\y.txt" << "x\\y.txt" << false << false;
        QTest::newRow("the same, Enter")
            << quProjectType::File << "x\\y.txt" << "x\\y.txt" << true << false;
        QTest::newRow("folder named with a backslash")
            << quProjectType::Folder << "e\\f" << "e\\f/" << false << false;
        QTest::newRow("a file's name for a folder")
            << quProjectType::Folder << "x\\y.txt" << "x/y.txt/" << false << true;
        QTest::newRow("separators of another system")
            << quProjectType::File << "d\\a.txt" << "d/a.txt" << false << false;
    }
    void leavingPathBoxKeepsNamesWithBackslash()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, left);
        QFETCH(bool, byEnter);
        QFETCH(bool, pathError);
        quProjectElement *element = addElement(m_project, type, m_base + "names/" + path);
        auto dialog = open(element);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->txtPath->setFocus();
        if (byEnter) {
            QTest::keyClick(dialog->txtPath, Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(element->Path, m_base + "names/" + left);
            return;
        }
        dialog->txtTitle->setFocus();
        QCOMPARE(dialog->txtPath->text(), m_base + "names/" + left);
        QCOMPARE(dialog->imgErrorPath->isHidden(), !pathError);
        QCOMPARE(dialog->cmmSave->isEnabled(), !pathError);
    }

    void parserOptionsComeBackAndSaveCleared()
    {
        quProjectElement *folder = addElement(m_project, quProjectType::Folder, m_base + "sub/");
        folder->ParserFolder = true;
        folder->ParserSubFolder = true;
        folder->ExtChoice = true;
        folder->Ext = "htm";
        auto dialog = open(folder);
        dialog->chcParser->setChecked(false);
        QVERIFY(!dialog->chcParserSubfolders->isChecked() && !dialog->chcParserSubfolders->isEnabled());
        QVERIFY(!dialog->chcLoadExt->isChecked() && !dialog->chcLoadExt->isEnabled());
        QVERIFY(dialog->txtLoadExt->text().isEmpty() && !dialog->txtLoadExt->isEnabled());
        dialog->chcParser->setChecked(true);
        QVERIFY(dialog->chcParserSubfolders->isChecked() && dialog->chcLoadExt->isChecked());
        QCOMPARE(dialog->txtLoadExt->text(), QString("htm"));

        dialog->chcLoadExt->setChecked(false);
        dialog->chcParser->setChecked(false);
        dialog->cmmSave->click();
        QVERIFY(!folder->ParserFolder && !folder->ParserSubFolder && !folder->ExtChoice);
        QVERIFY(folder->Ext.isEmpty());
    }

    void browseTitleFollowsPath_data()
    {
        QTest::addColumn<QString>("typedTitle");
        QTest::addColumn<QString>("expected");
        QTest::newRow("title was the file name") << QString() << "b.txt";
        QTest::newRow("title set by the user") << "Мой" << "Мой";
    }
    void browseTitleFollowsPath()
    {
        QFETCH(QString, typedTitle);
        QFETCH(QString, expected);
        const QString chosen = m_base + "b.txt";
        SystemDialogs::installTestHook([chosen](const SystemDialogs::Request &) {
            SystemDialogs::Answer answer;
            answer.accepted = true;
            answer.paths = {chosen};
            return answer;
        });
        quProjectElement *file = addElement(m_project, quProjectType::File, m_base + "a.txt");
        auto dialog = open(file);
        if (!typedTitle.isEmpty())
            dialog->txtTitle->setText(typedTitle);
        dialog->tlbPath_ButtonClick();
        QCOMPARE(dialog->txtPath->text(), chosen);
        QCOMPARE(dialog->txtTitle->text(), expected);
    }
};

QTEST_MAIN(TestElementProperty)
#include "tst_elementproperty.moc"
