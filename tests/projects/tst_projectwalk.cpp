// A seeded random walk over the project panel's own operations: opening
// (top-level, nested, by a second spelling of a path), adding, renaming,
// deleting, moving and copying by drag and drop, the collected-files tree,
// node expansion, kind changes, the property dialog with its title,
// description, kind and path, the saves and the exit,
// with another program rewriting a project file between steps. After each
// Save All and each exit every project file is read again from disk and held
// against the trees that wrote it.
//
// The walk is chosen from outside:
//   QUILLET_WALK_SEED          first seed (default 1)
//   QUILLET_WALK_RUNS          number of walks, one seed each (default 40)
//   QUILLET_WALK_STEPS         steps of each walk (default 40)
// A failing walk prints its seed and its steps; run that seed alone with
// QUILLET_WALK_SEED=<seed> QUILLET_WALK_RUNS=1.

#include "core/ExitSequence.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "controls/ToolBar.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "projects/CollectedFiles.h"
#include "projects/ElementProperty.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"
#include "projects/quProjectElement.h"
#include "projects/quProjectProperty.h"
#include "projects/quProjectTree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace quProjectFun;

namespace {

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

void collectElements(quProjectElement *element, QList<quProjectElement *> &all)
{
    for (quProjectElement *child : element->Children) {
        all << child;
        collectElements(child, all);
    }
}

QString describe(const quProjectElement *element)
{
    return element ? QStringLiteral("%1[%2 \"%3\"]").arg(element->Key).arg(element->TypeEl).arg(element->Title)
                   : QStringLiteral("-");
}

// A path with the same spelling for the same file ("sub/../a.txt" is
// "a.txt"), a folder's still ending in "/".
QString cleanPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString cleaned = QDir::cleanPath(path);
    return path.endsWith(u'/') && !cleaned.endsWith(u'/') ? cleaned + u'/' : cleaned;
}

// What a project file records of the elements it holds: the hand-made
// elements with kind, path, title, description and options, level by level.
// A nested project with a file of its own is recorded by kind and path only:
// its elements are compared through its own file.
QString contentOf(const quProjectElement &element, bool fileTop, int depth = 0)
{
    const QString indent(depth * 2, u' ');
    if (!fileTop && element.TypeEl == quProjectType::Project && !element.Path.isEmpty())
        return indent + QStringLiteral("%1|%2\n").arg(element.TypeEl).arg(cleanPath(element.Path));
    QString line = indent
                   + QStringLiteral("%1|%2|%3|%4|%5%6%7%8|%9\n")
                         .arg(element.TypeEl)
                         .arg(fileTop ? QString() : cleanPath(element.Path), element.Title, element.Descr)
                         .arg(element.ParserFolder)
                         .arg(element.ParserSubFolder)
                         .arg(element.ExpandedLoad)
                         .arg(element.ExtChoice)
                         .arg(element.ExtChoice ? element.Ext : QString());
    for (const quProjectElement *child : element.Children) {
        if (child->IsHand && child->TypeEl != quProjectType::Root)
            line += contentOf(*child, false, depth + 1);
    }
    return line;
}

// Two hand-made siblings of one kind and path.
QString listedTwice(const quProjectElement &element)
{
    QSet<QString> seen;
    for (const quProjectElement *child : element.Children) {
        if (!child->IsHand)
            continue;
        if (!child->Path.isEmpty()) {
            const QString id = QString::number(child->TypeEl) + cleanPath(child->Path);
            if (seen.contains(id))
                return child->Path;
            seen.insert(id);
        }
        const QString below = listedTwice(*child);
        if (!below.isEmpty())
            return below;
    }
    return {};
}

} // namespace

class TestProjectWalk : public QObject
{
    Q_OBJECT

private:
    static constexpr int kCopyLimit = 150;

    QString m_base;
    std::unique_ptr<quProject> m_panel;
    QRandomGenerator m_random;
    QStringList m_steps;
    QStringList m_reports;
    QString m_failure;
    int m_counter = 0;
    // Exit questions: the answer to give next, and those given.
    QList<QPair<QString, bool>> m_answers;
    // Files another program rewrote since the last opening that read them.
    QSet<QString> m_rewritten;

