#include "core/TagButtons.h"

#include "core/DataFileLines.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "platform/ImageList.h"

#include <QFileInfo>
#include <QImage>

namespace {

const QLatin1Char kBar('|');

// Reads one tab line; std::nullopt when it gives no tab. The character right
// before the "|" is the separator and not part of the caption.
std::optional<TagTabEntry> ReadTabLine(const QString &line)
{
    const qsizetype bar = line.indexOf(kBar);
    if (bar < 2)
        return std::nullopt;
    const QString caption = mdlLoad::TrimBlanks(line.left(bar - 1));
    if (caption.isEmpty())
        return std::nullopt;
    TagTabEntry tab;
    tab.caption = mdlLoad::UnescapeField(caption);
    for (const QString &word : mdlLoad::BlankSeparatedWords(line.mid(bar + 1)))
        tab.buttons.append(mdlLoad::LeadingNumber(word));
    return tab;
}

// The markers of an insert text of a button's first line: "%l" a line break,
// a leading "%s" and a trailing "%f" removed (they keep blanks from trimming).
QString ApplyInsertMarkers(QString text)
{
    text.replace(QLatin1String("%l"), QLatin1String("\r\n"));
    if (text.startsWith(QLatin1String("%s")))
        text.remove(0, 2);
    if (text.endsWith(QLatin1String("%f")))
        text.chop(2);
    return mdlLoad::UnescapeField(text);
}

// The picture of a button must be a file directly in the buttons folder: its
// name names no folder.
bool NamesFileOfFolder(const QString &folder, const QString &picture)
{
    return QFileInfo(folder + picture).fileName().compare(picture, Qt::CaseInsensitive) == 0;
}

// Adds the picture and the record of a button's first line. Answers whether
// the button got a record.
bool AddButton(const QStringList &fields, int number, const QImage &picture, ImageList &imgPanel)
{
    const int countBefore = imgPanel.count();
    imgPanel.add(picture, QStringLiteral("b%1").arg(number));
    if (imgPanel.count() != countBefore + 1)
        return false;

    TagButton button;
    button.id = number;
    button.image_index = imgPanel.count();
    button.picture = fields.at(1);
    button.tooltip = mdlLoad::UnescapeField(fields.at(2));
    button.text_before = ApplyInsertMarkers(fields.at(3));
    button.text_center = ApplyInsertMarkers(fields.at(4));
    button.text_after = ApplyInsertMarkers(fields.at(5));
    QVector<TagButton> &buttons = programTables().TagButtons;
    buttons.resize(button.image_index + 1);
    buttons[button.image_index] = button;
    return true;
}

// A line of buttons.txt with its fields trimmed. The first line of a button
// (a number other than the line before's) names its picture; `picture` is the
// index of that picture among the ones to load, -1 when it names no file of
// the buttons folder.
struct ButtonLine
{
    QStringList fields;
    int number = 0;
    bool first = false;
    qsizetype picture = -1;
};

// The button lines of the file, and in `pictures` the picture files of the
// buttons folder `folder` they name as read through `files`, in the order the
// buttons come.
QVector<ButtonLine> ReadButtonLines(const QStringList &lines, const QString &folder,
                                    mdlLoad::FilesRead &files, QVector<ImageList::PictureFile> &pictures)
{
    QVector<ButtonLine> buttonLines;
    int previousNumber = -1;
    for (const QString &line : lines) {
        std::optional<QStringList> fields = mdlLoad::SplitRequiredFields(line, 5);
        if (!fields)
            continue;
        for (QString &field : *fields)
            field = mdlLoad::TrimBlanks(field);
        ButtonLine buttonLine{*fields, mdlLoad::LeadingNumber(fields->at(0))};
        buttonLine.first = buttonLine.number != previousNumber;
        if (buttonLine.first && NamesFileOfFolder(folder, fields->at(1))) {
            // Noted whether it is there or not, so that a picture added,
            // removed or replaced after this reading is seen.
            if (std::optional<QByteArray> bytes = files.read(folder + fields->at(1))) {
                buttonLine.picture = pictures.size();
                pictures.append({fields->at(1), std::move(*bytes)});
            }
        }
        previousNumber = buttonLine.number;
        buttonLines.append(buttonLine);
    }
    return buttonLines;
}

void AppendLine(QString &text, const QString &line)
{
    if (!line.isEmpty())
        text += QLatin1String("\r\n") + line;
}

// A further line of a button adds its three texts, as written, on new lines.
void ContinueButton(TagButton &button, const QStringList &fields)
{
    AppendLine(button.text_center, fields.at(4));
    AppendLine(button.text_before, fields.at(3));
    AppendLine(button.text_after, fields.at(5));
}

} // namespace

