// The numbers of the avatar page's template, controls and icons in res/.
#pragma once

constexpr int IDD_AVATAR_PAGE = 130;

// Controls are looked up by number at run time: one that differs from the template still compiles,
// but finds no control.
constexpr int IDC_MORE_AVATARS = 1002;
constexpr int IDC_EMOTION_AREA = 1010;
constexpr int IDC_AVATAR_AREA = 1011;
constexpr int IDC_MORE_EMOTIONS = 1017;
constexpr int IDC_PLAY_EMOTION = 1018;
constexpr int IDC_ADD_CONTENT = 1019;
constexpr int IDC_EMOTIONS_LABEL = 1020;
constexpr int IDC_AVATARS_LABEL = 1021;
constexpr int IDC_PLAYER_AREA = 1022;
constexpr int IDC_AVATAR_PREVIEW = 1023;
constexpr int IDC_EMOTION_SOUND = 1024;

// Icons are numbered apart from dialogs and controls, so only two icons must not share a number.
constexpr int IDI_PLAY_EMOTION = 165;
constexpr int IDI_ADD_CONTENT = 172;
constexpr int IDI_STOP_EMOTION = 177;
constexpr int IDI_PLAY_EMOTION_DISABLED = 178;
constexpr int IDI_ADD_CONTENT_DISABLED = 180;
constexpr int IDI_EMOTION_SOUND_OFF = 294;
constexpr int IDI_EMOTION_SOUND_ON = 295;