    int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    T pick(const QList<T> &list)
    {
        return list.isEmpty() ? T() : list[below(static_cast<int>(list.size()))];
    }
    void fail(const QString &why)
    {
        if (m_failure.isEmpty())
            m_failure = why;
    }

    QList<quProjectElement *> elements()
    {
        QList<quProjectElement *> all;
        collectElements(RootElement(), all);
        return all;
    }
    quProjectElement *randomElement()
    {
        return pick(elements());
    }
    QTreeWidgetItem *nodeOf(const quProjectElement *element)
    {
        return element ? m_panel->trvPr->NodeByKey(element->Key) : nullptr;
    }
    void select(const quProjectElement *element)
    {
        m_panel->trvPr_NodeClick(nodeOf(element));
    }

    // ---- The starting files ------------------------------------------------------

    void layOut()
    {
        writeFile(m_base + "a.txt", "a");
        writeFile(m_base + "b\\c.htm", "<html/>");
        QDir().mkpath(m_base + "e\\f");
        writeFile(m_base + "d/x.htm", "x");
        writeFile(m_base + "d/y.txt", "y");
        writeFile(m_base + "d/in/z.htm", "z");
        writeFile(m_base + "sub/s.htm", "s");
        writeFile(m_base + "n.xml", "<project version=\"1.9\" title=\"N\"><file path=\"a.txt\"/></project>");
        writeFile(m_base + "sub/s.xml",
                  "<project version=\"1.9\" title=\"S\"><file path=\"s.htm\"/></project>");
        writeFile(m_base + "m.xml",
                  "<project version=\"1.9\" title=\"M\"><file path=\"a.txt\"/>"
                  "<project path=\"n.xml\"/><project path=\"sub/s.xml\"/>"
                  "<project title=\"Inner\"><file path=\"b\\c.htm\"/></project>"
                  "<folder path=\"e\\f\"/><folder path=\"d\" folder=\"parser\"/>"
                  "<folder title=\"V\"/></project>");
    }