namespace mdlLoad {

// buttons.txt as read, its button lines, and the pictures they name, decoded
// for an image list of the size the reading was made for.
struct ButtonFileRead
{
    std::optional<QStringList> lines;
    QVector<ButtonLine> button_lines;
    QVector<QImage> pictures;
};

namespace {

// The reading of buttons.txt `path` with the pictures of the buttons folder
// `folder` it names, and what names it.
ReadAhead<ButtonFileRead>::Reading ButtonFileReading(const QString &path, const QString &folder,
                                                     QSize pictureSize)
{
    return [path, folder, pictureSize](FilesRead &files) {
        ButtonFileRead read{DataFileLines(files.read(path))};
        if (read.lines) {
            QVector<ImageList::PictureFile> pictureFiles;
            read.button_lines = ReadButtonLines(*read.lines, folder, files, pictureFiles);
            read.pictures = ImageList::load(pictureFiles, pictureSize);
        }
        return read;
    };
}

QString ButtonFileReadingKey(const QString &path, const QString &folder, QSize pictureSize)
{
    return QStringLiteral("%1\n%2\n%3x%4")
        .arg(path, folder)
        .arg(pictureSize.width())
        .arg(pictureSize.height());
}

} // namespace

QVector<TagTabEntry> ReadTabsButtons(FilesRead &files, const QString &path)
{
    QVector<TagTabEntry> tabs{TagTabEntry{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return tabs;
    for (const QString &line : *lines) {
        std::optional<TagTabEntry> tab = ReadTabLine(line);
        if (!tab)
            continue;
        tab->key = QStringLiteral("p%1").arg(tabs.size());
        tabs.append(*tab);
    }
    if (tabs.size() == 1)
        tabs.append(TagTabEntry{QStringLiteral("p1"), QStringLiteral("Стандартная")});
    return tabs;
}

void LoadTabsButtons(const QString &path, const ReadAhead<QVector<TagTabEntry>> &ahead)
{
    programTables().TagTabs = ahead.take(path, ReadTabsButtons);
}

ButtonsAhead LoadButtonsAhead(const QString &path, QSize pictureSize)
{
    return std::async(std::launch::async, [path, folder = programPaths().folder_buttons,
                                           size = pictureSize] {
               return std::make_shared<const ReadAhead<ButtonFileRead>>(ReadAhead<ButtonFileRead>::run(
                   ButtonFileReadingKey(path, folder, size), ButtonFileReading(path, folder, size)));
           })
        .share();
}

void LoadButtons(const QString &path, ImageList &imgPanel, const ButtonsAhead &ahead)
{
    ResetTable(programTables().TagButtons);
    const QString &folder = programPaths().folder_buttons;
    const QSize size = imgPanel.pictureSize();
    // What was read ahead serves when the file, and every picture it looked
    // for, still reads the same (a picture still missing counts). Either
    // way every picture was decoded, a picture that fails to decode dropping
    // its button, before the buttons are decided on here.
    const ButtonFileRead file = (ahead.valid() ? *ahead.get() : ReadAhead<ButtonFileRead>())
                                    .take(ButtonFileReadingKey(path, folder, size),
                                          ButtonFileReading(path, folder, size));
    if (!file.lines)
        return;
    // Whether the button that further lines continue has a record; when it
    // has none, those lines are dropped rather than added to whatever record
    // stands last.
    bool previousHasRecord = false;
    for (const ButtonLine &line : file.button_lines) {
        if (line.first)
            previousHasRecord = line.picture >= 0
                                && AddButton(line.fields, line.number,
                                             file.pictures.at(line.picture), imgPanel);
        else if (previousHasRecord)
            ContinueButton(programTables().TagButtons.last(), line.fields);
    }
}

} // namespace mdlLoad
