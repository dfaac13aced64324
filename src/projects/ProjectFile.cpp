#include "projects/ProjectFile.h"

#include "core/ProgramSettings.h"
#include "core/TextFiles.h"
#include "platform/CleanPath.h"
#include "platform/FileNode.h"
#include "projects/ElementEditing.h"
#include "projects/FolderParser.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/quProjectElement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const QString kVersion = QStringLiteral("1.9");
// Written for an option that is off while its setting is on, so that the
// element reads back with the option off.
const QString kOff = QStringLiteral("none");

// The folder that the element's relative path is written against and read
// against: that of the project whose file holds the element. A project
// element refers to itself, so for a nested project this is the enclosing
// project's folder.
QString relativeBase(const quProjectElement &element)
{
    const quProjectElement *holder = element.Project;
    if (element.TypeEl == quProjectType::Project && element.Parent && element.Parent != &element)
        holder = element.Parent->Project;
    return quProjectFun::ProjectBaseFolder(holder);
}

// The path relative to the base where it lies below it. A relative text
// that began with "/" would read back as a path from the root, so such a rest
// is never written: the full path is.
QString pathToWrite(const quProjectElement &element)
{
    const QString base = relativeBase(element);
    if (base.isEmpty() || !element.Path.startsWith(base) || element.Path.size() == base.size())
        return element.Path;
    const QString rest = element.Path.mid(base.size());
    return rest.startsWith(u'/') ? element.Path : rest;
}

// An option the setting does not already give is written: `on` when the
// element has it and the setting not, "none" for the other way round.
void setOption(QDomElement &xml, const QString &name, bool value, bool setting, const QString &on)
{
    if (value && !setting)
        xml.setAttribute(name, on);
    else if (!value && setting)
        xml.setAttribute(name, kOff);
}

bool readOption(const QDomElement &xml, const QString &name, bool setting, const QString &on)
{
    const QString value = quProjectFun::GetXmlAttribute(xml, name);
    if (value.contains(on))
        return true;
    if (value == kOff)
        return false;
    return setting;
}

void writeAttributes(QDomElement &xml, const quProjectElement &element)
{
    const ProgramSettings &settings = programSettings();
    if (!element.Path.isEmpty())
        xml.setAttribute(QStringLiteral("path"), pathToWrite(element));
    if (!element.Title.isEmpty() && (element.Path.isEmpty() || element.Title != element.Name))
        xml.setAttribute(QStringLiteral("title"), element.Title);
    if (!element.Descr.isEmpty())
        xml.setAttribute(QStringLiteral("descr"), element.Descr);
    if (element.ExtChoice) {
        xml.setAttribute(QStringLiteral("extchoice"), QStringLiteral("true"));
        xml.setAttribute(QStringLiteral("ext"), element.Ext);
    }
    setOption(xml, QStringLiteral("folder"), element.ParserFolder, settings.parserfolder,
              QStringLiteral("parser"));
    setOption(xml, QStringLiteral("subfolder"), element.ParserSubFolder,
              settings.parsersubfolder, QStringLiteral("parser"));
    setOption(xml, QStringLiteral("load"), element.ExpandedLoad, settings.expandedload,
              QStringLiteral("expand"));
}

void readAttributes(const QDomElement &xml, quProjectElement &element)
{
    using quProjectFun::GetXmlAttribute;
    const ProgramSettings &settings = programSettings();
    element.Title = GetXmlAttribute(xml, QStringLiteral("title"));
    element.Descr = GetXmlAttribute(xml, QStringLiteral("descr"));
    element.ExtChoice = GetXmlAttribute(xml, QStringLiteral("extchoice")) == QLatin1String("true");
    element.Ext = GetXmlAttribute(xml, QStringLiteral("ext"));
    element.ParserFolder = readOption(xml, QStringLiteral("folder"), settings.parserfolder,
                                      QStringLiteral("parser"));
    element.ParserSubFolder = readOption(xml, QStringLiteral("subfolder"),
                                         settings.parsersubfolder, QStringLiteral("parser"));
    element.ExpandedLoad = readOption(xml, QStringLiteral("load"), settings.expandedload,
                                      QStringLiteral("expand"));
}

QString againstBase(const QString &path, const QString &base)
{
    return path.isEmpty() || QDir::isAbsolutePath(path) ? path : base + path;
}

// Whether an element of `type` exists at the path: a folder for a folder, a
// file for any other kind.
bool kindExistsAt(int type, const QString &path)
{
    return type == quProjectType::Folder || type == quProjectType::VirtualFolder
               ? mdlLibrary::FolderExistsFSO(path)
               : mdlLibrary::FileExistsFSO(path);
}

