#include "documents/LanguageTables.h"

LanguageTables &languageTables()
{
    static LanguageTables tables;
    return tables;
}

namespace {

bool HasRecord(const LanguageTables &t, int n)
{
    return n >= 0 && n < t.language_common.size() && n < t.language_definition.size()
        && n < t.language_lines.size() && n < t.language_font.size()
        && n < t.language_style.size() && n < t.language_colors.size();
}

} // namespace

namespace mdlLanguage {

int LanguageCount()
{
    return int(languageTables().language_common.size()) - 1;
}

void SetLanguageDefaults(int n)
{
    SetLanguageDefaults(languageTables(), n);
}

void SetLanguageDefaults(LanguageTables &t, int n)
{
    if (!HasRecord(t, n))
        return;
    LanguageCommon &common = t.language_common[n];
    LanguageCommon defaults;
    defaults.list_name = common.list_name;
    defaults.list_file = common.list_file;
    common = defaults;
    t.language_definition[n] = LanguageDefinition{};
    t.language_lines[n] = LanguageLines{};
    t.language_font[n] = LanguageFont{};
    t.language_style[n] = LanguageStyle{};
    t.language_colors[n] = LanguageColors{};
}

} // namespace mdlLanguage
