#pragma once

#include <QString>

#include <optional>

class QCheckBox;
class frmSetting;

// mdlSetting: fills the settings window from ProgramSettings, reads it back,
// and brings the main window in line with what it stored. The settings live
// in memory; the file receives them at exit. Nothing here shows a message.
namespace mdlSetting {

// False when the window opens, True once "Обновить" has stored the controls;
// SettingApply works only while it is True and clears it.
bool &SettingChanged();
// True while the start page's option "Пустой файл" is chosen, False for "По
// шаблону". Only the options' click handler sets it; it keeps its value
// between openings of the window.
bool &StartNewBlank();

// Fills every page of the window from the settings, and the tree.
void SettingLoad(frmSetting &form);
void SettingTreeFill(frmSetting &form);
void SettingLoadStart(frmSetting &form);
void SettingLoadMain(frmSetting &form);
void SettingLoadDialogs(frmSetting &form);
void SettingLoadProjects(frmSetting &form);
void SettingLoadFiles(frmSetting &form);
void SettingLoadText(frmSetting &form);

// Stores every control into its setting. A number box whose text is no
// whole number leaves its setting as it was; any other number is held to
// the box's limits. The use-the-system-dialog boxes switch the program's
// own Open and Save dialogs at once.
void SettingSave(frmSetting &form);

// Re-applies the stored settings to the main window after "Обновить": the
// file pane's layout, the five panels, the document tabs, the tab strip's
// edge and the file pane's folder. Does nothing but clear the flag otherwise.
void SettingApply();
void SettingFlagClear();

// True only for a ticked box (a greyed one gives False).
bool GetCheck(const QCheckBox *box);
// Ticks or clears the box; a change raises its handlers as a click does.
void SetCheck(bool value, QCheckBox *box);

// Decodes new_file against the new-file kinds (N) and the templates (M):
// True with k = new_file - N for a template (N < new_file <= N + M); False
// with k = new_file for a kind (new_file <= N); False with k = 0 otherwise.
bool CheckNewFileIndex(int &k);

// The limits of the three number boxes.
struct NumberLimits
{
    int lowest;
    int highest;
};
inline constexpr NumberLimits kCodeMaxLimits{3000, 100000};
inline constexpr NumberLimits kMagazineLimits{0, 100};
inline constexpr NumberLimits kFileNameLimits{5, 100};

// What a number box shows once it is left: the number at the start of its
// text, a point as its decimal point (0 when there is none, or when it is
// beyond 32 bits), rounded to the nearest whole number (a half to the even
// one), held to the limits.
QString ClampedNumberText(const QString &text, NumberLimits limits);
// The whole text as a whole number (rounded as above), std::nullopt when
// it is not a number or beyond 32 bits.
std::optional<int> WholeNumberOf(const QString &text);

// What a path box shows once it is left: the folder written as a folder path
// (forward slashes, a trailing "/", no scheme prefix) when the text names an
// existing folder; `stored` otherwise, the empty text included.
QString CheckedFolderText(const QString &text, const QString &stored);

// The combo positions of the view words ("icons" 0, "small" 1, "detals" 3,
// any other word "list" 2) and of the project-closing words ("autosave" 0,
// "confirm" 1, any other "nothing" 2), and back.
int ViewWordIndex(const QString &word);
QString ViewIndexWord(int index);
int CloseWordIndex(const QString &word);
QString CloseIndexWord(int index);

} // namespace mdlSetting
