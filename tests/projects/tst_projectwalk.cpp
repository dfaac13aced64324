// A seeded random walk over the project panel's own operations: opening
// (top-level, nested, by other spellings and other names of a path), adding,
// renaming, deleting, moving and copying by drag and drop, the
// collected-files tree, node expansion, kind changes, the property dialog
// with its title, description, kind and path, the saves and the exit, with
// another program rewriting a project file between steps.
//
// The walk keeps its own account of what each open copy of a project file
// has read, from the files on disk: the name, the file (device and inode) and
// the bytes it read or wrote, or that it never read its file. After every
// save it reads each file back with an XML reader of its own and holds it
// against that account: a copy whose file is as it read it must read back
// equal to it, a refusal is right only for a copy whose file's bytes have
// changed since or that never read it, and a copy writes only over what it
// read. After every step it checks that a drop which added nothing changed
// nothing, and that no unsaved change of a project with a file of its own
// left the tree without the question.
//
// The walk's files lie in a temporary folder of its own, and it goes the
// same way wherever that folder lies. It is chosen from outside:
//   QUILLET_WALK_SEED          first seed (default 1)
//   QUILLET_WALK_RUNS          number of walks, one seed each (default 1)
//   QUILLET_WALK_STEPS         steps of each walk (default 40)
//   QUILLET_WALK_LOG           when set, every walk prints its steps
// With none of the first three set the test runs its own rows. Each walk
// prints its seed as it passes; a failing walk prints its seed and its steps.

#include "core/ExitSequence.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "controls/ToolBar.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "projects/CollectedFiles.h"
#include "projects/ElementProperty.h"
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
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace quProjectFun;

namespace {

bool fromEnvironment(const char *name, int &value)
{
    bool ok = false;
    const int read = qEnvironmentVariableIntValue(name, &ok);
    if (ok)
        value = read;
    return ok;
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

// The file a name stands for: its device and inode.
struct FileId
{
    quint64 device = 0;
    quint64 inode = 0;
    bool exists = false;
    bool operator==(const FileId &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};

FileId fileId(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino), true};
}

// What one name gives on disk.
struct DiskFile
{
    FileId id;
    QByteArray bytes;
    bool operator==(const DiskFile &other) const { return id == other.id && bytes == other.bytes; }
};

DiskFile diskFile(const QString &path)
{
    return {fileId(path), readFile(path)};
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

// The lines of two texts where they first part, for a message.
QString firstDifference(const QString &before, const QString &after)
{
    const QStringList a = before.split(u'\n');
    const QStringList b = after.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString was = a.value(i);
        const QString is = b.value(i);
        if (was != is)
            return QStringLiteral("was \"%1\", is \"%2\"").arg(was, is);
    }
    return {};
}

// A path with the same spelling for the same text ("sub/../a.txt" is
// "a.txt"), a folder's still ending in "/".
QString cleanPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString cleaned = QDir::cleanPath(path);
    return path.endsWith(u'/') && !cleaned.endsWith(u'/') ? cleaned + u'/' : cleaned;
}

// The last name of a path, a folder's without its "/".
QString lastName(const QString &path)
{
    const QString trimmed = path.endsWith(u'/') ? path.chopped(1) : path;
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

// The folder of a project file, ending in "/".
QString folderOf(const QString &file)
{
    return QFileInfo(file).absolutePath() + u'/';
}

// What the walk compares of an element: kind, path, title, description and
// options.
struct ElementRecord
{
    int type = quProjectType::Unknown;
    QString path;
    QString title;
    QString descr;
    bool parserFolder = false;
    bool parserSubFolder = false;
    bool expandedLoad = false;
    bool extChoice = false;
    QString ext;
};

QString recordLine(const ElementRecord &r, int depth)
{
    return QString(depth * 2, u' ')
           + QStringLiteral("%1|%2|%3|%4|%5%6%7%8|%9\n")
                 .arg(r.type)
                 .arg(r.path, r.title, r.descr)
                 .arg(int(r.parserFolder))
                 .arg(int(r.parserSubFolder))
                 .arg(int(r.expandedLoad))
                 .arg(int(r.extChoice))
                 .arg(r.extChoice ? r.ext : QString());
}

// Everything the tree holds of an element: its place, whether it is
// hand-made, what a file records of it, and with `marks` whether it is
// marked as changed.
QString elementState(const quProjectElement &e, bool marks)
{
    const ElementRecord record{e.TypeEl,       e.Path,          e.Title,       e.Descr, e.ParserFolder,
                               e.ParserSubFolder, e.ExpandedLoad, e.ExtChoice, e.Ext};
    return QStringLiteral("%1 in %2%3%4 ")
               .arg(e.Key, e.Parent ? e.Parent->Key : QString(),
                    e.IsHand ? QStringLiteral(" hand-made") : QStringLiteral(" parser-made"),
                    marks && e.Changed ? QStringLiteral(" changed") : QString())
           + recordLine(record, 0);
}

// A nested project with a file of its own is recorded by kind and path: its
// elements are compared through its own file.
QString nestedProjectLine(const QString &path, int depth)
{
    return QString(depth * 2, u' ') + QStringLiteral("%1|%2\n").arg(quProjectType::Project).arg(path);
}

// What a project file records of the elements a copy holds: the hand-made
// elements, level by level. `whole` takes in what the file lists below a
// nested project with a file of its own too, as the file's bytes hold it.
QString contentOf(const quProjectElement &element, bool fileTop, int depth = 0, bool whole = false)
{
    if (!whole && !fileTop && element.TypeEl == quProjectType::Project && !element.Path.isEmpty())
        return nestedProjectLine(cleanPath(element.Path), depth);
    ElementRecord record{element.TypeEl,         fileTop ? QString() : cleanPath(element.Path),
                         element.Title,          element.Descr,
                         element.ParserFolder,   element.ParserSubFolder,
                         element.ExpandedLoad,   element.ExtChoice,
                         element.Ext};
    QString text = recordLine(record, depth);
    for (const quProjectElement *child : element.Children) {
        if (child->IsHand && child->TypeEl != quProjectType::Root)
            text += contentOf(*child, false, depth + 1, whole);
    }
    return text;
}

// ---- The walk's own reading of a project file -----------------------------------

int kindOfTag(const QString &tag)
{
    static const QStringList tags{"unknown", "root", "project", "folder", "virtualfolder", "file"};
    const qsizetype i = tags.indexOf(tag.toLower());
    return i < 0 ? quProjectType::Unknown : static_cast<int>(i);
}

bool optionOf(const QDomElement &xml, const QString &name, const QString &on, bool setting)
{
    const QString value = xml.attribute(name);
    if (value.contains(on))
        return true;
    return value == QLatin1String("none") ? false : setting;
}

bool existsAs(int type, const QString &path)
{
    const QFileInfo info(path);
    return type == quProjectType::Folder ? info.isDir() : info.isFile();
}

// A path a file may hold: no "//", "./" or "x/.." left; a folder's ends in "/".
bool writtenClean(const QString &text, int type)
{
    const QString bare = type == quProjectType::Folder && text.endsWith(u'/') ? text.chopped(1) : text;
    return QDir::cleanPath(bare) == bare && (type != quProjectType::Folder || text.endsWith(u'/'));
}

// The file's path text taken against the file's folder; "\" is a character
// of a name where a name on disk holds one, else the separator of another
// system.
QString pathFromFile(QString text, int type, const QString &folder)
{
    if (text.isEmpty())
        return text;
    auto absolute = [&folder](const QString &t) { return QDir::isAbsolutePath(t) ? t : folder + t; };
    if (text.contains(u'\\') && !existsAs(type, absolute(text)))
        text.replace(u'\\', u'/');
    QString path = absolute(text);
    if (type == quProjectType::Folder && !path.endsWith(u'/'))
        path += u'/';
    return cleanPath(path);
}

struct FileReading
{
    bool isProject = false;
    QString content;
    QString whole; // the content with what nested projects list (contentOf)
    QStringList problems; // what a written file must not hold
};

class ProjectFileReader
{
public:
    // Reads `bytes` as the project file at `path`.
    ProjectFileReader(const QString &path, const QByteArray &bytes) : m_folder(folderOf(path))
    {
        QDomDocument document;
        if (!document.setContent(bytes))
            return;
        const QDomElement top = document.documentElement();
        if (kindOfTag(top.tagName()) != quProjectType::Project)
            return;
        m_reading.isProject = true;
        ElementRecord record = recordOf(top, quProjectType::Project, QString());
        if (record.title.isEmpty())
            record.title = QFileInfo(path).fileName();
        m_reading.content = recordLine(record, 0) + childrenOf(top, 1, false);
        m_reading.whole = recordLine(record, 0) + childrenOf(top, 1, true);
    }
    FileReading reading() const { return m_reading; }

private:
    QString m_folder;
    FileReading m_reading;

    static ElementRecord recordOf(const QDomElement &xml, int type, const QString &path)
    {
        const ProgramSettings &settings = programSettings();
        ElementRecord r;
        r.type = type;
        r.path = path;
        r.title = xml.attribute(QStringLiteral("title"));
        if (r.title.isEmpty() && !path.isEmpty())
            r.title = lastName(path);
        r.descr = xml.attribute(QStringLiteral("descr"));
        r.parserFolder = optionOf(xml, QStringLiteral("folder"), QStringLiteral("parser"), settings.parserfolder);
        r.parserSubFolder =
            optionOf(xml, QStringLiteral("subfolder"), QStringLiteral("parser"), settings.parsersubfolder);
        r.expandedLoad = optionOf(xml, QStringLiteral("load"), QStringLiteral("expand"), settings.expandedload);
        r.extChoice = xml.attribute(QStringLiteral("extchoice")) == QLatin1String("true");
        r.ext = xml.attribute(QStringLiteral("ext"));
        return r;
    }

    // The children's lines; the file's problems are noted as the content is
    // read, not again for the whole of it.
    QString childrenOf(const QDomElement &xml, int depth, bool whole)
    {
        QString text;
        QSet<QString> listed;
        for (QDomElement child = xml.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            int type = kindOfTag(child.tagName());
            if (type == quProjectType::Unknown || type == quProjectType::Root)
                continue;
            const QString written = child.attribute(QStringLiteral("path"));
            if (type == quProjectType::Folder && written.isEmpty())
                type = quProjectType::VirtualFolder;
            if (!whole && !written.isEmpty() && !writtenClean(written, type))
                m_reading.problems << QStringLiteral("a path written uncleaned: ") + written;
            const QString path = pathFromFile(written, type, m_folder);
            const QString id = QString::number(type) + path;
            if (!whole && !path.isEmpty() && listed.contains(id))
                m_reading.problems << QStringLiteral("listed twice: ") + written;
            listed.insert(id);
            if (!whole && type == quProjectType::Project && !path.isEmpty()) {
                text += nestedProjectLine(path, depth);
                continue;
            }
            text += recordLine(recordOf(child, type, path), depth) + childrenOf(child, depth + 1, whole);
        }
        return text;
    }
};

FileReading readProjectFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return ProjectFileReader(path, file.readAll()).reading();
}

