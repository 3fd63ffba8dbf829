// Every key of the settings files, with the value that stands in where a file lacks it. "pref.ini" of each user holds
// the keys of section "Preference"; "set.ini" of the program folder holds "DefaultAvatar", in section "Setting".
//
// Where the settings dialog offers a list of numbers for a key, its row names the list, which the dialog shows, and a
// stored value that is not in it reads as the nearest that is: a file edited by hand cannot make a timer spin or stall,
// nor the dialog show another value than the one in use.
#pragma once

#include <span>

/// A key whose value is a number.
struct CIntKey {
    const char* name;
    int fallback = 0;
    std::span<const int> offered; ///< empty where any number will do
};

/// A key whose value is a text. Its readers choose what stands in for it; most take "".
struct CTextKey {
    const char* name;
};

/// What becomes of a call request on the command line.
enum LaunchAction { kLaunchCallAtOnce, kLaunchAskFirst, kLaunchNever };

/// Seconds for each slide, in the order of the settings dialog's list.
constexpr int kSlideTimes[] = {5, 10, 15, 20};
/// The least milliseconds between two avatar frames, by the position of the settings dialog's slider, Low to High.
constexpr int kFramePeriods[] = {200, 100, 60, 50, 40, 30};

// clang-format off
//                                               key                         default          offered
constexpr CIntKey  kPrefCallInAvatarMode        {"CallInAvatarMode",         1};
constexpr CIntKey  kPrefAskToCamera             {"AskToCamera",              1};
constexpr CIntKey  kPrefLaunchAction            {"LaunchAction",             kLaunchAskFirst};
constexpr CIntKey  kPrefMouseTracking           {"MouseTracking",            1};
constexpr CIntKey  kPrefIdleMode                {"IdleMode",                 1};
constexpr CIntKey  kPrefReflashTime             {"ReflashTime",              5,               kSlideTimes};
constexpr CIntKey  kPrefHighQualityImage        {"HighQuilityImage",         0};
constexpr CIntKey  kPrefAvatarFrameRate         {"AvatarFrameRate",          60,              kFramePeriods};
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