    QStringList projectFiles() const
    {
        QStringList files;
        QDirIterator it(m_base, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
    QStringList diskPaths() const
    {
        QStringList paths;
        QDirIterator it(m_base, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            paths << (QFileInfo(path).isDir() ? path + u'/' : path);
        }
        paths.sort();
        return paths;
    }
    QHash<QString, QByteArray> snapshot() const
    {
        QHash<QString, QByteArray> files;
        QDirIterator it(m_base, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, readFile(path));
        }
        return files;
    }

    void startSession(const QStringList &topLevel)
    {
        m_panel = std::make_unique<quProject>();
        m_panel->resize(300, 500);
        for (const QString &path : topLevel)
            mdlProject::ProjectOpen(path);
    }

    // ---- Reading back -----------------------------------------------------------

    // The file read afresh, as an opening would, outside the panel's tree.
    QString readBack(const QString &path, QString *twice = nullptr)
    {
        quProjectElement scratch;
        scratch.Key = QStringLiteral("scratch");
        scratch.TypeEl = quProjectType::Root;
        scratch.Project = &scratch;
        scratch.Parent = &scratch;
        SetProjectView(nullptr);
        const quProjectElement *read = ElementAdd(path, quProjectType::Project, &scratch);
        SetProjectView(m_panel.get());
        if (!read)
            return QStringLiteral("<unreadable>");
        if (twice)
            *twice = listedTwice(*read);
        return contentOf(*read, true);
    }

    // A copy without changes that another copy, or another program, has
    // outdated: the file no longer holds what it last read or wrote.
    static bool outdated(const quProjectElement &copy)
    {
        const QByteArray content = readFile(copy.Path);
        return !copy.Changed && !copy.OwnFileDigest.isEmpty()
               && QCryptographicHash::hash(content, QCryptographicHash::Sha256) != copy.OwnFileDigest;
    }

    QMultiHash<QString, quProjectElement *> copiesByFile()
    {
        QVector<quProjectElement *> projects{nullptr};
        CollectProjects(RootElement(), projects);
        QMultiHash<QString, quProjectElement *> copies;
        for (qsizetype i = 1; i < projects.size(); ++i)
            copies.insert(fileKey(projects[i]->Path), projects[i]);
        return copies;
    }

    // Files a save wrote are project files that an open project reads, and
    // open again as projects without an element listed twice.
    void checkWrittenFiles(const QHash<QString, QByteArray> &before, const QMultiHash<QString, quProjectElement *> &copies)
    {
        const QHash<QString, QByteArray> after = snapshot();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) == it.value() && before.contains(it.key()))
                continue;
            if (!copies.contains(fileKey(it.key())))
                fail(QStringLiteral("written, but no open project reads it: ") + it.key());
            QDomDocument document;
            if (!LoadProjectDocument(it.key(), document))
                fail(QStringLiteral("written, but opens as no project: ") + it.key());
            QString twice;
            readBack(it.key(), &twice);
            if (!twice.isEmpty())
                fail(QStringLiteral("listed twice in ") + it.key() + u':' + twice);
        }
    }

    // Each file reads back to every copy that `mustMatch` names; the others
    // of the file at least to one of them, unless another program rewrote
    // it since. A copy still marked was reported.
    void checkFiles(const QSet<const quProjectElement *> &mustMatch, const QSet<QString> &leftAlone,
                    const QHash<QString, QByteArray> &before,
                    const QSet<const quProjectElement *> &answeredNo = {})
    {
        const QMultiHash<QString, quProjectElement *> copies = copiesByFile();
        for (const QString &file : copies.uniqueKeys()) {
            const QList<quProjectElement *> list = copies.values(file);
            const QString disk = readBack(file);
            // A nested project whose file is no project file (or none) is
            // read from its holder's copy; nothing writes that file.
            const bool unreadable = disk == QLatin1String("<unreadable>");
            if (leftAlone.contains(file)) {
                if (readFile(file) != before.value(file))
                    fail(QStringLiteral("answered \"Нет\", but written: ") + file);
                continue;
            }
            bool anyMatches = false;
            bool anyMarked = false;
            bool anyOutdated = false;
            for (const quProjectElement *copy : list) {
                const QString tree = contentOf(*copy, true);
                anyMatches = anyMatches || tree == disk;
                if (outdated(*copy))
                    anyOutdated = true;
                if (copy->Changed) {
                    anyMarked = true;
                    if (!answeredNo.contains(copy) && !m_reports.contains(QStringLiteral("Невозможно записать файл проекта \"") + copy->Path + u'"'))
                        fail(QStringLiteral("left marked without a report: ") + describe(copy) + u' ' + copy->Path);
                } else if (mustMatch.contains(copy) && tree != disk) {
                    fail(QStringLiteral("saved, but the file does not read back to it: ") + describe(copy)
                         + u' ' + copy->Path + QStringLiteral("\n-- tree:\n") + tree
                         + QStringLiteral("-- file:\n") + disk);
                }
            }
            if (!anyMatches && !anyMarked && !anyOutdated && !unreadable && !m_rewritten.contains(file))
                fail(QStringLiteral("the file reads back to none of its copies: ") + file
                     + QStringLiteral("\n-- file:\n") + disk + QStringLiteral("-- first copy:\n")
                     + contentOf(*list.first(), true));
        }
    }

    // ---- Operations -------------------------------------------------------------

    void openTopLevel()
    {
        QString path = pick(projectFiles());
        if (path.isEmpty())
            return;
        if (chance(40))
            path = m_base + QStringLiteral("sub/../") + path.mid(m_base.size());
        m_steps << QStringLiteral("open %1").arg(path.mid(m_base.size()));
        mdlProject::ProjectOpen(path);
        m_rewritten.remove(fileKey(path));
    }

    void dropFromOutside()
    {
        quProjectElement *target = randomElement();
        const QString path = pick(diskPaths());
        if (!nodeOf(target) || path.isEmpty())
            return;
        m_steps << QStringLiteral("drop %1 on %2").arg(path.mid(m_base.size()), describe(target));
        m_panel->DragNumber = 0;
        m_panel->trvPr_OLEDragDrop({path}, 0, nodeOf(target));
    }

    void rename()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        const QString title = QStringLiteral("t%1").arg(++m_counter);
        m_steps << QStringLiteral("rename %1 to %2").arg(describe(element), title);
        select(element);
        quProjectTree::RenameKey() = element->Key;
        nodeOf(element)->setText(0, title);
        bool cancel = false;
        m_panel->trvPr_AfterLabelEdit(cancel, title);
    }

    void remove()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        m_steps << QStringLiteral("delete %1").arg(describe(element));
        select(element);
        m_panel->mnuElementPr_Del_Click();
    }

    void drag(bool toCollected)
    {
        // Copies of copies grow the tree without end; past a size the walk
        // copies no more.
        const bool mayCopy = elements().size() < kCopyLimit;
        quProjectElement *element = randomElement();
        quProjectElement *target = toCollected ? nullptr : randomElement();
        if (!nodeOf(element) || (!toCollected && !nodeOf(target)))
            return;
        const int shift = mayCopy && chance(40) ? 2 : 0;
        m_steps << QStringLiteral("drag %1 to %2%3")
                       .arg(describe(element), toCollected ? QStringLiteral("collected files") : describe(target),
                            shift ? QStringLiteral(" with Ctrl") : QString());
        select(element);
        QString path;
        bool allowed = false;
        m_panel->trvPr_OLEStartDrag(path, allowed);
        if (!allowed)
            return;
        if (toCollected)
            m_panel->trvRec_OLEDragDrop({path}, shift);
        else
            m_panel->trvPr_OLEDragDrop({path}, shift, nodeOf(target));
    }

    void dragFromCollected()
    {
        quPanelTree *rec = m_panel->trvRec;
        quProjectElement *target = randomElement();
        if (rec->NodeCount() == 0 || !nodeOf(target))
            return;
        QTreeWidgetItem *node = rec->Node(1 + below(rec->NodeCount()));
        // The folders above the walk's own (the drive tree shows them) would
        // bring the whole disk into the project.
        if (!quPanelTree::NodeKey(node).startsWith(m_base))
            return;
        const int shift = elements().size() < kCopyLimit && chance(40) ? 2 : 0;
        m_steps << QStringLiteral("drag collected %1 to %2%3")
                       .arg(quPanelTree::NodeKey(node).mid(m_base.size()), describe(target),
                            shift ? QStringLiteral(" with Ctrl") : QString());
        rec->SetSelectedNode(node);
        QString path;
        bool allowed = false;
        m_panel->trvRec_OLEStartDrag(path, allowed);
        if (allowed)
            m_panel->trvPr_OLEDragDrop({path}, shift, nodeOf(target));
    }

    void expand()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        const bool all = chance(30);
        m_steps << QStringLiteral("%1 %2").arg(all ? QStringLiteral("parse all") : QStringLiteral("expand"),
                                              describe(element));
        if (all) {
            select(element);
            m_panel->PreparePrMenu();
            if (m_panel->mnuElementPr_ParserEx->isEnabled())
                m_panel->mnuElementPr_ParserEx_Click();
        } else {
            m_panel->trvPr_Expand(nodeOf(element));
        }
    }

    void changeKind()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        select(element);
        if (!m_panel->PreparePrMenu())
            return;
        QList<QAction *> offered;
        for (QAction *action : {m_panel->mnuElementPr_ModifyToProject, m_panel->mnuElementPr_ModifyToFile,
                                m_panel->mnuElementPr_ModifyToVirtualFolder}) {
            if (action->isEnabled())
                offered << action;
        }
        QAction *action = pick(offered);
        if (!action)
            return;
        // A project without a file of its own has nothing to become a file of.
        if (action == m_panel->mnuElementPr_ModifyToFile && element->Path.isEmpty())
            return;
        m_steps << QStringLiteral("\"%1\" on %2").arg(action->text(), describe(element));
        action->trigger();
    }

    void dialog()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        const int what = below(4);
        const QString text = QStringLiteral("d%1").arg(++m_counter);
        const QString path = pick(diskPaths());
        const int type = quProjectType::Project + below(4);
        m_steps << QStringLiteral("dialog on %1: %2").arg(describe(element),
                                                         what == 0   ? QStringLiteral("title ") + text
                                                         : what == 1 ? QStringLiteral("description ") + text
                                                         : what == 2 ? QStringLiteral("kind %1").arg(type)
                                                                     : QStringLiteral("path ") + path);
        QTimer::singleShot(0, [=] {
            auto *d = qobject_cast<quProjectProperty *>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (what == 0)
                d->txtTitle->setText(text);
            else if (what == 1)
                d->txtDescr->setPlainText(text);
            else if (what == 2)
                d->cmbTypeEl->setCurrentIndex(type - quProjectType::Project);
            else
                d->txtPath->setText(path);
            if (d->cmmSave->isEnabled())
                d->cmmSave->click();
            // Save keeps the dialog open when a project file it had to write
            // first could not be written; the report of that is the user's
            // answer, and the dialog is closed as the user would close it.
            if (d->isVisible())
                d->cmmCancel->click();
        });
        ShowElementProperty(element);
    }

    void save(bool saveAs)
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        const QString chosen = m_base + QStringLiteral("as%1.xml").arg(++m_counter);
        m_steps << QStringLiteral("%1 on %2").arg(saveAs ? QStringLiteral("save as ") + chosen.mid(m_base.size())
                                                         : QStringLiteral("save"),
                                                  describe(element));
        SystemDialogs::installTestHook([chosen](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{true, {chosen}, 1};
        });
        select(element);
        m_panel->tlbControl_ButtonClick(saveAs ? QStringLiteral("saveas") : QStringLiteral("save"));
    }

    void saveAll()
    {
        m_steps << QStringLiteral("save all");
        const QHash<QString, QByteArray> before = snapshot();
        QSet<const quProjectElement *> changed;
        const QMultiHash<QString, quProjectElement *> copies = copiesByFile();
        for (quProjectElement *copy : copies)
            if (copy->Changed)
                changed.insert(copy);
        m_reports.clear();
        m_panel->tlbControl_ButtonClick(QStringLiteral("saveall"));
        checkWrittenFiles(before, copiesByFile());
        checkFiles(changed, {}, before);
    }

    void exitProgram()
    {
        const bool allYes = chance(50);
        m_steps << QStringLiteral("exit, answering %1").arg(allYes ? QStringLiteral("\"Да\"")
                                                                  : QStringLiteral("at random"));
        const QHash<QString, QByteArray> before = snapshot();
        const QMultiHash<QString, quProjectElement *> copies = copiesByFile();
        QSet<const quProjectElement *> changed;
        for (quProjectElement *copy : copies)
            if (copy->Changed)
                changed.insert(copy);
        m_answers.clear();
        m_reports.clear();
        MessageBox::installTestHook([this, allYes](const MessageBox::Request &request) {
            if (request.buttons != MessageBox::Buttons::YesNoCancel) {
                m_reports << request.text;
                return MessageBox::Answer::Ok;
            }
            const bool yes = allYes || chance(50);
            m_answers << qMakePair(request.text, yes);
            return yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
        });
        programSettings().typesave_close = QStringLiteral("confirm");
        const bool ended = mdlExit::ConfirmSaveProjects();
        installHooks();
        for (const auto &answer : m_answers)
            m_steps << QStringLiteral("  asked: %1 -> %2").arg(answer.first.section(u'"', 3, 3), answer.second ? "Да" : "Нет");
        if (!ended)
            return;
        QSet<const quProjectElement *> saved;
        QSet<const quProjectElement *> answeredNo;
        QSet<QString> leftAlone;
        for (quProjectElement *copy : copies) {
            // Only a copy holding changes is asked about.
            if (!changed.contains(copy))
                continue;
            for (const auto &answer : m_answers) {
                if (!answer.first.contains(u'"' + copy->Path + u'"'))
                    continue;
                if (answer.second) {
                    saved.insert(copy);
                } else {
                    answeredNo.insert(copy);
                    leftAlone.insert(fileKey(copy->Path));
                }
            }
        }
        for (const quProjectElement *copy : saved)
            leftAlone.remove(fileKey(copy->Path));
        checkWrittenFiles(before, copies);
        checkFiles(saved, leftAlone, before, answeredNo);
        // The program has ended: a new one opens what was open at the top.
        QStringList topLevel;
        for (const quProjectElement *project : RootElement()->Children)
            topLevel << project->Path;
        m_steps << QStringLiteral("start again");
        m_panel.reset();
        m_rewritten.clear();
        startSession(topLevel);
    }

    void rewriteByAnotherProgram()
    {
        const QString path = pick(projectFiles());
        if (path.isEmpty())
            return;
        m_steps << QStringLiteral("another program rewrites %1").arg(path.mid(m_base.size()));
        writeFile(path, QStringLiteral("<project version=\"1.9\" title=\"X%1\"><file path=\"%2a.txt\"/></project>")
                            .arg(++m_counter)
                            .arg(m_base)
                            .toUtf8());
        m_rewritten.insert(fileKey(path));
    }

    void step()
    {
        switch (below(18)) {
        case 0: openTopLevel(); break;
        case 1: case 2: dropFromOutside(); break;
        case 3: case 4: rename(); break;
        case 5: remove(); break;
        case 6: case 7: drag(false); break;
        case 8: drag(true); break;
        case 9: dragFromCollected(); break;
        case 10: expand(); break;
        case 11: changeKind(); break;
        case 12: dialog(); break;
        case 13: save(false); break;
        case 14: save(true); break;
        case 15: case 16: saveAll(); break;
        default: chance(50) ? exitProgram() : rewriteByAnotherProgram(); break;
        }
    }

    void installHooks()
    {
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_reports << request.text;
            return MessageBox::Answer::Ok;
        });
    }

    // One walk; the failure found, with the steps that led to it, or "".
    QString walk(quint32 seed, int steps)
    {
        QTemporaryDir dir;
        m_base = dir.path() + u'/';
        m_random.seed(seed);
        m_steps.clear();
        m_reports.clear();
        m_failure.clear();
        m_rewritten.clear();
        m_counter = 0;
        programSettings() = ProgramSettings{};
        recentJournals() = RecentJournals{};
        RecStructure() = 2;
        installHooks();
        layOut();
        startSession({m_base + "n.xml", m_base + "m.xml"});
        for (int i = 0; i < steps && m_failure.isEmpty(); ++i)
            step();
        if (m_failure.isEmpty())
            saveAll();
        if (m_failure.isEmpty())
            exitProgram();
        m_panel.reset();
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        if (m_failure.isEmpty())
            return {};
        return QStringLiteral("seed %1: %2\nsteps:\n  %3").arg(seed).arg(m_failure, m_steps.join(QStringLiteral("\n  ")));
    }

private slots:
    void randomWalkKeepsEveryFileInStepWithItsTree()
    {
        const quint32 first = static_cast<quint32>(fromEnvironment("QUILLET_WALK_SEED", 1));
        const int runs = fromEnvironment("QUILLET_WALK_RUNS", 40);
        const int steps = fromEnvironment("QUILLET_WALK_STEPS", 40);
        QStringList failures;
        for (int i = 0; i < runs && failures.size() < 3; ++i) {
            const QString failure = walk(first + static_cast<quint32>(i), steps);
            if (!failure.isEmpty()) {
                qInfo().noquote() << failure;
                failures << failure;
            }
        }
        if (!failures.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 walks failed; the first:\n%2")
                                 .arg(failures.size())
                                 .arg(failures.first())));
    }
};

QTEST_MAIN(TestProjectWalk)
#include "tst_projectwalk.moc"
