/*
 * Keeps one process-wide table of language definitions by name; registering a name again replaces
 * its definition.
 */
#include "platform/EditorLanguage.h"

namespace EditorLanguages {

namespace {
QHash<QString, EditorLanguage> &registry()
{
    static QHash<QString, EditorLanguage> languages;
    return languages;
}
} // namespace

void Register(const QString &name, const EditorLanguage &language)
{
    registry().insert(name, language);
}

// The result points into the table, so a later Register() or Clear() can invalidate it.
const EditorLanguage *Find(const QString &name)
{
    const auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : &it.value();
}

void Clear()
{
    registry().clear();
}

} // namespace EditorLanguages