// The path as the file gives it, made absolute.
void readPath(const QDomElement &xml, quProjectElement &element)
{
    if (element.Path.isEmpty())
        element.Path = quProjectFun::GetXmlAttribute(xml, QStringLiteral("path"));
    element.Path = quProjectFun::PathFromText(element.Path, element.TypeEl, relativeBase(element));
    if (element.TypeEl == quProjectType::Folder && element.Path.isEmpty())
        element.TypeEl = quProjectType::VirtualFolder;
}

// A known element type that stands for an element of a project.
bool isElementType(int type)
{
    return type >= quProjectType::Project && type <= quProjectType::File;
}

// A type that an element of the file can have: the element types and
// "root", which is kept as an element without a node and written back bare.
bool isStoredType(int type)
{
    return type == quProjectType::Root || isElementType(type);
}

// What makes an element of the file the same as an element that stands in
// the tree: its kind and its path, or its title when it has no path (a
// virtual folder, a project written without one). A "root" is told by its
// kind alone, as nothing else of it is read.
struct ElementIdentity
{
    int type = quProjectType::Unknown;
    QString path;
    QString title;
};

ElementIdentity identityOf(const QDomElement &xmlChild, const quProjectElement &parent)
{
    ElementIdentity identity;
    identity.type = quProjectFun::ElementTypeFromName(xmlChild.tagName());
    if (identity.type == quProjectType::Root)
        return identity;
    identity.path =
        quProjectFun::PathFromText(quProjectFun::GetXmlAttribute(xmlChild, QStringLiteral("path")),
                                   identity.type, quProjectFun::ProjectBaseFolder(parent.Project));
    identity.title = quProjectFun::GetXmlAttribute(xmlChild, QStringLiteral("title"));
    if (identity.type == quProjectType::Folder && identity.path.isEmpty())
        identity.type = quProjectType::VirtualFolder;
    return identity;
}

bool isSame(const quProjectElement &element, const ElementIdentity &identity)
{
    if (element.TypeEl != identity.type)
        return false;
    if (identity.type == quProjectType::Root)
        return true;
    return identity.path.isEmpty() ? element.Path.isEmpty() && element.Title == identity.title
                                   : element.Path == identity.path;
}

// The hand-made elements that stood below `element` before its file was read
// into it: a file's element that is one of them is not added a second time.
QList<quProjectElement *> standingElements(const quProjectElement &element)
{
    QList<quProjectElement *> standing;
    for (quProjectElement *child : element.Children) {
        if (child->IsHand)
            standing << child;
    }
    return standing;
}

// The standing element that is the file's element, taken off the list so that
// it answers for one element of the file only; nullptr when there is none.
quProjectElement *takeStandingTwin(QList<quProjectElement *> &standing,
                                   const ElementIdentity &identity)
{
    for (qsizetype i = 0; i < standing.size(); ++i) {
        if (isSame(*standing[i], identity))
            return standing.takeAt(i);
    }
    return nullptr;
}

// A hand-made element of the file takes the place of the parser-made element
// that the folder parser has just found for the same path, so that the path
// does not stand twice.
void dropParserTwin(quProjectElement &parent, const QString &path)
{
    if (path.isEmpty())
        return;
    for (quProjectElement *child : parent.Children) {
        if (!child->IsHand && child->Path == path) {
            const QString key = child->Key;
            quProjectFun::ElementRemoveNode(child);
            parent.Children.Remove(key);
            return;
        }
    }
}

void readChildren(const QDomElement &xmlElement, quProjectElement &element);

// ElementFromXml; `ownFile` is the read of the element's own file that
// `xmlElement` is the document element of, nullptr for an element of a file
// that holds it. A project element of a holding file reads its own file
// right after its node is added (ElementParse), and its picture comes from
// that read; only where the file is not read is it looked at for the picture.
void readElement(const QDomElement &xmlElement, quProjectElement *element,
                 const quProjectFun::ProjectFileRead *ownFile)
{
    using namespace quProjectFun;
    if (!element || xmlElement.isNull())
        return;
    element->TypeEl = ElementTypeFromName(xmlElement.tagName());
    SetOwnership(element);
    if (!isElementType(element->TypeEl))
        return;
    readPath(xmlElement, *element);
    readAttributes(xmlElement, *element);
    const bool readsOwnFile =
        !ownFile && element->TypeEl == quProjectType::Project && !element->Parsed;
    if (ownFile)
        SetReadProjectIcon(element, *ownFile);
    else if (readsOwnFile)
        SetElementNames(element);
    else
        SetElementIcon(element);
    ElementAddNode(element);
    ElementParse(element);
    if (readsOwnFile && !element->Parsed) {
        SetElementIcon(element);
        if (quProjectTreeView *tree = ProjectView(); tree && tree->HasNode(element->Key))
            tree->UpdateNode(element->Key, element->Title, element->Icon, element->IconExpand);
    }
    readChildren(xmlElement, *element);
}

