#pragma once

// The bare editor of the floors that put a text into an editor or type into
// one: a QsciScintilla in UTF-8 mode that does no work the shown text does not
// need. QScintilla works out the offset from the start of the text of every
// change it is told of and, through its accessibility interface, of every
// caret move, for assistive tools; with none running that work shows nothing.
// So the bare editor is told of no changes and has a plain widget interface,
// as the document's editor does.

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QAccessibleWidget>

#include <memory>

namespace benchtimes {

inline QAccessibleInterface *PlainAccessibleBareEditor(const QString &, QObject *object)
{
    if (!object || object->metaObject() != &QsciScintilla::staticMetaObject || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

inline std::unique_ptr<QsciScintilla> MakeBareEditor()
{
    auto editor = std::make_unique<QsciScintilla>();
    // Installed after QScintilla's own factory, so asked first.
    static const bool plainAccessibility = [] {
        QAccessible::installFactory(PlainAccessibleBareEditor);
        return true;
    }();
    Q_UNUSED(plainAccessibility);
    editor->setUtf8(true);
    editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    return editor;
}

} // namespace benchtimes
