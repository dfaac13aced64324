#pragma once

#include <QString>

// Taking paths apart and normalising them. Pure string routines: they never
// touch the file system. They take paths of this host's file system, whose
// only separator is "/": a "\" is a character of a name like any other. A
// folder path ends in "/". Data files that write "\" for "/" have it turned
// into "/" where they are read.
//
// Four leading forms are known as prefixes: "file://" in front of an absolute
// path (so the whole begins "file:///"), "//" (a network path), "http://" and
// "ftp://". Every comparison is case-sensitive.
namespace mdlLibrary {

// The part after the last separator: "" for a path that ends in one, the whole
// path when it has none.
QString GetFileName(const QString &path);
// The extension of the last path component without its dot, or "". One
// trailing dot is ignored, so "file." has none.
QString GetFileExtension(const QString &name);
// The name without its extension and dot: "a.txt" gives "a", ".txt" gives "".
QString GetFileNameNoExt(const QString &name);

// Normalises a path. Every mode given as 0 takes its default.
// separatorMode 1 to 3: the separator stays "/" (the host has no other kind).
// trailingMode 1: the end stays; 2: one trailing separator is removed;
//   3: a trailing separator is added when missing.
// prefixMode 1: a prefix stays; any other value strips one leading prefix
//   and then 3 puts "file://", 4 "//", 5 "http://", 6 "ftp://" in front.
QString PathConvert(const QString &path, int separatorMode, int trailingMode, int prefixMode);

// A leading part of a path. kind 1 cuts after the separator numbered
// levels + 1, keeping it; direction 1 counts from
// the start, 2 (or 0) from the end; with fewer separators the path stays whole.
// kind 2 gives the first part: rootMode 1 (or 0) the root "/" of an absolute
// path, 2 to 4 what stands before the first "/"; a path without that root or
// separator stays whole. Any other kind gives the path after prefix handling.
// prefixMode 1 keeps a prefix and never counts separators inside it; any other
// value strips it, and for kind 1 then 3 to 6 put a prefix in front as
// PathConvert does. So (path, 1, 1, 0, 2, 1) is the folder of a file path
// with its trailing "/", and levels 1 the parent of a folder path.
QString PathPart(const QString &path, int kind, int rootMode, int levels, int direction,
                 int prefixMode);

} // namespace mdlLibrary
