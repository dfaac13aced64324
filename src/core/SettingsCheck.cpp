#include "core/SettingsCheck.h"

#include "core/ColorValues.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "core/SettingsFile.h"
#include "platform/Twips.h"

#include <QString>

#include <cmath>

namespace {

mdlLoad::MainClientAreaSource &clientAreaSource()
{
    static mdlLoad::MainClientAreaSource source;
    return source;
}

// Rounds a bound worked out as a fractional number to whole twips.
int roundTwips(double value)
{
    return int(std::lround(value));
}

// A numeric-text setting below 0 becomes "0"; text that is not a number stays.
void clampNumericTextAtZero(QString &setting)
{
    if (const auto n = mdlLoad::StrToWholeNumber(setting); n && *n < 0)
        setting = QStringLiteral("0");
}

} // namespace

namespace mdlLoad {

void SetMainClientAreaSource(MainClientAreaSource source)
{
    clientAreaSource() = std::move(source);
}

void CheckSettings()
{
    ProgramSettings &s = programSettings();
    RecentJournals &journals = recentJournals();
    const int screenWidth = Twips::screenWidth();
    const int screenHeight = Twips::screenHeight();
    const double tppX = Twips::kPerPixel;

    // 1. The journals, when the user asked for an empty start.
    if (s.magazine_clear_start)
        ClearRecentJournal(journals.RecentFiles);
    if (s.magazinepr_clear_start)
        ClearRecentJournal(journals.RecentProjects);

    // 2.
    if (s.new_file < 0)
        s.new_file = 0;
    if (s.advice_now < 0)
        s.advice_now = 0;

    // 3.
    for (QString *view : {&s.typeview_open, &s.typeview_save}) {
        if (*view != QLatin1String("icons") && *view != QLatin1String("small")
            && *view != QLatin1String("detals"))
            *view = QStringLiteral("list");
    }

    // 4.
    for (int *max : {&s.max_magazine, &s.max_magazinepr}) {
        if (*max < 0)
            *max = 0;
        if (*max > 100)
            *max = 100;
    }

    // 5.
    if (!mdlLibrary::IsColorValue(s.color_pink))
        s.color_pink = QStringLiteral("#ffffff");

    // 6.
    if (s.save_code < 1 || s.save_code > 3)
        s.save_code = 2;

    // 7. Compared as a number; text that is not a number is left alone.
    if (const auto n = StrToWholeNumber(s.filename_max)) {
        int value = *n;
        if (value > 100)
            value = 100;
        if (value < 5)
            value = 5;
        if (value != *n)
            s.filename_max = QString::number(value);
    }

    // 8.
    if (s.code_maxlen < 3000)
        s.code_maxlen = 3000;
    if (s.code_maxlen > 100000)
        s.code_maxlen = 100000;

    // 9.
    if (s.typesave_close != QLatin1String("autosave")
        && s.typesave_close != QLatin1String("nothing"))
        s.typesave_close = QStringLiteral("confirm");

    // 10.
    if (s.rec_structure < 0 || s.rec_structure > 2)
        s.rec_structure = 2;

    // 11.
    if (s.name_newproject.isEmpty())
        s.name_newproject = QStringLiteral("project.xml");

    // 12.
    if (s.new_dialog < 1 || s.new_dialog > 2)
        s.new_dialog = 1;
    if (s.open_dialog < 1 || s.open_dialog > 2)
        s.open_dialog = 1;
    s.save_dialog = 1;

    // 13.
    if (s.panel_buttons < 1)
        s.panel_buttons = 1;

    // 14.
    if (s.panel_servis < 1 || s.panel_servis > 5)
        s.panel_servis = 1;

    // 15. The journal columns of the Open dialog: 0 to 500 pixels.
    for (int *column : {&s.magazine_name, &s.magazine_path}) {
        if (*column < 0)
            *column = 0;
        if (*column > 500 * tppX)
            *column = roundTwips(500 * tppX);
    }

    // 16.
    clampNumericTextAtZero(s.filter_main);
    clampNumericTextAtZero(s.code1_main);
    clampNumericTextAtZero(s.code2_main);

    // 17. The main window. A left or top edge within 300 twips of the screen's
    // right or bottom edge (or beyond it) would leave the window out of sight,
    // and a frame wider or taller than the screen its far edge, with the close
    // buttons or the status bar: the window is then maximised on the screen.
    if (s.form_left < 0)
        s.form_left = 0;
    if (s.form_top < 0)
        s.form_top = 0;
    if (s.form_width <= 0)
        s.form_width = screenWidth;
    if (s.form_height <= 0)
        s.form_height = screenHeight;
    if (s.form_left >= screenWidth - 300 || s.form_width > screenWidth) {
        s.form_left = 0;
        s.form_width = screenWidth;
        s.form_maxsize = true;
    }
    if (s.form_top >= screenHeight - 300 || s.form_height > screenHeight) {
        s.form_top = 0;
        s.form_height = screenHeight;
        s.form_maxsize = true;
    }

    // 18. The service panel and its splitters inside the main window's client
    // area; the upper bound is applied second and wins in a small window.
    QSizeF client;
    if (clientAreaSource())
        client = clientAreaSource()();
    if (client.width() <= 0 || client.height() <= 0)
        client = QSizeF(screenWidth, screenHeight);
    const double innerWidth = client.width();
    const double innerHeight = client.height();

    if (s.servise_width < 2250)
        s.servise_width = 2250;
    if (s.servise_width > innerWidth - 2250)
        s.servise_width = roundTwips(innerWidth - 2250);

    if (s.servise_file < 700)
        s.servise_file = 700;
    if (s.servise_file > innerHeight - 1050)
        s.servise_file = roundTwips(innerHeight - 1050);

    if (s.servise_script < 450)
        s.servise_script = 450;
    if (s.servise_script > innerHeight - 675)
        s.servise_script = roundTwips(innerHeight - 675);

    // 19. The 24 values of the dialogs and small windows: none below 0.
    for (int *value :
         {&s.filenew_left,   &s.filenew_top,   &s.filenew_width,   &s.filenew_height,
          &s.fileopen_left,  &s.fileopen_top,  &s.fileopen_width,  &s.fileopen_height,
          &s.filesave_left,  &s.filesave_top,  &s.filesave_width,  &s.filesave_height,
          &s.advice_left,    &s.advice_top,    &s.advice_width,    &s.advice_height,
          &s.code_left,      &s.code_top,      &s.code_width,      &s.code_height,
          &s.tester_left,    &s.tester_top,    &s.tester_width,    &s.tester_height}) {
        if (*value < 0)
            *value = 0;
    }
}

} // namespace mdlLoad
