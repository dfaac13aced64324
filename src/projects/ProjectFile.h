#pragma once

#include <QString>

class QDomDocument;
class QDomElement;
class quProjectElement;

// The project file: XML whose document element `project` (version "1.9")
// stands for the project and holds one nested element per hand-made element
// ("project", "folder", "file"). Paths below the project's folder are written
// relative to it.
namespace quProjectFun {

// The type of an element name, letter case ignored; 0 for an unknown name.
int ElementTypeFromName(const QString &name);
// The element name of a type; "" for a number that is no type.
QString ElementTypeName(int type);
// The attribute's value, "" when there is none.
QString GetXmlAttribute(const QDomElement &xmlElement, const QString &name);

// Writes the element's attributes onto `xmlElement` and its hand-made
// children below it, recursively. Nothing for an element that is not
// hand-made.
void ElementToXml(QDomDocument &document, QDomElement &xmlElement,
                  const quProjectElement *element);
// The same for the element whose file is being written: it is written
// whether or not it is hand-made itself.
void ProjectToXml(QDomDocument &document, QDomElement &xmlElement,
                  const quProjectElement *element);
// Reads `xmlElement` into `element`, which stands in the tree already: its
// type and attributes, its node, the folder parser's run on it, then its XML
// children as new elements, recursively.
void ElementFromXml(const QDomElement &xmlElement, quProjectElement *element);

// Reads the file as a project file: True only for well-formed XML whose
// document element is `project`. `document` is changed only on success.
bool LoadProjectDocument(const QString &path, QDomDocument &document);
// A new document holding only `<project version="1.9"/>`.
QDomDocument NewProjectDocument();
// Writes the document to `path` through a temporary file that replaces the
// old file only when it is whole; a failed write leaves the old file.
bool SaveProjectDocument(const QString &path, const QDomDocument &document);

} // namespace quProjectFun