// Reads the XML children of `xmlElement` into `element`. An element of the
// file that stands there already (the element held its children before its
// file was read, as after a change of kind and back) is not added again; what
// the file holds below it is read into it the same way. A nested project
// whose own file has been read takes its elements from that file alone; the
// copy inside the enclosing file would stand beside them a second time.
void readChildren(const QDomElement &xmlElement, quProjectElement &element)
{
    const bool nested = xmlElement.ownerDocument().documentElement() != xmlElement;
    if (element.TypeEl == quProjectType::Project && element.Parsed && nested)
        return;
    QList<quProjectElement *> standing = standingElements(element);
    for (QDomElement child = xmlElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const int type = quProjectFun::ElementTypeFromName(child.tagName());
        if (!isStoredType(type))
            continue;
        const ElementIdentity identity = identityOf(child, element);
        if (quProjectElement *twin = takeStandingTwin(standing, identity)) {
            if (twin->TypeEl != quProjectType::Root)
                readChildren(child, *twin);
            continue;
        }
        if (isElementType(type))
            dropParserTwin(element, identity.path);
        quProjectElement *added = element.Children.Add();
        added->Parent = &element;
        quProjectFun::ElementFromXml(child, added);
    }
}

// The attributes in the order in which the file lists them; others follow
// in alphabetical order.
int attributeRank(const QString &name)
{
    static const QStringList order{"version", "path",      "title",     "descr", "extchoice",
                                   "ext",     "folder",    "subfolder", "load"};
    const qsizetype i = order.indexOf(name);
    return i < 0 ? static_cast<int>(order.size()) : static_cast<int>(i);
}

// Whether XML 1.0 can hold the text. It has no form for the control
// characters other than tab and the line ends, for U+FFFE and U+FFFF, nor for
// a lone half of a surrogate pair; a Linux file name may hold any of the
// control characters.
bool xmlCanHold(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c))
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        }
    }
    return true;
}

// Writes the element, standing at `depth` in the file, and all below it;
// false when a value cannot be held, so that the file is not written with a
// changed value, and false for elements nested deeper than the file could be
// read back.
bool writeXmlElement(QXmlStreamWriter &writer, const QDomElement &xml, int depth)
{
    if (depth > quProjectFun::MaxElementDepth)
        return false;
    writer.writeStartElement(xml.tagName());
    const QDomNamedNodeMap map = xml.attributes();
    QStringList names;
    for (int i = 0; i < map.count(); ++i)
        names << map.item(i).nodeName();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int ra = attributeRank(a);
        const int rb = attributeRank(b);
        return ra != rb ? ra < rb : a < b;
    });
    for (const QString &name : names) {
        const QString value = xml.attribute(name);
        if (!xmlCanHold(value))
            return false;
        writer.writeAttribute(name, value);
    }
    for (QDomElement child = xml.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!writeXmlElement(writer, child, depth + 1))
            return false;
    }
    writer.writeEndElement();
    return true;
}

// Whether the file holds elements nested deeper than `levels`.
bool nestedTooDeep(const QByteArray &bytes, int levels)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > levels)
            return true;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return false;
}

} // namespace

