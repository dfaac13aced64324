#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDomDocument>
#include <QString>

class QDomElement;
class quProjectElement;

// The project file: XML whose document element `project` (version "1.9")
// stands for the project and holds one nested element per hand-made element
// ("project", "folder", "file"). Paths below the project's folder are written
// relative to it.
namespace quProjectFun {

// The deepest level at which an element stands in the tree (an open project
// at 1) and at which an element of a project file is nested (its `project`
// at 1). A file is read one call deeper for each level, and every file a save
// writes must open again, so nothing deeper is read, added, moved in or
// written: far more than any project on disk needs.
constexpr int MaxElementDepth = 256;

// The type of an element name, letter case ignored; 0 for an unknown name.
int ElementTypeFromName(const QString &name);
// The element name of a type; "" for a number that is no type.
QString ElementTypeName(int type);
// The attribute's value, "" when there is none.
QString GetXmlAttribute(const QDomElement &xmlElement, const QString &name);

// Writes the element's attributes onto `xmlElement` and its hand-made
// elements below it, level by level. Nothing for an element that is not
// hand-made. False, and the document only partly written, when they stand
// deeper below `xmlElement` than a file can be read back to.
bool ElementToXml(QDomDocument &document, QDomElement &xmlElement,
                  const quProjectElement *element);
// The same for the element whose file is being written: it is written
// whether or not it is hand-made itself.
bool ProjectToXml(QDomDocument &document, QDomElement &xmlElement,
                  const quProjectElement *element);
// Reads `xmlElement` into `element`, which stands in the tree already: its
// type and attributes, its node, the folder parser's run on it, then its XML
// children as new elements, recursively.
void ElementFromXml(const QDomElement &xmlElement, quProjectElement *element);

// What one read of a file found: its bytes and the device and inode of the
// very file read. `read` is false when it could not be read whole.
struct FileContent
{
    bool read = false;
    QByteArray bytes;
    QString node;
};
FileContent ReadFileContent(const QString &path);

// A project file as one read of it gave it: its document and its content,
// the bytes the document was parsed from. A project records of its file what
// it read, never what a later look at the path finds there.
struct ProjectFileRead
{
    QString path;
    QDomDocument document;
    FileContent content;
};

// Reads the file as a project file: True only for well-formed XML whose
// document element is `project`, and whose elements, with the `project`
// standing at `depth` in the tree, stand no deeper than MaxElementDepth; a
// deeper file is taken for a damaged one. The file is read once, whole
// (ReadFileContent), and its bytes checked and parsed from that read. `read`
// is changed only on success.
bool ReadProjectFile(const QString &path, ProjectFileRead &read, int depth = 1);
// The same for the document alone.
bool LoadProjectDocument(const QString &path, QDomDocument &document, int depth = 1);
// Whether the document element of a file that reads as a project file is
// spelled `project` exactly: only such a file is the right file of a project
// element (one spelled `Project` reads, but its element shows a wrong path).
bool IsExactProjectDocument(const QDomDocument &document);
// The digest of a project file's bytes, by which a project tells whether its
// file still holds what it read or wrote.
QByteArray ContentDigest(QByteArrayView bytes);

// Reads the project's own file, as `read` gave it, into the project element,
// which stands in the tree already at the path read: the file counts as read
// (Parsed) and is recorded as the project's own (RecordOwnFile), and
// ElementFromXml reads its document element. The element's picture is taken
// from the same read.
void ProjectFromFile(const ProjectFileRead &read, quProjectElement *project);

// Whether the project file at `path` lists any element below its `project`.
bool ProjectFileHoldsElements(const QString &path);

// The path of an element of `type` as a project file or the user writes it,
// taken against `base` when it is relative. "\" is a legal character in a
// name here, and stays when an element of that kind exists at the path as
// written (a folder for a folder, a file for a file or a project); otherwise
// it is the separator of another system and becomes "/". The path is then
// cleaned (CleanPath::onDisk), as every path is where it enters the tree, and
// a folder's path ends in its separator.
QString PathFromText(QString path, int type, const QString &base);

// A new document holding only `<project version="1.9"/>`.
QDomDocument NewProjectDocument();
// The bytes a project file holding the document consists of. False when a
// value cannot be held in XML or elements stand deeper than a file can be
// read back to: such a document is never written.
bool ProjectDocumentBytes(const QDomDocument &document, QByteArray &bytes);
// Writes the bytes to `path` through a temporary file that replaces the old
// file only when it is whole; a failed write leaves the old file.
bool SaveProjectBytes(const QString &path, const QByteArray &bytes);
// Both of the above: the document written to `path`.
bool SaveProjectDocument(const QString &path, const QDomDocument &document);

} // namespace quProjectFun