// A project file that holds elements of its own.
bool holdsElements(const QString &path)
{
    const FileReading reading = readProjectFile(path);
    return reading.isProject && reading.content.count(u'\n') > 1;
}

// ---- What each copy knows of its file ----------------------------------------

// What a copy of a project file has read: the name and the file it read or
// last wrote, with the bytes; that it never read its file (a project above
// it reads the file, or the file is no project file); or that the walk
// cannot tell (its file did not exist when it came; more than one copy may
// have written the same bytes).
struct Knowledge
{
    enum State { Read, NeverRead, Unsure };
    State state = Unsure;
    QString path;
    DiskFile read;
};

// Whether the report is the one a save that could not write `path` shows.
bool reportsNotSaved(const QString &report, const QString &path)
{
    return report == QStringLiteral("Невозможно записать файл проекта \"") + path + u'"';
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
    // By key, what each open copy of a project file knows of it.
    QHash<QString, Knowledge> m_known;
    // What the current step did: a save, with the copies it tried, to be
    // checked once the account is in step; an exit, which brings the account
    // in step itself; another program's write.
    QSet<const quProjectElement *> m_pendingCheck;
    bool m_saveStep = false;
    bool m_exitObserved = false;
    bool m_otherProgram = false;
    // The new file the step's "Сохранить как" chose.
    QString m_saveAsTarget;
    // The questions about unsaved changes the step asked, with the answers.
    QList<QPair<QString, MessageBox::Answer>> m_questions;
    // The bytes of every file the program wrote in the walk.
    QSet<QByteArray> m_programBytes;
    // The copies that could be saved as the step began (savableCopies).
    QSet<QString> m_savableBefore;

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
    quProjectElement *randomElement() { return pick(elements()); }
    QTreeWidgetItem *nodeOf(const quProjectElement *element)
    {
        return element ? m_panel->trvPr->NodeByKey(element->Key) : nullptr;
    }
    void select(const quProjectElement *element) { m_panel->trvPr_NodeClick(nodeOf(element)); }
    static bool isTopLevel(const quProjectElement *element)
    {
        return element->Parent == RootElement();
    }

    // The open copies of project files: the project elements with a path.
    QList<quProjectElement *> copies()
    {
        QList<quProjectElement *> found;
        for (quProjectElement *element : elements()) {
            if (element->TypeEl == quProjectType::Project && !element->Path.isEmpty())
                found << element;
        }
        return found;
    }

    // The copy whose file holds the element: the nearest project with a path,
    // the element itself included.
    static quProjectElement *fileOwner(quProjectElement *element)
    {
        for (quProjectElement *current = element; current && current != RootElement(); current = current->Parent) {
            if (current->TypeEl == quProjectType::Project && !current->Path.isEmpty())
                return current;
        }
        return nullptr;
    }
    // The folder that a path typed for the element is taken against.
    static QString holderFolder(quProjectElement *element)
    {
        const quProjectElement *owner = fileOwner(element->Parent);
        return owner ? folderOf(owner->Path) : QString();
    }

    // ---- The starting files ------------------------------------------------------

    // The files, with names that differ only in letter case ("a.txt" and
    // "A.txt", the folders "d" and "D"): each is a file of its own here.
    void layOut()
    {
        writeFile(m_base + "a.txt", "a");
        writeFile(m_base + "A.txt", "A");
        writeFile(m_base + "b\\c.htm", "<html/>");
        QDir().mkpath(m_base + "e\\f");
        writeFile(m_base + "d/x.htm", "x");
        writeFile(m_base + "D/x.htm", "X");
        writeFile(m_base + "d/y.txt", "y");
        writeFile(m_base + "d/in/z.htm", "z");
        writeFile(m_base + "sub/s.htm", "s");
        writeFile(m_base + "n.xml", "<project version=\"1.9\" title=\"N\"><file path=\"a.txt\"/></project>");
        writeFile(m_base + "sub/s.xml", "<project version=\"1.9\" title=\"S\"><file path=\"s.htm\"/></project>");
        writeFile(m_base + "p.xml",
                  "<project version=\"1.9\" title=\"P\"><folder path=\"d\" folder=\"parser\"/></project>");
        writeFile(m_base + "m.xml",
                  "<project version=\"1.9\" title=\"M\"><file path=\"a.txt\"/><file path=\"A.txt\"/>"
                  "<project path=\"n.xml\"/><project path=\"sub/s.xml\"/><project path=\"p.xml\"/>"
                  "<project title=\"Inner\"><file path=\"b\\c.htm\"/></project>"
                  "<folder path=\"e\\f\"/><folder path=\"d\" folder=\"parser\"/>"
                  "<folder title=\"V\"/></project>");
        // A second name of n.xml, and a linked folder that leads two levels
        // down, so that a ".." after it is not the ".." of its text.
        ::link(QFile::encodeName(m_base + "n.xml").constData(), QFile::encodeName(m_base + "h.xml").constData());
        QFile::link(m_base + "d/in", m_base + "ln");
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
    // By name, in the order of the names, so that a walk goes the same way
    // in every run.
    QMap<QString, DiskFile> snapshot() const
    {
        QMap<QString, DiskFile> files;
        QDirIterator it(m_base, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, diskFile(path));
        }
        return files;
    }

    // Another spelling of a path below the walk's folder, as a user may type
    // or drop it: through "./", "x/..", "//", the linked folder, with or
    // without a folder's "/", or relative to `folder` when one is given.
    QString spell(const QString &path, const QString &folder = QString())
    {
        if (!path.startsWith(m_base))
            return path;
        QString rest = path.mid(m_base.size());
        QString base = m_base;
        switch (below(8)) {
        case 0: base += QStringLiteral("./"); break;
        case 1: base += QStringLiteral("sub/../"); break;
        case 2: base.chop(1); base += QStringLiteral("//"); break;
        case 3:
            if (rest.startsWith(QLatin1String("d/in/")))
                rest = QStringLiteral("ln/") + rest.mid(5);
            else if (rest.startsWith(QLatin1String("d/")))
                rest = QStringLiteral("ln/../") + rest.mid(2);
            break;
        case 4:
            if (rest.endsWith(u'/'))
                rest.chop(1);
            else if (chance(30))
                rest += u'/';
            break;
        case 5:
            if (rest == QLatin1String("n.xml"))
                rest = QStringLiteral("h.xml");
            break;
        default: break;
        }
        const QString spelled = base + rest;
        if (!folder.isEmpty() && folder == m_base && chance(50))
            return spelled.mid(m_base.size());
        return spelled;
    }

    // A path as the steps show it: below the walk's folder, so that the
    // steps read the same wherever the folder lies.
    QString relative(const QString &path) const
    {
        if (path == m_base)
            return QStringLiteral(".");
        return path.startsWith(m_base) ? path.mid(m_base.size()) : path;
    }

    void startSession(const QStringList &topLevel)
    {
        m_panel = std::make_unique<quProject>();
        m_panel->resize(300, 500);
        for (const QString &path : topLevel)
            mdlProject::ProjectOpen(path);
    }

    // ---- The account of what each copy read -------------------------------------

    // A copy the walk has not seen yet, or under a new name: what it knows of
    // its file now.
    Knowledge firstSight(quProjectElement *copy)
    {
        Knowledge known;
        known.path = copy->Path;
        const DiskFile now = diskFile(copy->Path);
        if (!now.id.exists)
            return known;
        // A project above reads the same file when the file it read or last
        // wrote is this one; one that never read its file stands for what
        // its name gives now. Where the walk cannot tell what the copy above
        // read, it cannot tell whether this one read.
        for (quProjectElement *above = copy->Parent; above && above != RootElement(); above = above->Parent) {
            if (above->TypeEl != quProjectType::Project || above->Path.isEmpty())
                continue;
            const Knowledge aboveKnown = m_known.value(above->Key);
            const bool readThere = aboveKnown.state == Knowledge::Read && aboveKnown.read.id == now.id;
            const bool namesIt = aboveKnown.state != Knowledge::Read && fileId(above->Path) == now.id;
            if (aboveKnown.state == Knowledge::Unsure && (namesIt || aboveKnown.read.id == now.id))
                return known;
            if (readThere || namesIt) {
                known.state = Knowledge::NeverRead;
                return known;
            }
        }
        if (!readProjectFile(copy->Path).isProject) {
            known.state = Knowledge::NeverRead;
            return known;
        }
        known.state = Knowledge::Read;
        known.read = now;
        return known;
    }

    // Whether the copy's file still is what the copy read or wrote: its
    // name gives the file the account follows for it (a write through the
    // same name carries it on to the new file, a write through another name
    // of a hard link does not), with the bytes it read or wrote.
    bool upToDate(const quProjectElement &copy) const
    {
        const Knowledge known = m_known.value(copy.Key);
        return known.state == Knowledge::Read && diskFile(copy.Path) == known.read;
    }
    // Whether the copy's file holds, in the form the program writes, what
    // the copy would write: a save then has nothing to write.
    bool holdsAsWritten(const quProjectElement &copy) const
    {
        const FileReading reading = readProjectFile(copy.Path);
        return reading.isProject && reading.whole == contentOf(copy, true, 0, true)
               && m_programBytes.contains(readFile(copy.Path));
    }
    // Whether the rule refuses the copy's changes: its file's bytes have
    // changed since it read or wrote it, or it never read it; and the file
    // does not hold what the copy would write. A file that came to be what
    // the copy read, or to hold what it would write, only by another copy's
    // write in the same save may have come to it after the copy was tried.
    // A file holding it in another form (another program's) may go either
    // way.
    bool refusable(const quProjectElement &copy) const
    {
        const Knowledge known = m_known.value(copy.Key);
        if (known.state == Knowledge::Unsure)
            return true;
        if (!QFileInfo::exists(copy.Path))
            return false;
        if (!m_savableBefore.contains(copy.Key))
            return true;
        return !upToDate(copy) && !holdsAsWritten(copy);
    }
    // The copies that a save could write or count as saved as the step
    // begins.
    QSet<QString> savableCopies()
    {
        QSet<QString> keys;
        for (const quProjectElement *copy : copies()) {
            if (upToDate(*copy) || holdsAsWritten(*copy))
                keys.insert(copy->Key);
        }
        return keys;
    }

    // What a copy was before a step: its name, title and mark, what its file
    // would record of it then, and the elements below it.
    struct CopyBefore
    {
        QString path;
        QString held;
        QString title;
        bool changed = false;
        QSet<QString> below;
    };

    // Whether a copy that named the file before the step names another now:
    // the copy that wrote the file may have left it.
    bool leftTheName(const QString &file, const QHash<QString, CopyBefore> &copiesBefore)
    {
        for (auto it = copiesBefore.cbegin(); it != copiesBefore.cend(); ++it) {
            if (fileKey(it->path) != fileKey(file))
                continue;
            const quProjectElement *copy = GetElementByKey(it.key());
            if (!copy || copy->Path != it->path)
                return true;
        }
        return false;
    }

    // A file a step changed: its name, what it was and is, and the copies
    // that may have written it, having known the file as it was.
    struct Write
    {
        QString name;
        DiskFile old;
        DiskFile now;
        QList<quProjectElement *> rightful;
    };

    // Brings the account in step after a step: a file that changed was
    // written by the copy that now reads back to it, which must have known
    // the file as it was; every other copy of the file as it was now knows
    // an older file. Copies not seen yet learn what they read. A file the
    // program wrote reads back to one of its copies.
    void observe(const QMap<QString, DiskFile> &before, const QHash<QString, CopyBefore> &copiesBefore,
                 bool byProgram = true)
    {
        const QMap<QString, DiskFile> after = snapshot();
        QList<Write> writes;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const DiskFile old = before.value(it.key());
            if (!(old == it.value()))
                writes << writeOf(it.key(), old, it.value(), copiesBefore, byProgram);
        }
        checkOneWritePerFile(writes);
        if (byProgram) {
            for (const Write &write : std::as_const(writes))
                m_programBytes.insert(write.now.bytes);
        }
        followWrites(writes, copiesBefore);
        settleCopies(writes, copiesBefore);
    }

    // Who wrote the file, by the account as it stood before the step.
    //
    // A copy that has changes after the step may still have written the file
    // in it, before the change: the property dialog saves the file holding a
    // project before the project takes another file, and then marks that
    // file's copy for the new path. Such a file reads back to what the copy
    // held before the step, and the copy holds something else now.
    Write writeOf(const QString &name, const DiskFile &old, const DiskFile &now,
                  const QHash<QString, CopyBefore> &copiesBefore, bool byProgram)
    {
        Write write{name, old, now, {}};
        QList<quProjectElement *> writers;
        QList<quProjectElement *> unchanged;
        for (quProjectElement *copy : copies()) {
            if (fileKey(copy->Path) != fileKey(name))
                continue;
            const bool renamed = copiesBefore.value(copy->Key).path != copy->Path;
            const QString held = contentOf(*copy, true);
            const QString heldBefore = copiesBefore.value(copy->Key).held;
            // A write clears the mark: a copy still marked wrote only if
            // it changed after writing.
            if (copy->Changed && (renamed || held == heldBefore))
                continue;
            if (!copy->Changed)
                unchanged << copy;
            const FileReading reading = readProjectFile(copy->Path);
            if (!reading.isProject || reading.content != (copy->Changed ? heldBefore : held))
                continue;
            writers << copy;
            const Knowledge known = m_known.value(copy->Key);
            if (!old.id.exists || renamed || known.state == Knowledge::Unsure
                || (known.state == Knowledge::Read && known.read == old)
                || anotherWroteWhatItKnew(*copy, known, copiesBefore))
                write.rightful << copy;
        }
        if (byProgram && writers.isEmpty() && !unchanged.isEmpty() && !leftTheName(name, copiesBefore))
            fail(QStringLiteral("written, but the file reads back to none of its copies: ") + name
                 + QStringLiteral("\n-- file:\n") + readProjectFile(name).content
                 + QStringLiteral("-- first copy:\n") + contentOf(*unchanged.first(), true));
        if (!writers.isEmpty() && write.rightful.isEmpty())
            fail(QStringLiteral("written by a copy whose file had changed since it read it, or that never "
                                "read it: ")
                 + name + u' ' + describe(writers.first()));
        return write;
    }

    // One file is written once: two of its names replaced in one step split
    // it.
    void checkOneWritePerFile(const QList<Write> &writes)
    {
        for (qsizetype i = 0; i < writes.size(); ++i) {
            for (qsizetype j = i + 1; j < writes.size(); ++j) {
                if (writes[i].old.id.exists && writes[i].old.id == writes[j].old.id && !writes[i].rightful.isEmpty()
                    && !writes[j].rightful.isEmpty())
                    fail(QStringLiteral("one file written through two names: ") + writes[i].name
                         + QStringLiteral(" and ") + writes[j].name);
            }
        }
    }

    // The account of each copy after the writes: a marked copy whose file,
    // not written in the step, held what it would write counts as saved and
    // has read the file as it is; so has an unmarked one that a save tried.
    // One whose file was written by another copy after it wrote or found it
    // holding what it would write knows what the walk cannot see. A copy
    // given another name of the file it knows stays as it was; one not seen
    // yet, or under another file, learns what it read. Copies gone from the
    // tree are forgotten: an element that becomes a project again reads
    // anew.
    void settleCopies(const QList<Write> &writes, const QHash<QString, CopyBefore> &copiesBefore)
    {
        QSet<QString> written;
        QSet<const quProjectElement *> writers;
        for (const Write &write : writes) {
            written.insert(fileKey(write.name));
            writers.unite(QSet<const quProjectElement *>(write.rightful.cbegin(), write.rightful.cend()));
        }
        for (quProjectElement *copy : copies()) {
            const CopyBefore was = copiesBefore.value(copy->Key);
            auto found = m_known.find(copy->Key);
            const bool unmarked = found != m_known.end() && was.changed && !copy->Changed && was.path == copy->Path;
            const bool tried = found != m_known.end() && found->state == Knowledge::Read
                               && m_pendingCheck.contains(copy) && !copy->Changed;
            if ((unmarked || (tried && holdsAsWritten(*copy))) && !written.contains(fileKey(copy->Path)))
                *found = {Knowledge::Read, copy->Path, diskFile(copy->Path)};
            else if (unmarked && !writers.contains(copy))
                found->state = Knowledge::Unsure;
            if (found != m_known.end() && found->path != copy->Path && namesKnownFile(*found, copy->Path))
                found->path = copy->Path;
            if (found == m_known.end() || found->path != copy->Path)
                m_known.insert(copy->Key, firstSight(copy));
        }
        for (auto it = m_known.begin(); it != m_known.end();) {
            if (!GetElementByKey(it.key()))
                it = m_known.erase(it);
            else
                ++it;
        }
    }

    // After the writes of a step, every other copy of a file as it was
    // follows it to the new file when its name gives that (same name), with
    // the bytes it knew: it is outdated only if those differ. A copy whose
    // name a write split off a hard link is outdated. The writer knows what
    // it wrote; where several copies may have written, one that was marked
    // and is no more wrote or found the file holding what it would write,
    // and one that knew the same bytes knows them still; the others are
    // left unsure.
    void followWrites(const QList<Write> &writes, const QHash<QString, CopyBefore> &copiesBefore)
    {
        const QList<quProjectElement *> all = copies();
        for (const Write &write : writes) {
            if (!write.old.id.exists)
                continue;
            for (quProjectElement *copy : all) {
                auto known = m_known.find(copy->Key);
                if (known == m_known.end() || write.rightful.contains(copy) || known->state != Knowledge::Read
                    || !(known->read.id == write.old.id))
                    continue;
                if (fileId(copy->Path) == write.now.id)
                    known->read.id = write.now.id;
                else
                    known->read.bytes = QByteArrayLiteral("<outdated>");
            }
        }
        for (const Write &write : writes) {
            for (quProjectElement *copy : write.rightful) {
                const CopyBefore was = copiesBefore.value(copy->Key);
                Knowledge &known = m_known[copy->Key];
                const bool readsNow = write.rightful.size() == 1 || (was.changed && !copy->Changed)
                                      || (known.state == Knowledge::Read && known.read.bytes == write.now.bytes);
                known.path = copy->Path;
                known.state = readsNow ? Knowledge::Read : Knowledge::Unsure;
                known.read = write.now;
            }
        }
    }

    // Whether another copy of the file, marked before the step and no more,
    // may have written in the step the very bytes this copy knew, before
    // this one wrote: the copy's file was then as it knew it again.
    bool anotherWroteWhatItKnew(const quProjectElement &copy, const Knowledge &known,
                                const QHash<QString, CopyBefore> &copiesBefore)
    {
        if (known.state != Knowledge::Read || !m_programBytes.contains(known.read.bytes))
            return false;
        const QString knownContent = ProjectFileReader(copy.Path, known.read.bytes).reading().content;
        for (const quProjectElement *other : copies()) {
            const CopyBefore was = copiesBefore.value(other->Key);
            if (other != &copy && fileKey(other->Path) == fileKey(copy.Path) && was.changed && !other->Changed
                && was.held == knownContent)
                return true;
        }
        return false;
    }

    // Whether `path` names the file the account follows for the copy.
    static bool namesKnownFile(const Knowledge &known, const QString &path)
    {
        const FileId id = fileId(path);
        if (!id.exists)
            return false;
        return known.state == Knowledge::NeverRead ? fileId(known.path) == id : known.read.id == id;
    }

    static QSet<QString> keysBelow(const quProjectElement *element)
    {
        QList<quProjectElement *> below;
        collectElements(const_cast<quProjectElement *>(element), below);
        QSet<QString> keys;
        for (const quProjectElement *e : std::as_const(below))
            keys.insert(e->Key);
        return keys;
    }

    QHash<QString, CopyBefore> copiesNow()
    {
        QHash<QString, CopyBefore> now;
        for (const quProjectElement *copy : copies())
            now.insert(copy->Key, {copy->Path, contentOf(*copy, true), copy->Title, copy->Changed, keysBelow(copy)});
        return now;
    }

    // Ctrl-copies and moves keep what the copies in them read: the placed
    // subtree's copies take the account of the dragged one's, in order.
    void carryKnowledge(const QStringList &draggedKeys, quProjectElement *placed)
    {
        QList<quProjectElement *> placedCopies;
        if (placed->TypeEl == quProjectType::Project && !placed->Path.isEmpty())
            placedCopies << placed;
        QList<quProjectElement *> below;
        collectElements(placed, below);
        for (quProjectElement *element : below) {
            if (element->TypeEl == quProjectType::Project && !element->Path.isEmpty())
                placedCopies << element;
        }
        if (placedCopies.size() != draggedKeys.size())
            return;
        for (qsizetype i = 0; i < placedCopies.size(); ++i) {
            if (m_known.contains(draggedKeys[i]))
                m_known.insert(placedCopies[i]->Key, m_known.value(draggedKeys[i]));
        }
    }

    // ---- Checks after a save -------------------------------------------------------

    // Files a save wrote open again as projects without an element listed
    // twice or a path spelled uncleanly, and an open project reads each.
    void checkWrittenFiles(const QMap<QString, DiskFile> &before, const QList<quProjectElement *> &readers)
    {
        QSet<QString> read;
        for (const quProjectElement *copy : readers)
            read.insert(fileKey(copy->Path));
        const QMap<QString, DiskFile> after = snapshot();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.contains(it.key()) && before.value(it.key()) == it.value())
                continue;
            if (!read.contains(fileKey(it.key())))
                fail(QStringLiteral("written, but no open project reads it: ") + it.key());
            const FileReading reading = readProjectFile(it.key());
            if (!reading.isProject)
                fail(QStringLiteral("written, but opens as no project: ") + it.key());
            if (!reading.problems.isEmpty())
                fail(it.key() + QStringLiteral(" holds ") + reading.problems.first());
        }
    }

    // After a save of `tried` (all copies for Save All and the exit): a copy
    // still marked was reported, and its refusal was the rule's; a report
    // names a copy with changes; a copy whose file is as it read or wrote it
    // reads back equal to it.
    void checkCopies(const QSet<const quProjectElement *> &tried, const QSet<const quProjectElement *> &answeredNo = {})
    {
        for (const QString &report : std::as_const(m_reports)) {
            if (!report.startsWith(QStringLiteral("Невозможно записать файл проекта")))
                continue;
            // A file that does not exist yet can always be made.
            if (reportsNotSaved(report, m_saveAsTarget)) {
                fail(QStringLiteral("\"Сохранить как\" could not make a new file: ") + m_saveAsTarget);
                continue;
            }
            bool anyChanged = false;
            for (const quProjectElement *copy : copies())
                anyChanged = anyChanged || (reportsNotSaved(report, copy->Path) && copy->Changed);
            if (!anyChanged)
                fail(QStringLiteral("reported, though no copy of it has changes: ") + report);
        }
        for (const quProjectElement *copy : copies()) {
            const QString tree = contentOf(*copy, true);
            if (copy->Changed && tried.contains(copy) && !answeredNo.contains(copy)) {
                bool reported = false;
                for (const QString &report : std::as_const(m_reports))
                    reported = reported || reportsNotSaved(report, copy->Path);
                if (!reported)
                    fail(QStringLiteral("left marked without a report: ") + describe(copy) + u' ' + copy->Path);
                else if (!refusable(*copy))
                    fail(QStringLiteral("refused, though %1: ")
                             .arg(upToDate(*copy) ? QStringLiteral("the file still is what the copy read or wrote")
                                                  : QStringLiteral("the file holds what the copy would write"))
                         + describe(copy) + u' ' + copy->Path + QStringLiteral("\n-- file:\n")
                         + QString::fromUtf8(readFile(copy->Path)));
            } else if (!copy->Changed && upToDate(*copy)) {
                const QString disk = readProjectFile(copy->Path).content;
                if (disk != tree)
                    fail(QStringLiteral("the file does not read back to its copy: ") + describe(copy) + u' '
                         + copy->Path + QStringLiteral("\n-- tree:\n") + tree + QStringLiteral("-- file:\n") + disk);
            }
        }
    }

    // ---- Checks of unsaved changes ------------------------------------------------

    // Whether the step asked about the file's changes and was answered "Нет".
    bool answeredNoFor(const QString &path) const
    {
        for (const auto &question : m_questions) {
            if (question.second == MessageBox::Answer::No && question.first.contains(u'"' + path + u'"'))
                return true;
        }
        return false;
    }

    // Whether the element stands with its title and every element that was
    // below it: what the copy held is still in the tree.
    bool standsWhole(const CopyBefore &was, const quProjectElement *element)
    {
        return element && element->Title == was.title && keysBelow(element).contains(was.below);
    }

    // Whether a marked copy now holds what the copy held, at its path: the
    // copy was moved.
    bool movedMarked(const CopyBefore &was)
    {
        for (const quProjectElement *copy : copies()) {
            if (copy->Changed && copy->Path == was.path && contentOf(*copy, true) == was.held)
                return true;
        }
        return false;
    }

    // No route drops the unsaved changes of a project with a file of its own
    // without the question: after the step the copy marked before still
    // stands marked; or stands unmarked, its file written in the step or
    // holding it (it held what the copy would write); or stands unmarked at
    // a new path whose file holds it; or stands in another kind with its
    // title and every element it held; or was moved; or its file holds what
    // it held (saved first); or the step asked about it and was answered
    // "Нет".
    void checkChangesKept(const QHash<QString, CopyBefore> &copiesBefore, const QMap<QString, DiskFile> &files)
    {
        QStringList keys = copiesBefore.keys();
        keys.sort();
        for (const QString &key : std::as_const(keys)) {
            const CopyBefore &was = copiesBefore[key];
            if (!was.changed)
                continue;
            const quProjectElement *now = GetElementByKey(key);
            const bool copyNow = now && now->TypeEl == quProjectType::Project && !now->Path.isEmpty();
            if (copyNow && now->Changed)
                continue;
            if (copyNow && now->Path == was.path) {
                // A write of the file in the step clears the mark, and another
                // copy may write over it after; the account follows writes.
                const bool written = !(files.value(was.path) == diskFile(was.path));
                if (!written && readProjectFile(was.path).content != contentOf(*now, true))
                    fail(QStringLiteral("no longer marked, but its file does not hold it: ") + describe(now) + u' '
                         + was.path);
                continue;
            }
            // "Сохранить как" gave the copy a new file, which holds it.
            if (copyNow && readProjectFile(now->Path).content == contentOf(*now, true))
                continue;
            if (standsWhole(was, now) || movedMarked(was) || readProjectFile(was.path).content == was.held
                || answeredNoFor(was.path))
                continue;
            fail(QStringLiteral("unsaved changes dropped without the question: %1 %2").arg(key, was.path));
        }
    }

    // ---- Checks of what the user puts or changes in a project ---------------------

    // What the user puts in a project or changes there is written to the
    // file that stores it: the element and every element between it and the
    // copy of a project file above it are hand-made (the folder parser's are
    // not written), and that copy, or one above it, is marked.
    void checkRecorded(const quProjectElement *element, const QString &what)
    {
        if (!element || isTopLevel(element))
            return;
        const quProjectElement *holder = element;
        for (; holder != RootElement(); holder = holder->Parent) {
            const bool copy = holder->TypeEl == quProjectType::Project && !holder->Path.isEmpty();
            if (holder != element && copy)
                break;
            if (!holder->IsHand) {
                fail(QStringLiteral("%1, but no file will hold it: %2 is the folder parser's")
                         .arg(what, describe(holder)));
                return;
            }
        }
        for (const quProjectElement *above = holder; above != RootElement(); above = above->Parent) {
            if (above->TypeEl == quProjectType::Project && above->Changed)
                return;
        }
        fail(QStringLiteral("%1, but the file that stores it is not marked").arg(what));
    }

    // ---- Checks of a step that adds nothing ---------------------------------------

    QString treeState(bool marks)
    {
        QString text;
        for (const quProjectElement *element : elements())
            text += elementState(*element, marks);
        return text;
    }

    // The tree before a drop: the whole of it, what the target holds, the
    // collected files and the files on disk.
    struct TreeBefore
    {
        QString state;
        QString unmarked;
        QSet<QString> targetChildren;
        QStringList collected;
        QMap<QString, DiskFile> files;
    };

    TreeBefore treeNow(const quProjectElement *target)
    {
        TreeBefore before{treeState(true), treeState(false), {}, collectedKeys(), snapshot()};
        if (target) {
            for (const quProjectElement *child : target->Children)
                before.targetChildren.insert(child->Key);
        }
        return before;
    }

    bool addedTo(const quProjectElement *target, const TreeBefore &before) const
    {
        if (!target)
            return false;
        for (const quProjectElement *child : target->Children) {
            if (!before.targetChildren.contains(child->Key))
                return true;
        }
        return false;
    }

    // A drop (or an open, or a dialog) that added nothing to the target
    // leaves the tree as it was; only marks of files the step wrote, after
    // a question, may be gone.
    void checkEmptyDrop(const TreeBefore &before, const quProjectElement *target)
    {
        if (addedTo(target, before))
            return;
        const bool wrote = snapshot() != before.files;
        const QString now = treeState(!wrote);
        const QString was = wrote ? before.unmarked : before.state;
        if (now != was)
            fail(QStringLiteral("added nothing, but changed the tree: ") + firstDifference(was, now));
    }

    // What a drop added to the target is written where the target is stored.
    void checkAddedRecorded(const quProjectElement *target, const TreeBefore &before, const QString &what)
    {
        if (!target)
            return;
        for (const quProjectElement *child : target->Children) {
            if (!before.targetChildren.contains(child->Key))
                checkRecorded(child, what + QStringLiteral(" added ") + describe(child));
        }
    }

    // ---- Operations -------------------------------------------------------------

    void openTopLevel()
    {
        const QString path = pick(projectFiles());
        if (path.isEmpty())
            return;
        const QString spelled = spell(path);
        m_steps << QStringLiteral("open %1").arg(relative(spelled));
        const TreeBefore before = treeNow(RootElement());
        mdlProject::ProjectOpen(spelled);
        checkEmptyDrop(before, RootElement());
    }

    void dropFromOutside()
    {
        quProjectElement *target = randomElement();
        const QString path = pick(diskPaths());
        if (!nodeOf(target) || path.isEmpty())
            return;
        const QString spelled = spell(path);
        m_steps << QStringLiteral("drop %1 on %2").arg(relative(spelled), describe(target));
        const TreeBefore before = treeNow(target);
        const QSet<QString> &standing = before.targetChildren;
        m_panel->DragNumber = 0;
        m_panel->trvPr_OLEDragDrop({spelled}, 0, nodeOf(target));
        checkEmptyDrop(before, target);
        checkAddedRecorded(target, before, QStringLiteral("a drop"));
        // What a drop adds names the file dropped, whatever the spelling, and
        // stands beside no element at that path.
        for (const quProjectElement *child : target->Children) {
            if (standing.contains(child->Key))
                continue;
            if (!(fileId(child->Path) == fileId(spelled)))
                fail(QStringLiteral("dropped %1, added %2").arg(spelled, child->Path));
            for (const quProjectElement *sibling : target->Children) {
                if (standing.contains(sibling->Key) && cleanPath(sibling->Path) == cleanPath(child->Path))
                    fail(QStringLiteral("dropped %1 beside %2 at the same path").arg(spelled, describe(sibling)));
            }
        }
    }

    void rename()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        const QString title = QStringLiteral("t%1").arg(++m_counter);
        m_steps << QStringLiteral("rename %1 to %2").arg(describe(element), title);
        // A copy of a project file keeps its title in its own file; one the
        // folder parser made is written by the file above it from now on.
        const bool ownTitle = element->TypeEl == quProjectType::Project && !element->Path.isEmpty() && element->IsHand;
        select(element);
        quProjectTree::RenameKey() = element->Key;
        nodeOf(element)->setText(0, title);
        bool cancel = false;
        m_panel->trvPr_AfterLabelEdit(cancel, title);
        if (!ownTitle)
            checkRecorded(element, QStringLiteral("renamed ") + describe(element));
    }

    static QString said(MessageBox::Answer answer)
    {
        return answer == MessageBox::Answer::Yes  ? QStringLiteral("Да")
               : answer == MessageBox::Answer::No ? QStringLiteral("Нет")
                                                  : QStringLiteral("Отмена");
    }
    bool answered(MessageBox::Answer answer) const
    {
        for (const auto &question : m_questions) {
            if (question.second == answer)
                return true;
        }
        return false;
    }
    bool reportedNotSaved() const
    {
        for (const QString &report : m_reports) {
            if (report.startsWith(QStringLiteral("Невозможно записать файл проекта")))
                return true;
        }
        return false;
    }

    // A removal asked about unsaved changes goes ahead when every question
    // was answered "Нет", and not when one was answered "Отмена".
    void checkRemoval(const QString &key)
    {
        if (m_questions.isEmpty())
            return;
        const bool stands = GetElementByKey(key) != nullptr;
        if (answered(MessageBox::Answer::Cancel) && !stands)
            fail(QStringLiteral("removed, though the question was answered \"Отмена\": ") + key);
        if (!answered(MessageBox::Answer::Cancel) && !answered(MessageBox::Answer::Yes) && stands)
            fail(QStringLiteral("kept, though the question was answered \"Нет\": ") + key);
    }

    void remove()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        m_steps << QStringLiteral("delete %1").arg(describe(element));
        const QString key = element->Key;
        select(element);
        m_panel->mnuElementPr_Del_Click();
        checkRemoval(key);
    }

    QStringList copyKeysIn(quProjectElement *element)
    {
        QStringList keys;
        if (element->TypeEl == quProjectType::Project && !element->Path.isEmpty())
            keys << element->Key;
        QList<quProjectElement *> below;
        collectElements(element, below);
        for (const quProjectElement *e : below) {
            if (e->TypeEl == quProjectType::Project && !e->Path.isEmpty())
                keys << e->Key;
        }
        return keys;
    }

    // Projects, and above all those holding parsed folders, are dragged more
    // often than their share of the tree gives.
    quProjectElement *randomDragged()
    {
        QList<quProjectElement *> projects;
        for (quProjectElement *element : elements()) {
            if (element->TypeEl == quProjectType::Project && !isTopLevel(element))
                projects << element;
        }
        return chance(40) && !projects.isEmpty() ? pick(projects) : randomElement();
    }

    void drag(bool toCollected)
    {
        // Copies of copies grow the tree without end; past a size the walk
        // copies no more.
        const bool mayCopy = elements().size() < kCopyLimit;
        quProjectElement *element = randomDragged();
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
            dropOnCollected(element, path, shift);
        else
            dropInProject(element, target, path, shift);
    }

    void dropInProject(quProjectElement *element, quProjectElement *target, const QString &path, int shift)
    {
        const QStringList draggedKeys = copyKeysIn(element);
        const TreeBefore before = treeNow(target);
        m_panel->trvPr_OLEDragDrop({path}, shift, nodeOf(target));
        checkEmptyDrop(before, target);
        checkAddedRecorded(target, before, QStringLiteral("a drag"));
        for (quProjectElement *child : target->Children) {
            if (!before.targetChildren.contains(child->Key))
                carryKnowledge(draggedKeys, child);
        }
    }

    // The element leaves the project only for the collected files, which
    // hold its path, spelled as the element's is, after a drag with Ctrl or
    // one that took it out of the project.
    void dropOnCollected(quProjectElement *element, const QString &path, int shift)
    {
        const QString key = element->Key;
        const TreeBefore before = treeNow(nullptr);
        m_panel->trvRec_OLEDragDrop({path}, shift);
        const bool stands = GetElementByKey(key) != nullptr;
        if (!shift)
            checkRemoval(key);
        if (stands)
            checkEmptyDrop(before, nullptr);
        if (!path.isEmpty() && (shift || !stands) && !collectedHold(path))
            fail(QStringLiteral("%1, but the collected files do not hold %2")
                     .arg(stands ? QStringLiteral("collected with Ctrl") : QStringLiteral("taken out of the project"),
                          path));
    }

    // The collected-files nodes at or below the walk's folder, in the order
    // they were added. The folders above it, which the drive tree shows,
    // depend on where the folder lies, and would bring the whole disk into
    // the project.
    QList<QTreeWidgetItem *> walkCollectedNodes() const
    {
        QList<QTreeWidgetItem *> nodes;
        const quPanelTree *rec = m_panel->trvRec;
        for (int i = 1; i <= rec->NodeCount(); ++i) {
            if (quPanelTree::NodeKey(rec->Node(i)).startsWith(m_base))
                nodes << rec->Node(i);
        }
        return nodes;
    }
    QStringList collectedKeys() const
    {
        QStringList keys;
        const quPanelTree *rec = m_panel->trvRec;
        for (int i = 1; i <= rec->NodeCount(); ++i)
            keys << quPanelTree::NodeKey(rec->Node(i));
        return keys;
    }
    // Whether the collected files hold the path, spelled exactly so.
    bool collectedHold(const QString &path) const
    {
        QString key = path;
        if (!key.endsWith(u'/') && QFileInfo(key).isDir())
            key += u'/';
        return collectedKeys().contains(key);
    }

    void dragFromCollected()
    {
        quPanelTree *rec = m_panel->trvRec;
        quProjectElement *target = randomElement();
        const QList<QTreeWidgetItem *> nodes = walkCollectedNodes();
        if (nodes.isEmpty() || !nodeOf(target))
            return;
        QTreeWidgetItem *node = pick(nodes);
        const int shift = elements().size() < kCopyLimit && chance(40) ? 2 : 0;
        m_steps << QStringLiteral("drag collected %1 to %2%3")
                       .arg(relative(quPanelTree::NodeKey(node)), describe(target),
                            shift ? QStringLiteral(" with Ctrl") : QString());
        const QString targetKey = target->Key;
        const TreeBefore before = treeNow(target);
        rec->SetSelectedNode(node);
        QString path;
        bool allowed = false;
        m_panel->trvRec_OLEStartDrag(path, allowed);
        if (allowed)
            m_panel->trvPr_OLEDragDrop({path}, shift, nodeOf(target));
        checkEmptyDrop(before, GetElementByKey(targetKey));
        checkAddedRecorded(GetElementByKey(targetKey), before, QStringLiteral("a drag from the collected files"));
        // Only a drag without Ctrl takes paths out of the collected files:
        // the node dragged, with those below it, even where the target
        // holds the path already and nothing is added.
        const QStringList keys = collectedKeys();
        for (const QString &key : before.collected) {
            if (!keys.contains(key) && (shift || !key.startsWith(path)))
                fail(QStringLiteral("taken out of the collected files by a drag of %1: %2").arg(path, key));
        }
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

    // Whether the element's parent holds another element of `type` at the
    // path, hand-made or parser-made: the parent's file would list it twice.
    static bool siblingStandsAt(const quProjectElement *element, int type, const QString &path)
    {
        if (path.isEmpty() || isTopLevel(element))
            return false;
        for (const quProjectElement *child : element->Parent->Children) {
            if (child != element && child->TypeEl == type && cleanPath(child->Path) == cleanPath(path))
                return true;
        }
        return false;
    }

    // Whether the rule lets the element become `type` by a "Преобразовать"
    // command.
    static bool kindChangeAllowed(const quProjectElement *element, int type)
    {
        const int from = element->TypeEl;
        if (isTopLevel(element))
            return false;
        switch (type) {
        case quProjectType::Project:
            return from == quProjectType::File && !siblingStandsAt(element, type, element->Path);
        case quProjectType::File:
            return from == quProjectType::Project && !element->Path.isEmpty()
                   && !siblingStandsAt(element, type, element->Path);
        default:
            return from == quProjectType::Project || from == quProjectType::Folder || from == quProjectType::File;
        }
    }

    // Every kind change on a random element, the ones the rule refuses too:
    // a refused one leaves the element as it was.
    void changeKind()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        select(element);
        if (!m_panel->PreparePrMenu())
            return;
        const QList<QPair<QAction *, int>> commands{
            {m_panel->mnuElementPr_ModifyToProject, quProjectType::Project},
            {m_panel->mnuElementPr_ModifyToFile, quProjectType::File},
            {m_panel->mnuElementPr_ModifyToVirtualFolder, quProjectType::VirtualFolder}};
        const auto [action, type] = pick(commands);
        const bool allowed = kindChangeAllowed(element, type);
        m_steps << QStringLiteral("\"%1\" on %2%3")
                       .arg(action->text(), describe(element), allowed ? QString() : QStringLiteral(" (refused)"));
        const QString key = element->Key;
        const int from = element->TypeEl;
        action->trigger();
        const quProjectElement *after = GetElementByKey(key);
        const bool changed = after && after->TypeEl == type && from != type;
        // The user may keep the element as it is when asked about unsaved
        // changes it would drop, or the save that "Да" asks for may fail.
        const bool stopped = answered(MessageBox::Answer::Cancel) || reportedNotSaved();
        if (changed != allowed && !(allowed && stopped))
            fail(QStringLiteral("\"%1\" %2 on %3").arg(action->text(), changed ? QStringLiteral("done, though the rule refuses it")
                                                                                 : QStringLiteral("refused, though the rule allows it"),
                                                       describe(element)));
        if (!changed)
            return;
        // The kind is written where the element is stored; so are the
        // elements a virtual folder holds, which no parser finds there.
        const QString what = QStringLiteral("\"%1\" done on %2").arg(action->text(), describe(after));
        checkRecorded(after, what);
        if (type == quProjectType::VirtualFolder) {
            for (const quProjectElement *child : after->Children)
                checkRecorded(child, what);
        }
    }

    // Whether the rule lets the dialog save the element with `type` at the
    // path the box shows. Nothing is expected of a ".." after the linked
    // folder, which may be resolved or refused.
    enum class Expect { Save, Refuse, Either };
    Expect dialogExpectation(quProjectElement *element, int type, const QString &shown)
    {
        if (type == quProjectType::VirtualFolder)
            return Expect::Save;
        if (shown.contains(QLatin1String("ln/..")))
            return Expect::Either;
        const bool valid = type == quProjectType::Project ? readProjectFile(shown).isProject : existsAs(type, shown);
        if (!valid || siblingStandsAt(element, type, shown))
            return Expect::Refuse;
        // A project without a file keeps its elements: a file that holds
        // elements of its own cannot take them.
        if (element->TypeEl == quProjectType::Project && type == quProjectType::Project && element->Path.isEmpty()
            && element->Children.Count() > 0 && holdsElements(shown))
            return Expect::Refuse;
        return Expect::Save;
    }

    struct DialogChange
    {
        int what = 0; // 0 title, 1 description, 2 kind, 3 path
        QString text;
        int type = quProjectType::Unknown;
    };

    // Fills the dialog as the user would and presses Enter in the path box;
    // checks that "Сохранить" is offered where the rule allows it. Answers
    // whether the dialog saved the element.
    bool fillDialog(quProjectProperty *d, quProjectElement *element, const DialogChange &change)
    {
        if (change.what == 0)
            d->txtTitle->setText(change.text);
        else if (change.what == 1)
            d->txtDescr->setPlainText(change.text);
        else if (change.what == 2)
            d->cmbTypeEl->setCurrentIndex(change.type - quProjectType::Project);
        else
            d->txtPath->setText(change.text);
        // Enter puts the path right, as leaving the box does, then presses
        // the default button "Сохранить" when it is enabled.
        bool offered = false;
        QString shown;
        const QMetaObject::Connection seen = connect(d->txtPath, &QLineEdit::returnPressed, this, [&] {
            offered = d->cmmSave->isEnabled();
            shown = d->txtPath->text();
        });
        QTest::keyClick(d->txtPath, Qt::Key_Return);
        disconnect(seen);
        if (change.what >= 2) {
            const int type = d->GetTypeEl();
            const Expect expect = d->txtTitle->text().isEmpty()
                                      ? Expect::Refuse
                                      : dialogExpectation(element, type, type == quProjectType::VirtualFolder ? QString() : shown);
            if (expect != Expect::Either && offered != (expect == Expect::Save))
                fail(QStringLiteral("\"Сохранить\" %1 for %2 as kind %3 at %4")
                         .arg(offered ? QStringLiteral("offered, though the rule refuses it")
                                      : QStringLiteral("refused, though the rule allows it"),
                              describe(element))
                         .arg(type)
                         .arg(shown));
        }
        const bool saved = d->isHidden();
        if (saved && change.what == 3 && d->GetTypeEl() != quProjectType::VirtualFolder && fileId(shown).exists
            && !(fileId(element->Path) == fileId(shown)))
            fail(QStringLiteral("the path typed names %1, the element %2").arg(shown, element->Path));
        return saved;
    }

    void dialog()
    {
        quProjectElement *element = randomElement();
        if (!nodeOf(element))
            return;
        DialogChange change;
        change.what = below(4);
        // A top-level project's kind is not offered for change.
        if (change.what == 2 && isTopLevel(element))
            change.what = 0;
        change.text = change.what == 3 ? spell(pick(diskPaths()), holderFolder(element))
                                       : QStringLiteral("d%1").arg(++m_counter);
        change.type = quProjectType::Project + below(4);
        m_steps << QStringLiteral("dialog on %1: %2").arg(describe(element),
                                                         change.what == 0   ? QStringLiteral("title ") + change.text
                                                         : change.what == 1 ? QStringLiteral("description ") + change.text
                                                         : change.what == 2 ? QStringLiteral("kind %1").arg(change.type)
                                                                            : QStringLiteral("path ") + relative(change.text));
        const TreeBefore before = treeNow(nullptr);
        // The dialog is filled from inside its own event loop. One that does
        // not come up, or does not close, fails the walk instead of waiting.
        auto came = std::make_shared<bool>(false);
        auto over = std::make_shared<bool>(false);
        auto saved = std::make_shared<bool>(false);
        QPointer<TestProjectWalk> self(this);
        QTimer::singleShot(0, this, [=, this] {
            if (*over || !self)
                return;
            *came = true;
            auto *d = qobject_cast<quProjectProperty *>(QApplication::activeModalWidget());
            if (!d) {
                fail(QStringLiteral("the property dialog did not come up for ") + describe(element));
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            *saved = fillDialog(d, element, change);
            // Save keeps the dialog open when a project file it had to write
            // first could not be written; the report of that is the user's
            // answer, and the dialog is closed as the user would close it.
            if (d->isVisible())
                d->cmmCancel->click();
            if (d->isVisible()) {
                fail(QStringLiteral("the property dialog does not close"));
                d->reject();
            }
        });
        ShowElementProperty(element);
        *over = true;
        if (!*came)
            fail(QStringLiteral("the property dialog did not come up for ") + describe(element));
        // A path, kind or title the dialog would not save changes nothing.
        if (!*saved)
            checkEmptyDrop(before, nullptr);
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
        quProjectElement *owner = fileOwner(element);
        if (saveAs)
            m_saveAsTarget = chosen;
        select(element);
        m_panel->tlbControl_ButtonClick(saveAs ? QStringLiteral("saveas") : QStringLiteral("save"));
        m_pendingCheck = owner ? QSet<const quProjectElement *>{owner} : QSet<const quProjectElement *>{};
        m_saveStep = true;
    }

    QSet<const quProjectElement *> changedCopies()
    {
        QSet<const quProjectElement *> changed;
        for (const quProjectElement *copy : copies())
            if (copy->Changed)
                changed.insert(copy);
        return changed;
    }

    void saveAll()
    {
        m_steps << QStringLiteral("save all");
        m_panel->tlbControl_ButtonClick(QStringLiteral("saveall"));
        QSet<const quProjectElement *> all;
        for (const quProjectElement *copy : copies())
            all.insert(copy);
        m_pendingCheck = all;
        m_saveStep = true;
    }

    void exitProgram()
    {
        const bool allYes = chance(50);
        m_steps << QStringLiteral("exit, answering %1").arg(allYes ? QStringLiteral("\"Да\"")
                                                                  : QStringLiteral("at random"));
        const QMap<QString, DiskFile> before = snapshot();
        const QHash<QString, CopyBefore> copiesBefore = copiesNow();
        const QList<quProjectElement *> open = copies();
        const QSet<const quProjectElement *> changed = changedCopies();
        QHash<const quProjectElement *, DiskFile> bytesBefore;
        for (const quProjectElement *copy : open)
            bytesBefore.insert(copy, diskFile(copy->Path));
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
            m_steps << QStringLiteral("  asked: %1 -> %2").arg(relative(answer.first.section(u'"', 3, 3)), answer.second ? "Да" : "Нет");
        observe(before, copiesBefore);
        m_exitObserved = true;
        QSet<const quProjectElement *> tried;
        QSet<const quProjectElement *> answeredNo;
        // The exit asks about the copies holding changes in tree order, each
        // by its title and its file.
        QList<const quProjectElement *> asked;
        for (const quProjectElement *copy : open) {
            if (changed.contains(copy))
                asked << copy;
        }
        for (const auto &answer : std::as_const(m_answers)) {
            for (qsizetype i = 0; i < asked.size(); ++i) {
                if (answer.first.contains(u'"' + asked[i]->Path + u'"')
                    && answer.first.contains(QStringLiteral("Проект \"") + asked[i]->Title + u'"')) {
                    (answer.second ? tried : answeredNo).insert(asked[i]);
                    asked.remove(0, i + 1);
                    break;
                }
            }
        }
        QSet<QString> savedFiles;
        for (const quProjectElement *copy : std::as_const(tried))
            savedFiles.insert(fileKey(copy->Path));
        for (const quProjectElement *copy : std::as_const(answeredNo)) {
            if (!savedFiles.contains(fileKey(copy->Path)) && !(diskFile(copy->Path) == bytesBefore.value(copy)))
                fail(QStringLiteral("answered \"Нет\", but written: ") + copy->Path);
        }
        checkWrittenFiles(before, open);
        // An exit stops at the first copy that cannot be saved.
        checkCopies(tried, answeredNo);
        if (!ended)
            return;
        // The program has ended: a new one opens what was open at the top.
        QStringList topLevel;
        for (const quProjectElement *project : RootElement()->Children)
            topLevel << project->Path;
        m_steps << QStringLiteral("start again");
        m_panel.reset();
        m_known.clear();
        startSession(topLevel);
        observe(snapshot(), copiesNow());
    }

    void rewriteByAnotherProgram()
    {
        const QString path = pick(projectFiles());
        if (path.isEmpty())
            return;
        m_steps << QStringLiteral("another program rewrites %1").arg(path.mid(m_base.size()));
        m_otherProgram = true;
        writeFile(path, QStringLiteral("<project version=\"1.9\" title=\"X%1\"><file path=\"%2a.txt\"/></project>")
                            .arg(++m_counter)
                            .arg(m_base)
                            .toUtf8());
    }

    void operation()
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

    // One step, then the account brought in step with the disk, and after a
    // save the files and copies checked against it.
    void step(bool finalSave = false)
    {
        const QMap<QString, DiskFile> before = snapshot();
        const QHash<QString, CopyBefore> copiesBefore = copiesNow();
        m_saveStep = false;
        m_exitObserved = false;
        m_otherProgram = false;
        m_saveAsTarget.clear();
        m_pendingCheck.clear();
        m_reports.clear();
        m_questions.clear();
        m_savableBefore = savableCopies();
        if (finalSave)
            saveAll();
        else
            operation();
        // The exit brings its own account in step.
        if (m_exitObserved)
            return;
        observe(before, copiesBefore, !m_otherProgram);
        checkChangesKept(copiesBefore, before);
        if (m_saveStep) {
            checkWrittenFiles(before, copies());
            checkCopies(m_pendingCheck);
        }
    }

    // Reports are taken note of; a question about unsaved changes is
    // answered by the seed, and noted with its answer.
    void installHooks()
    {
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            if (request.buttons != MessageBox::Buttons::YesNoCancel) {
                m_reports << request.text;
                return MessageBox::Answer::Ok;
            }
            static const QList<MessageBox::Answer> answers{MessageBox::Answer::Yes, MessageBox::Answer::No,
                                                           MessageBox::Answer::Cancel};
            const MessageBox::Answer answer = pick(answers);
            m_questions << qMakePair(request.text, answer);
            m_steps << QStringLiteral("  asked about %1 -> %2").arg(relative(request.text.section(u'"', 3, 3)), said(answer));
            return answer;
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
        m_known.clear();
        m_programBytes.clear();
        m_counter = 0;
        programSettings() = ProgramSettings{};
        recentJournals() = RecentJournals{};
        RecStructure() = 2;
        installHooks();
        layOut();
        startSession({m_base + "n.xml", m_base + "m.xml"});
        observe(snapshot(), copiesNow());
        for (int i = 0; i < steps && m_failure.isEmpty(); ++i)
            step();
        if (m_failure.isEmpty())
            step(true);
        if (m_failure.isEmpty())
            exitProgram();
        m_panel.reset();
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        if (qEnvironmentVariableIsSet("QUILLET_WALK_LOG"))
            qInfo().noquote() << QStringLiteral("seed %1 steps:\n  %2").arg(seed).arg(m_steps.join(QStringLiteral("\n  ")));
        if (m_failure.isEmpty())
            return {};
        return QStringLiteral("seed %1: %2\nsteps:\n  %3").arg(seed).arg(m_failure, m_steps.join(QStringLiteral("\n  ")));
    }

private slots:
    void randomWalkKeepsEveryFileInStepWithItsTree_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("steps");
        int seed = 1;
        int runs = 1;
        int steps = 40;
        const bool chosen = fromEnvironment("QUILLET_WALK_SEED", seed) | fromEnvironment("QUILLET_WALK_RUNS", runs)
                            | fromEnvironment("QUILLET_WALK_STEPS", steps);
        if (chosen) {
            QTest::newRow("chosen from the environment") << seed << runs << steps;
            return;
        }
        // Seed 4 writes n.xml through its hard-linked name h.xml, and saves a
        // copy whose file holds what it would write.
        QTest::newRow("seeds 1 to 6") << 1 << 6 << 40;
        // Walks that each reach a rule of their own; they reach it wherever
        // the walk's folder lies.
        QTest::newRow("seed 8: \"В файл\" on a nested project with unsaved changes") << 8 << 1 << 40;
        QTest::newRow("seed 11: a path listed twice in one folder") << 11 << 1 << 40;
        QTest::newRow("seed 35: a \"..\" after the linked folder; a parser's folder made virtual") << 35 << 1 << 40;
        QTest::newRow("seed 37: the other name of a hard link after a write; a parser's file made a project")
            << 37 << 1 << 40;
        QTest::newRow("seed 758: paths that differ in letter case dragged to the collected files") << 758 << 1 << 40;
        // Walks that reached a fault before the walk took the same steps
        // wherever its folder lies; they keep its reach wide.
        QTest::newRow("seed 9") << 9 << 1 << 40;
        QTest::newRow("seed 14") << 14 << 1 << 40;
        QTest::newRow("seed 16") << 16 << 1 << 40;
        QTest::newRow("seed 55") << 55 << 1 << 40;
        QTest::newRow("seed 76") << 76 << 1 << 40;
        QTest::newRow("seed 98") << 98 << 1 << 40;
        QTest::newRow("seed 293") << 293 << 1 << 40;
        QTest::newRow("seed 2108") << 2108 << 1 << 40;
        QTest::newRow("seed 5111") << 5111 << 1 << 80;
        QTest::newRow("seed 5042") << 5042 << 1 << 120;
    }

    void randomWalkKeepsEveryFileInStepWithItsTree()
    {
        QFETCH(int, seed);
        QFETCH(int, runs);
        QFETCH(int, steps);
        QStringList failures;
        for (int i = 0; i < runs; ++i) {
            const quint32 current = static_cast<quint32>(seed + i);
            const QString failure = walk(current, steps);
            if (failure.isEmpty()) {
                qInfo().noquote() << QStringLiteral("seed %1 passed").arg(current);
            } else {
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
