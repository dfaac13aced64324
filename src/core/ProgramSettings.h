#pragma once

#include "platform/Twips.h"

#include <QString>

// The program-wide settings , one member per key of settings.ini,
// named exactly as the key, plus the start data of user.txt.
//
// Kinds: Boolean -> bool, number -> int (signed 32 bits), text -> QString.
// Numeric text (filename_max, filter_main, code1_main, code2_main) holds a whole
// number as its decimal text. Window positions and sizes ("pixels" in the file)
// are held here in twips (15 per logical pixel, platform/Twips.h).
//
// The initialisers below are the defaults that do not depend on the screen.
// The screen-dependent defaults (form_width, form_height and the 24 dialog
// values) are worked out by mdlLoad::SetDefaultSettings (SettingsFile.h), which
// mdlLoad::LoadSettings runs first.
struct ProgramSettings
{
    // [start_program]
    bool file_creat = true;
    bool dialog_new = false;
    bool dialog_open = false;
    bool dialog_advice = false;
    int new_file = 1;
    int advice_now = 0;

    // [setting_common]
    bool dialogopen_standard = true;
    bool dialogsave_standard = true;
    QString path_open;
    QString path_save;
    bool path_os_equal = false;
    QString typeview_open = QStringLiteral("list");
    QString typeview_save = QStringLiteral("list");
    int max_magazine = 10;
    int max_magazinepr = 5;
    bool magazine_clear_start = false;
    bool magazinepr_clear_start = false; // read, acted on, never written
    bool main_code1 = true;
    bool main_code2 = true;
    bool save_f2 = true;
    bool status_fullpath = true;
    bool tabsfiles_top = false;
    bool print_setup = true;
    bool open_update = false;
    bool save_update = false;

    // [setting_edit]
    bool view_space = false;
    bool view_space_reg = true;
    QString color_pink = QStringLiteral("#ffffff");
    int save_code = 2;
    bool save_view = false;
    bool save_browser = false;
    bool use_default_lng = true;
    bool view_tmpfile = true;
    bool browser_tmpfile = true;
    QString filename_max = QStringLiteral("30"); // numeric text
    bool filetab_picture = true;
    int code_maxlen = 3000;
    bool server_view = false;
    bool server_browser = false;
    QString pastecolor_tag = QStringLiteral("<font color=\"|\">..</font>");

    // [setting_project]
    QString typesave_close = QStringLiteral("confirm");
    bool auto_addfile = false;
    int rec_structure = 2;
    QString name_newproject = QStringLiteral("project.xml");
    bool expandedload = true;
    bool parserfolder = true;
    bool parsersubfolder = false;

    // [view_panel]
    bool standart = true;
    bool servise = true;
    bool tegs = true;
    bool files = true;
    bool status = true;

    // [position] (twips where the file holds pixels)
    int new_dialog = 1;
    int open_dialog = 1;
    int save_dialog = 1;
    int panel_buttons = 1;
    int panel_servis = 1;
    int magazine_name = Twips::fromPixels(150);
    int magazine_path = Twips::fromPixels(258);
    QString filter_main = QStringLiteral("0"); // numeric text
    QString code1_main = QStringLiteral("0");  // numeric text
    QString code2_main = QStringLiteral("0");  // numeric text
    bool edit_maxform = false;
    bool form_maxsize = true;
    int form_left = 0;
    int form_top = 0;
    int form_width = 0;  // default: the screen's width
    int form_height = 0; // default: the screen's height
    int servise_width = Twips::fromPixels(190);
    int servise_file = Twips::fromPixels(210);
    int servise_script = Twips::fromPixels(450);
    int filenew_left = 0;
    int filenew_top = 0;
    int filenew_width = 6750;
    int filenew_height = 5000;
    int fileopen_left = 0;
    int fileopen_top = 0;
    int fileopen_width = 6750;
    int fileopen_height = 5000;
    int filesave_left = 0;
    int filesave_top = 0;
    int filesave_width = 6750;
    int filesave_height = 5000;
    int advice_left = 0;
    int advice_top = 0;
    int advice_width = 6750;
    int advice_height = 5000;
    int code_left = 0;
    int code_top = 0;
    int code_width = 6750;
    int code_height = 5000;
    int tester_left = 0;
    int tester_top = 0;
    int tester_width = 8750;
    int tester_height = 6000;

    // Start data, kept in user.txt (StartData.h).
    int start_count = 0;
    bool viewform = true;
};

// The one instance of the program's settings. Tests reset it by assigning
// ProgramSettings{} or by running mdlLoad::SetDefaultSettings.
ProgramSettings &programSettings();
