#pragma once

#include "projects/quProjectElements.h"

#include <QByteArray>
#include <QString>

// Element types.
namespace quProjectType {
constexpr int Unknown = 0;
constexpr int Root = 1;          // the invisible root above the open projects
constexpr int Project = 2;       // a project file; owns the elements below it
constexpr int Folder = 3;        // a folder on disk, its path ending in "/"
constexpr int VirtualFolder = 4; // a named group without a path
constexpr int File = 5;          // a file on disk
} // namespace quProjectType

// One node of a project: the project file itself, a folder, a virtual folder
// or a file. The project code reads and writes the fields directly.
class quProjectElement
{
public:
    // The three parser and expansion options come from the settings as they
    // are now; later changes of the settings leave the element alone.
    quProjectElement();
    ~quProjectElement();
    quProjectElement(const quProjectElement &) = delete;
    quProjectElement &operator=(const quProjectElement &) = delete;

    QString Key;            // "k0" for the root, "k" & a number otherwise
    int TypeEl = quProjectType::Unknown;
    quProjectElements Children;
    // Not owned. A project element (and the root) refers to itself.
    quProjectElement *Project = nullptr;
    quProjectElement *Parent = nullptr;
    QString Name;           // last path component; a root path whole
    QString Folder;         // folder of Path, ending in "/"; of a project, the base of its relative paths
    QString Path;           // full path; a folder's ends in "/"; empty for a virtual folder
    QString Title;          // the text shown
    QString Descr;
    QString Ext;            // extensions for the folder parser: "htm;html"
    bool ExtChoice = false; // the parser takes only the files listed in Ext
    bool ParserFolder;      // the parser adds the folder's subfolders and files
    bool ParserSubFolder;   // ... and parses each subfolder it adds
    bool ExpandedLoad;      // the node is shown expanded when it is added
    bool Changed = false;   // kept on the project element: unsaved changes
    bool Parsed = false;    // the element's project file has been read or written
    // Of a project: the file it has read or written, the device and inode
    // that file had then, or got since when another open copy of it wrote it
    // ("" when there was none), and a digest of its content as the project
    // read or wrote it. Saving replaces an existing file only when it is this
    // one and still holds that content.
    QString OwnFile;
    QString OwnFileNode;
    QByteArray OwnFileDigest;
    bool IsHand = true;     // made by the user and written to the project file
    int Icon = 0;           // picture of the node in the project tree
    int IconExpand = 0;     // picture of the expanded node (0 for a file)
};
