#pragma once

#include "core/DataTables.h"
#include "core/ReadAhead.h"

#include <QSize>
#include <QString>

#include <future>
#include <memory>

class ImageList;

namespace mdlLoad {

// tabsbuttons.txt into TagTabs: one tab a line, caption, one separator
// character, "|", then the button numbers separated by blanks. A readable file
// without a valid line gives the single tab "Стандартная"; a file that cannot be
// read gives no tab. What a worker read ahead serves when the file still reads
// the same.
QVector<TagTabEntry> ReadTabsButtons(FilesRead &files, const QString &path);
void LoadTabsButtons(const QString &path, const ReadAhead<QVector<TagTabEntry>> &ahead = {});

struct ButtonFileRead;
// buttons.txt and its pictures, being read on worker threads.
using ButtonsAhead = std::shared_future<std::shared_ptr<const ReadAhead<ButtonFileRead>>>;

// buttons.txt into TagButtons, adding one picture per button to `imgPanel`
// (the tag toolbar's image list) under the key "b" and the button number. The
// records begin after as many empty records as `imgPanel` held pictures, so a
// record's index is the index of its picture. A line with the number of the
// line before it continues that line's button.
//
// `ahead`, when given, is what LoadButtonsAhead began for the same file: it
// serves when the file and the pictures it names read the same now (the
// missing ones still missing), and the file is read anew otherwise.
void LoadButtons(const QString &path, ImageList &imgPanel, const ButtonsAhead &ahead = {});

// Begins reading buttons.txt, and decoding the pictures it names for an image
// list of `pictureSize`, on worker threads, for a LoadButtons that comes later.
ButtonsAhead LoadButtonsAhead(const QString &path, QSize pictureSize);

} // namespace mdlLoad
