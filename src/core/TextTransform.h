#pragma once

#include <QString>

// String routines behind the commands that rewrite a selection (letter case,
// keyboard-layout swap, transliteration, surplus spaces), the block indent
// keys and the readers that trim values. Letters are classed by their
// Windows-1251 codes: 65-90 and 97-122 Latin, 192-223 and 224-255 Cyrillic
// А-Я and а-я, with Ё and ё (168, 184) apart.
//
// A line end is CR LF, LF or a lone CR; each keeps its own form.
namespace mdlLibrary {

// The text without spaces and tabs at both ends; a text made only of them
// keeps what stands after removing the spaces (a lone tab stays).
QString TrimSpaceTab(const QString &text);

// Surplus spaces removed (tabs are left): mode 1 every run of spaces becomes
// one and the spaces at the start of the text go; mode 2 the spaces at the
// start of every line after the first; mode 3 the spaces at the end of every
// line but the last. Any other mode leaves the text.
QString SpaceDel(const QString &text, int mode);

// One level of indentation removed from every line: a leading tab, or else
// `count` leading spaces (a count below 1 removes no spaces).
QString TextIndentBlock(const QString &text, int count);

// One tab added at the start of every line, or removed where a line has one.
QString TextTabLines(const QString &text, bool remove);

// The text with every line end (CR LF, LF or a lone CR) written as
// `lineBreak`: text from a data file or another file takes a document's own.
QString ChangeLineBreaks(const QString &text, const QString &lineBreak);

// The text converted as the "Регистр текста" command's `mode` says:
// 1 keyboard-layout swap, 2 (and 0) sentence case, 3 upper case, 4 lower case,
// 5 title case, 6 case toggle, 7 transliteration in both directions.
// Any other mode leaves the text.
QString Translit(const QString &text, int mode);

} // namespace mdlLibrary
