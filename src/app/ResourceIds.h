// The numbers of the main window's template, controls, icons and menus in res/.
#pragma once

// Holds the numbers by which the code finds things in the resources, so a change here needs the
// same change in res/. A number need be unique only within its kind: 161 is an icon here and the
// about box's template in AboutDlg.cpp.
constexpr int IDD_MAIN = 102;

constexpr int IDC_SETTINGS = 1001;
constexpr int IDC_VOLUME = 1002;
constexpr int IDC_MIXER = 1003;
constexpr int IDC_CALL = 1004;
constexpr int IDC_HELP = 1006;
constexpr int IDC_VIDEO_ONOFF = 1007;
// Only marks a place: PlaceSheet gives its rectangle to the sheet of pages.
constexpr int IDC_SHEET_FRAME = 1009;
constexpr int IDC_VOLUME_DOWN = 1040;
constexpr int IDC_MIXER_DOWN = 1041;
constexpr int IDC_VOLUME_UP = 1042;
constexpr int IDC_MIXER_UP = 1043;
constexpr int IDC_VIDEO_LABEL = 1045;
constexpr int IDC_MUSIC_CHOOSE = 1046;
constexpr int IDC_MUSIC_PLAY = 1047;
constexpr int IDC_MUSIC_STOP = 1048;
constexpr int IDC_VOLUME_LABEL = 1087;
constexpr int IDC_MIXER_LABEL = 1088;
constexpr int IDC_MUSIC_LABEL = 1089;

constexpr int IDI_HELP = 146;
constexpr int IDI_VOLUME_DOWN = 156;
constexpr int IDI_MIXER_UP = 158;
constexpr int IDI_MIXER_DOWN = 159;
constexpr int IDI_SETTINGS = 160;
constexpr int IDI_VIDEO_ON = 161;
constexpr int IDI_VIDEO_OFF = 162;
constexpr int IDI_VOLUME_UP = 164;
constexpr int IDI_TAB_AVATAR = 167;
constexpr int IDI_TAB_WEBCAMERA = 168;
constexpr int IDI_CALL = 179;
constexpr int IDI_CALL_DISABLED = 182;
constexpr int IDI_TAB_MEDIA = 197;
constexpr int IDI_MUSIC_CHOOSE = 276;

// The title that is used when the language table has none.
constexpr int IDS_PRODUCT_TITLE = 119;

constexpr int IDR_HELP_MENU = 104;
// The menu commands lie above 32767, so they would turn negative in a signed 16-bit number.
constexpr int ID_HELP_CONTENTS = 32777;
constexpr int ID_HELP_ADDFROMWEB = 32781;
constexpr int ID_HELP_MAKERWEB = 32782;
constexpr int ID_HELP_PRODUCTWEB = 32783;
constexpr int ID_HELP_ABOUT = 32784;
constexpr int ID_HELP_SUPPORT = 32785;

constexpr int IDR_TRAY_MENU = 188;
constexpr int ID_TRAY_OPEN = 32788;
constexpr int ID_TRAY_QUIT = 32789;
// The capture items are tied to their hot keys and messages in kCaptureCommands.
constexpr int ID_TRAY_CAPTUREREGION = 32793;
constexpr int ID_TRAY_CAPTUREWINDOW = 32794;
constexpr int ID_TRAY_CAPTUREREPEAT = 32795;
constexpr int ID_TRAY_STOPCAPTURE = 32796;
constexpr int ID_TRAY_FULLSCREENCAPTURE = 32799;
