#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The record tables filled from the data files of the program folder. Every
// table is 1-based: entry 0 always exists and holds no record of its file
// (except where a table says otherwise), records stand at 1 to size() - 1 in
// file order, and an empty table is entry 0 alone.

// One pair of viewhttp.txt: a text (or path beginning) and what replaces it.
struct ServerMapping
{
    QString source;
    QString target;
};

// One tip of the day of advices.txt.
struct AdviceEntry
{
    QString title;
    QString text; // may hold markup; lines joined by CR LF
};

// One file type of filtersfiles.txt.
struct FileFilterEntry
{
    QString name;
    QString default_ext; // without its dot
    QString syntax;      // the SyntaxName of a syntax language
    QStringList extensions{QString()}; // words at 1 to n; entry 0 empty
};

// One entry of the Help menu: the four built-in links, then help.txt.
// A caption of "-" is a separator.
struct HelpLink
{
    QString caption;
    QString target;
};

// One kind of new file of newfiles.txt.
struct NewFileKind
{
    QString syntax;
    QString new_name; // file name without its extension
    QString new_ext;  // extension without its dot
    QString title;
    QString icon_file; // picture in the icons folder
    int icon_index = 0; // set by the New dialog
};

// One document template of templates.txt.
struct TemplateEntry
{
    QString template_file; // file in the templates folder
    QString syntax;
    QString new_name;
    QString new_ext;
    QString title;
    QString icon_file;
    int icon_index = 0;
};

// One code page of codes.txt. Entry 0 of CodePages is no code page: its
// `bytes` hold the symbol codes of the character rows.
struct CodePageEntry
{
    QString name;       // shown in combos, menus and dialogs
    QString short_name; // shown in the status bar
    QVector<int> bytes{0}; // byte of character row k at k (0: none); index 0 holds 0
};

// One tab of the tag toolbar, from tabsbuttons.txt.
struct TagTabEntry
{
    QString key; // "p" and the tab's number
    QString caption;
    // Button numbers at 1 to n; index 0 holds 0. Above 100 a button of
    // buttons.txt, 1 to 100 a built-in button, 0 a separator.
    QVector<int> buttons{0};
};

// One button of buttons.txt. Its index in TagButtons equals `image_index`.
struct TagButton
{
    int id = 0;
    bool builtin = false;
    int image_index = 0; // picture in imgPanel
    QString picture;     // file name in the buttons folder
    QString tooltip;
    QString text_center; // replaces the selection; for a program button, the program
    QString text_before; // "%e" marks a program button
    QString text_after;  // for a program button, "1" hands it the document's file
};

// One entry of the phrase or colour tree.
struct TreeItem
{
    QString value; // the phrase or colour value to insert
    QString caption;
    int level = 0; // 1 to 5; 0 only for the leading record of PhraseItems
    bool is_node = false;
};

// One entry of the script tree.
struct ScriptItem
{
    QString caption;
    QString description;
    QString files; // script file items separated by ";"
    int level = 0;
    bool is_node = false;
};

// One person of testers.txt.
struct TesterEntry
{
    QString person_name;
    QString email; // without a leading "mailto:"
    QString web;   // without a leading "http://"; a secure address keeps "https://"
};

// One group of testers.txt.
struct TesterGroup
{
    QString group_name;  // the key by which person lines name the group
    QString group_title; // the heading shown for the group
    QVector<TesterEntry> people{TesterEntry{}}; // people at 1 to n; entry 0 empty
};

struct ProgramTables
{
    QVector<ServerMapping> ServerPathToUrl{ServerMapping{}};
    QVector<ServerMapping> ServerInPath{ServerMapping{}};
    QVector<ServerMapping> ServerInUrl{ServerMapping{}};
    QVector<AdviceEntry> Advices{AdviceEntry{}};
    QVector<FileFilterEntry> FileFilters{FileFilterEntry{}};
    QVector<HelpLink> HelpLinks{HelpLink{}};
    QVector<NewFileKind> NewFileKinds{NewFileKind{}};
    QVector<TemplateEntry> Templates{TemplateEntry{}};
    QVector<CodePageEntry> CodePages{CodePageEntry{}};
    QVector<TagTabEntry> TagTabs{TagTabEntry{}};
    // Begins with as many empty records as imgPanel held pictures before loading.
    QVector<TagButton> TagButtons{TagButton{}};
    // Always begins with a level-0 record once its file has been read.
    QVector<TreeItem> PhraseItems{TreeItem{}};
    QVector<TreeItem> ColorItems{TreeItem{}};
    QVector<ScriptItem> ScriptItems{ScriptItem{}};
    // Filled by the testers window each time it opens, emptied when it closes.
    QVector<TesterGroup> TesterGroups{TesterGroup{}};
};

// The one instance of the tables. Tests reset it by assigning ProgramTables{}.
ProgramTables &programTables();

// Empties a table down to a single empty entry 0.
template<typename Record>
void ResetTable(QVector<Record> &table)
{
    table.clear();
    table.append(Record{});
}
