// Every key of the settings files, with the value that stands in where a file lacks it. "pref.ini" of each user holds
// the keys of section "Preference"; "set.ini" of the program folder holds "DefaultAvatar", in section "Setting".
//
// Where the settings dialog offers a range of values for a key, its row gives the two ends, and a stored value beyond
// them reads as the nearer end: a file edited by hand cannot make a timer spin or stall.
#pragma once

#include <climits>

/// A key whose value is a number.
struct CIntKey {
    const char* name;
    int fallback = 0;
    int least = INT_MIN;
    int most = INT_MAX;
};

/// A key whose value is a text. Its readers choose what stands in for it; most take "".
struct CTextKey {
    const char* name;
};

/// What becomes of a call request on the command line.
enum LaunchAction { kLaunchCallAtOnce, kLaunchAskFirst, kLaunchNever };

// clang-format off
//                                               key                         default          offered
constexpr CIntKey  kPrefCallInAvatarMode        {"CallInAvatarMode",         1};
constexpr CIntKey  kPrefAskToCamera             {"AskToCamera",              1};
constexpr CIntKey  kPrefLaunchAction            {"LaunchAction",             kLaunchAskFirst};
constexpr CIntKey  kPrefMouseTracking           {"MouseTracking",            1};
constexpr CIntKey  kPrefIdleMode                {"IdleMode",                 1};
/// Seconds for each slide.
constexpr CIntKey  kPrefReflashTime             {"ReflashTime",              5,               5, 20};
constexpr CIntKey  kPrefHighQualityImage        {"HighQuilityImage",         0};
/// The least milliseconds between two avatar frames.
constexpr CIntKey  kPrefAvatarFrameRate         {"AvatarFrameRate",          60,              30, 200};
/// -1 for the language chosen at installation.
constexpr CIntKey  kPrefLanguageID              {"LanguageID",               -1};
/// 1 once the getting-started page was opened.
constexpr CIntKey  kPrefGettingStart            {"GettingStart",             0};
constexpr CIntKey  kPrefSoundEffect             {"SoundEffect",              1};
constexpr CIntKey  kPrefAutoPreviewEmotion      {"AutoPreviewEmotion",       0};
/// Both at first on the online tab.
constexpr CIntKey  kPrefMoreVvsContentLastTabID {"MoreVvsContentLastTabID",  2};
constexpr CIntKey  kPrefMoreVvmContentLastTabID {"MoreVvmContentLastTabID",  2};
constexpr CIntKey  kPrefPreviewWndX             {"PreviewWndX",              0};
constexpr CIntKey  kPrefPreviewWndY             {"PreviewWndY",              0};
constexpr CTextKey kPrefVideoDevice             {"VideoDevice"};
constexpr CTextKey kPrefMediaFolderDir          {"MediaFolderDir"};
constexpr CTextKey kPrefMusicFolderDir          {"MusicFolderDir"};
constexpr CTextKey kPrefImportVVMDir            {"ImportVVMDir"};
constexpr CTextKey kPrefImportVVSDir            {"ImportVVSDir"};
constexpr CTextKey kPrefMoreContentVVMDir       {"MoreContentVVMDir"};
constexpr CTextKey kPrefMoreContentVVSDir       {"MoreContentVVSDir"};
constexpr CTextKey kPrefLastVVMFile             {"LastVVMFile"};

/// A model's path relative to the program folder.
constexpr CTextKey kSetDefaultAvatar            {"DefaultAvatar"};
// clang-format on
