#pragma once

#include <QString>

#include <memory>

class quProjectElement;

// Editing of the element tree with its project-tree nodes kept in step:
// copies, moves, type changes and the exchange with the collected-files tree.
// Nothing here reports a failure but the question of ElementRemove and
// ElementModifyToFile; a refused operation changes nothing.
namespace quProjectFun {

// Copies the fields of `source` into `target`; Key, Children and IsHand stay.
// A nullptr parent takes the source's; the project is the one the parent
// calls for (SetOwnership).
void ElementCopyFields(quProjectElement *target, const quProjectElement *source,
                       quProjectElement *parent);
// A deep, hand-made copy of `source` (fresh keys below it) below `parent`,
// each element in the project the new place calls for; not yet added.
std::unique_ptr<quProjectElement> ElementCopy(const quProjectElement *source,
                                              quProjectElement *parent);
// True when `ancestor` is `element` itself or one of its ancestors; the root
// never counts.
bool ElementIsDescendant(const quProjectElement *element, const quProjectElement *ancestor);
// Moves (or copies) the element to the end of the target's children with its
// nodes. The moved subtree keeps what it holds, unsaved changes too: each
// project element in it stays its own project with its file, and every other
// element belongs to its nearest enclosing project element. The moved element
// is hand-made; below it, what stays stored in the same file keeps what it
// was (the folder parser's elements of a moved project stay the parser's),
// and what changes file becomes hand-made. The files that listed it and that
// list it now are marked. Refused when the target is the
// element or lies inside it, lists the element's path already, or when the
// element would stand deeper than a project file can be read back to.
void ElementMove(quProjectElement *element, quProjectElement *target, bool copy);
// Adds the path of the collected-files node at `index` and, recursively, of
// its child nodes below `target`; removes the node unless `copy`.
void ElementAddFromPaths(int index, quProjectElement *target, bool copy);
// Collects the element's path; unless `copy`, removes the element once the
// collected-files tree holds that path (collected now or before). The
// removal is asked about as ElementRemove asks; when the answer keeps the
// element, nothing is collected. An element without a path is left alone.
void ElementMoveToRec(quProjectElement *element, bool copy);
// Removes the element from the tree at the user's request, the way every
// removal the user asks for takes: the projects below it whose own files have
// unsaved changes are asked about first (mdlProject::ConfirmRemoveProjects).
// False, and nothing removed, when the answers keep it.
bool ElementRemove(quProjectElement *&element);
void ElementClearChildren(quProjectElement *element);
// Gives the element and everything below it the project the tree calls for:
// a project element owns itself, any other element belongs to its parent's
// project. The one place that sets an element's project.
void SetOwnership(quProjectElement *element);
// Gives the element whose kind has just changed to or from a project the
// project that its kind calls for: a project owns itself, any other element
// belongs to its parent's project. The elements below it that belonged to its
// former project pass to the new one; a project further down keeps its own.
// A new project reads its own file at once, before anything can save it.
// What it holds already is not added again.
void ElementRehome(quProjectElement *element);
// Gives the project element the file its Path names now in place of the one
// it held its elements from: they leave the tree, and the file is read at
// once, before anything can save it, so that the element holds exactly what
// that file gives. The caller first writes what the old files hold unsaved.
void ElementReadAnotherFile(quProjectElement *project);
// Gives a project that had no file of its own the file its Path names now,
// one that lists no elements: the project keeps what it holds, title and
// description too, and is marked, so that all of it reaches that file at its
// next save. The file that holds the project is marked as well.
void ElementTakeFirstFile(quProjectElement *project);
// The element is the user's from now on, written to the file that stores it
// (for a project, that of the project holding it): it and each element
// between it and that file's project become hand-made, as a file lists an
// element only below its listed parent, and so do the children of a virtual
// folder, which no folder parser finds there. That file is marked when the
// folder parser had made any of them.
void ElementMakeHandMade(quProjectElement *element);
// The kind changes the user asks for; the element becomes hand-made
// (ElementMakeHandMade). Refused where the parent holds the path as the new
// kind already (ElementPathListedBySibling's question).
void ElementModifyToProject(quProjectElement *element);
// A project without a path has no file to become: its elements live in the
// file that holds it, and it stays as it is. The projects that the change
// drops with their own files' unsaved changes are asked about first, as a
// removal asks (mdlProject::ConfirmRemoveProjects); the answers may keep the
// project as it is.
void ElementModifyToFile(quProjectElement *element);
void ElementModifyToVirtualFolder(quProjectElement *element);
// True when another child of the element's parent, hand-made or made by the
// folder parser, is of `type` at `path` (cleaned): the parent's file would
// list the path twice once both are written. The one question that the path
// box, moves and copies and the kind changes ask. Open projects stand in no
// file, so for them it is never true.
bool ElementPathListedBySibling(const quProjectElement *element, int type, const QString &path);
// Brings the node's text and pictures in step with the element; a changed
// text marks the project modified.
void ElementUpdateNode(quProjectElement *element);

} // namespace quProjectFun
