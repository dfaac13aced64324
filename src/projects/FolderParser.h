#pragma once

#include <QString>
#include <QStringList>

class quProjectElement;

// The folder parser: fills a folder element with what the folder holds on
// disk and brings it up to date; a project element that has not been read yet
// reads its project file instead. Elements it adds are not hand-made: they are
// never written to the project file and are found again on the next run.
namespace quProjectFun {

void ElementParse(quProjectElement *element);
// Parses the element, then each of its children in turn, and so on down.
void ElementParseAll(quProjectElement *element);
// The names of the files of `path` that match the extension list ("htm;html";
// "*" for all) and the names of its subfolders, each after the flag "1" when
// it has subfolders of its own and "0" when not. Both lists hold "" at index 0.
void GetFolderFiles(const QString &path, const QString &extensions, QStringList &files,
                    QStringList &folders);

} // namespace quProjectFun