namespace quProjectFun {

int ElementTypeFromName(const QString &name)
{
    static const QStringList names{"unknown", "root", "project", "folder", "virtualfolder", "file"};
    const qsizetype i = names.indexOf(name.toLower());
    return i < 0 ? quProjectType::Unknown : static_cast<int>(i);
}

QString ElementTypeName(int type)
{
    switch (type) {
    case quProjectType::Unknown: return QStringLiteral("unknown");
    case quProjectType::Root: return QStringLiteral("root");
    case quProjectType::Project: return QStringLiteral("project");
    case quProjectType::Folder:
    case quProjectType::VirtualFolder: return QStringLiteral("folder");
    case quProjectType::File: return QStringLiteral("file");
    default: return {};
    }
}

QString GetXmlAttribute(const QDomElement &xmlElement, const QString &name)
{
    if (xmlElement.isNull())
        return {};
    return xmlElement.attribute(name);
}

bool ElementToXml(QDomDocument &document, QDomElement &xmlElement,
                  const quProjectElement *element)
{
    return !element || !element->IsHand || ProjectToXml(document, xmlElement, element);
}

bool ProjectToXml(QDomDocument &document, QDomElement &xmlElement,
                  const quProjectElement *element)
{
    if (!element)
        return true;
    struct Pending
    {
        const quProjectElement *element;
        QDomElement xml;
        int depth;
    };
    int depth = 1;
    for (QDomNode above = xmlElement.parentNode(); above.isElement(); above = above.parentNode())
        ++depth;
    // Level by level, without recursion: the tree may stand deeper than the
    // stack could follow, and is then refused before the document is deeper
    // than a file can be read back to.
    std::vector<Pending> pending{{element, xmlElement, depth}};
    while (!pending.empty()) {
        Pending current = std::move(pending.back());
        pending.pop_back();
        writeAttributes(current.xml, *current.element);
        for (const quProjectElement *child : current.element->Children) {
            if (!child->IsHand || !isStoredType(child->TypeEl))
                continue;
            if (current.depth >= MaxElementDepth)
                return false;
            QDomElement childXml = document.createElement(ElementTypeName(child->TypeEl));
            current.xml.appendChild(childXml);
            pending.push_back({child, childXml, current.depth + 1});
        }
    }
    return true;
}

void ElementFromXml(const QDomElement &xmlElement, quProjectElement *element)
{
    readElement(xmlElement, element, nullptr);
}

FileContent ReadFileContent(const QString &path)
{
    FileContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    content.node = FileNode::of(file);
    content.bytes = file.readAll();
    content.read = file.error() == QFileDevice::NoError;
    return content;
}

bool ReadProjectFile(const QString &path, ProjectFileRead &read, int depth)
{
    if (!QFileInfo(path).isFile())
        return false;
    FileContent content = ReadFileContent(path);
    if (!content.read || nestedTooDeep(content.bytes, MaxElementDepth - std::max(depth, 1) + 1))
        return false;
    QDomDocument loaded;
    if (!loaded.setContent(content.bytes))
        return false;
    if (ElementTypeFromName(loaded.documentElement().tagName()) != quProjectType::Project)
        return false;
    read.path = path;
    read.document = loaded;
    read.content = std::move(content);
    return true;
}

bool LoadProjectDocument(const QString &path, QDomDocument &document, int depth)
{
    ProjectFileRead read;
    if (!ReadProjectFile(path, read, depth))
        return false;
    document = read.document;
    return true;
}

bool IsExactProjectDocument(const QDomDocument &document)
{
    return document.documentElement().tagName() == QLatin1String("project");
}

QByteArray ContentDigest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void ProjectFromFile(const ProjectFileRead &read, quProjectElement *project)
{
    if (!project)
        return;
    project->Parsed = true;
    RecordOwnFile(project, read);
    readElement(read.document.documentElement(), project, &read);
}

bool ProjectFileHoldsElements(const QString &path)
{
    QDomDocument document;
    if (!LoadProjectDocument(path, document))
        return false;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (isStoredType(ElementTypeFromName(child.tagName())))
            return true;
    }
    return false;
}

QString PathFromText(QString path, int type, const QString &base)
{
    if (path.contains(u'\\')) {
        const QString asWritten = againstBase(path, base);
        if (QDir::isAbsolutePath(asWritten) && kindExistsAt(type, asWritten))
            path = asWritten;
        else
            path.replace(u'\\', u'/');
    }
    path = CleanPath::onDisk(againstBase(path, base));
    if (type == quProjectType::Folder && !path.isEmpty() && !path.endsWith(u'/'))
        path.append(u'/');
    return path;
}

QDomDocument NewProjectDocument()
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("project"));
    root.setAttribute(QStringLiteral("version"), kVersion);
    document.appendChild(root);
    return document;
}

bool ProjectDocumentBytes(const QDomDocument &document, QByteArray &bytes)
{
    QByteArray written;
    QXmlStreamWriter writer(&written);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    if (!writeXmlElement(writer, document.documentElement(), 1))
        return false;
    writer.writeEndDocument();
    bytes = written;
    return true;
}

bool SaveProjectBytes(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile::commit() misses a failure of its own final flush, so flush
    // here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool SaveProjectDocument(const QString &path, const QDomDocument &document)
{
    QByteArray bytes;
    return ProjectDocumentBytes(document, bytes) && SaveProjectBytes(path, bytes);
}

} // namespace quProjectFun
