#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class quProjectElement;
class quProjectPictures;

// Operations on the open projects. Element lists that they fill hold nullptr
// at index 0 and the elements at 1 to the count. Paths compare exactly,
// letter case included, as the host's file system does.
namespace quProjectFun {

// The invisible root (key "k0") whose children are the open projects;
// nullptr until CreateRootElement.
quProjectElement *RootElement();
// Makes a new, empty root and sets the key counter to 0 (the project panel,
// when it starts; tests). Everything below an old root ends.
void CreateRootElement();
// Ends the root and everything below it (the panel, when it ends).
void ReleaseRootElement();

// Sets Changed of the project whose file holds the element's project (see
// ProjectFileOwner).
void SetModified(quProjectElement *element, bool value);

// Marks changed the project whose file holds the element: its parent's
// project. For a project element this is not the element's own project.
void SetHolderModified(quProjectElement *element);

// Whether the project element stores its elements in a file of its own: it
// has a path, and it has read or written the file there, or no file is there
// yet. A project that never read the file at its path (a project above it
// reads that file, it stands deeper than a file can be read back to, the file
// is no project file) is read back from the file that holds it.
bool HasOwnFile(const quProjectElement *project);

// The project whose file stores `project`: the project itself when it has a
// file of its own (HasOwnFile), else the nearest enclosing project that has
// one. A nested project written without a path (only hand-made files have
// one), or that never read its file, is a part of that project's file: it is
// marked, saved and asked about through it. nullptr when no project up to the
// root has a file.
const quProjectElement *ProjectFileOwner(const quProjectElement *project);
quProjectElement *ProjectFileOwner(quProjectElement *project);

// The folder that relative paths in the project's file resolve against: that
// of the project itself when it has a path, else of the nearest enclosing
// project that has one. Empty when there is none.
QString ProjectBaseFolder(const quProjectElement *project);

// The file a path names now, the same for every name it has ("dir/../p.xml",
// a link, a hard link): its device and inode, or the cleaned absolute path
// where no file exists. "" for an empty path.
QString FileIdentity(const QString &path);
// The file a copy of a project stands for: the device and inode its file had
// when the copy last read or wrote it; where it found no file, what its path
// names now.
QString CopyIdentity(const quProjectElement &copy);
// Whether two paths, a copy and a path, or two copies are the same file, by
// their identities above. Every question of "the same file" asks this.
bool SameFile(const QString &path, const QString &other);
bool SameFile(const quProjectElement &copy, const QString &path);
bool SameFile(const quProjectElement &copy, const quProjectElement &other);
// Records that the project has just read or written the file at `path`: it
// is the project's own file, holding what the project holds.
void RecordOwnFile(quProjectElement *project, const QString &path);

// True when `path` does not fit the element type: a project whose file does
// not load as a project file (standing at `depth`, see LoadProjectDocument), a
// folder or a file that does not exist.
bool ElementPathInvalid(int type, const QString &path, int depth = 1);

// The element's depth in the tree: 1 for an open project, one more for each
// level below; 0 for the root and for an element that stands in no tree.
int ElementDepth(const quProjectElement *element);

// Whether `element`, with everything below it, may stand below `target`:
// nothing of it then stands deeper than a project file can be read back to
// (MaxElementDepth).
bool ElementFitsBelow(const quProjectElement *element, const quProjectElement *target);

// What a walk over the elements does after visiting one.
enum class WalkStep { Descend, Skip, Stop };
// Visits `top` and every element below it, depth first and in list order,
// without recursion: a tree may stand deeper than the stack could follow.
// The children of an element are taken after its visit, which may change
// them; `Skip` leaves them out. Answers the element at which `visit` stopped
// the walk, or nullptr.
quProjectElement *WalkElements(quProjectElement *top,
                               const std::function<WalkStep(quProjectElement *)> &visit);

// Opens the project file as a new project below `parent` (the root when
// nullptr), unless a top-level project is the same file already (SameFile),
// under whatever name. Answers the new
// element, or nullptr when nothing was opened.
quProjectElement *ProjectOpenFile(const QString &path, quProjectElement *parent);
// Writes a new, empty project file. True when it was written.
bool ProjectCreateFile(const QString &path, const QString &title);
// Writes the project element and its hand-made elements to `path` and then
// clears its Changed; the file is the project's own and counts as read. A
// failed write leaves the old file and Changed as they were and answers
// False; so does an element that is not a project, and so does an existing
// file that the project has neither read nor written (a page turned into a
// project; a project file whose reading was refused because a project above
// reads it), which stays as it is, and so does a project whose elements stand
// deeper below it than a file can be read back to. A file of its own that is
// outdated, whose bytes are no longer those the project last read or wrote
// there (another copy of the project, or another program, has written other
// bytes since), or whose name a write through another name of a hard-linked
// file has split off, is never written over. When it holds exactly what the
// project would write, the project counts as saved: its Changed is cleared
// and the file counts as read. Otherwise True without writing when the
// project has no changes, False when it has.
bool ProjectSave(const QString &path, quProjectElement *project);
// The current project of the two saves below is the one whose file holds the
// selected element (ProjectFileOwner of the element's project).
//
// Asks for a new file for the current project and saves the project there,
// also over a file that is not the project's own: the dialog has asked. Here
// a project that never read the file at its path is the current project
// itself, and the new file becomes its own. The chosen path is cleaned as
// every path of the tree is (CleanPath::onDisk), and the project's folder
// becomes that path's folder.
// The new path, or "" when nothing is selected, the dialog was cancelled or
// the write failed (the project then keeps its old file and title, and
// `failedPath` receives the path that could not be written).
QString ProjectSaveAs(QString *failedPath = nullptr);
// Saves the current project to its own file: its path, or "" when nothing is
// selected or the write failed (then `failedPath` receives the path).
QString ProjectSaveCurrent(QString *failedPath = nullptr);
// Saves every project of the tree that has a file of its own, nested ones
// too, each to its own file. A file open more than once is written once,
// from a copy that holds changes when one does; another copy holding the same
// changes then counts as saved. Answers the paths of the copies whose changes
// could not be written.
QStringList ProjectSaveAll();
// Appends every project element of the element's subtree (the element first)
// that has a file of its own (HasOwnFile) to `projects`, depth first; one
// without is saved with the project whose file holds it. False only for a nullptr element.
bool CollectProjects(quProjectElement *element, QVector<quProjectElement *> &projects);

// The first element below `parent` (the root when nullptr), depth first,
// whose key is `key`; `parent` itself never matches.
quProjectElement *GetElementByKey(const QString &key, quProjectElement *parent = nullptr);
QString GetElementKey(const quProjectElement *element);
// Collects the elements below `parent` (the root when nullptr) whose path is
// `path`: only its children, or the whole subtree when `recursive`.
int FindElementsByPath(const QString &path, QVector<quProjectElement *> &found,
                       quProjectElement *parent, bool recursive);
// Collects the project elements of the whole tree that are the same file as
// `path` (SameFile).
int ProjectIsOpen(const QString &path, QVector<quProjectElement *> &found);

// Adds an element of `type` for an existing file or folder below `parent`
// (the root when nullptr), unless a child of `parent` has that path already.
// The path is cleaned first (CleanPath::onDisk), as every path is where it
// enters the tree. The element belongs to the project the tree calls for
// (SetOwnership): a project (type 2) is its own project and reads its file; a
// file that does not load as a project file where it would stand adds
// nothing, and neither does a parent at the deepest level a project file can
// be read back to. Answers the new element or nullptr. The caller adds the
// node of an element that is not a project.
quProjectElement *ElementAdd(const QString &path, int type, quProjectElement *parent);

// Resolves a relative Path against the folder of the enclosing project (and
// cleans what that gives) and derives Name, Folder, a Title when there is none, and the pictures.
void SetElementIcon(quProjectElement *element);
// Adds the small desktop picture of `path` to `list` (and, for a folder, its
// open form) and gives their indexes; 0 for none.
void GetIconKeys(const QString &path, quProjectPictures *list, int &icon, int &iconExpand);

} // namespace quProjectFun
