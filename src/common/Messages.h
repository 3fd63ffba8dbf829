// The program's own window messages. They are posted, with both parameters 0, unless a comment says otherwise.
#pragma once

#include "platform/ui/Message.h"

// To the main window
constexpr UINT WM_ABOUT_CLOSED = WM_USER + 105;
constexpr UINT WM_EXIT_APP = WM_USER + 106;
constexpr UINT WM_HOTKEY_PRESSED = WM_USER + 107; ///< the parameters of the WM_HOTKEY that it repeats
constexpr UINT WM_SKYPE_ATTACHED = WM_USER + 108;
constexpr UINT WM_SKYPE_RESET = WM_USER + 109;
constexpr UINT WM_INSTALL_PACKAGE = WM_USER + 113;
constexpr UINT WM_NEW_VERSION = WM_USER + 200;
constexpr UINT WM_AVATAR_FRAMERATE = WM_USER + 261; ///< wParam: the frame period in milliseconds
constexpr UINT WM_RECORDER_STOPPED = WM_USER + 2000;
constexpr UINT WM_MUSIC_END = 0x0DF6;
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 10; ///< wParam: the icon's id; lParam: the mouse message

// From a property sheet to its parent
constexpr UINT WM_SHEET_TABCHANGED = WM_USER + 800; ///< wParam: the new tab

// To the tray icon's window
constexpr UINT WM_TRAY_DEFAULTCMD = WM_USER + 3100;
constexpr UINT WM_TRAY_SHOWMENU = WM_USER + 3101;

// To the web-camera page
constexpr UINT WM_WEBCAM_OFF = WM_USER + 210;
constexpr UINT WM_WEBCAM_ON = WM_USER + 211;

// To the avatar page
constexpr UINT WM_AVATAR_RENDER = WM_USER + 201;
constexpr UINT WM_AVATAR_OFF = WM_USER + 251;
constexpr UINT WM_AVATAR_ON = WM_USER + 252;
constexpr UINT WM_AVATAR_RELOADCONTENT = WM_USER + 258; ///< wParam: 1 for a second-generation model
constexpr UINT WM_MORE_EMOTION_PICKED = WM_USER + 259;
constexpr UINT WM_MORE_AVATAR_PICKED = WM_USER + 260;
constexpr UINT WM_FM_FILEPICKED = 0x07E9;      ///< sent; wParam: the address of the path, a std::string
constexpr UINT WM_PLAYER_SCRIPTSTATE = 0x7400; ///< wParam: 0 a script began, 1 it stopped
constexpr UINT WM_PLAYER_NUDGE = 0x7401;       ///< asks for nothing: like any message, it runs the render pump

// To the Media tab, and from there to its sub-pages
constexpr UINT WM_SOURCE_ON = WM_USER + 300;
constexpr UINT WM_SOURCE_OFF = WM_USER + 301;
constexpr UINT WM_MEDIATAB_OFF = WM_USER + 302;
constexpr UINT WM_CAPTURE_WINDOW = WM_USER + 400;
constexpr UINT WM_CAPTURE_REGION = WM_USER + 401;
constexpr UINT WM_CAPTURE_REPEAT = WM_USER + 402;
constexpr UINT WM_CAPTURE_STOP = WM_USER + 403;
constexpr UINT WM_CAPTURE_FULLSCREEN = WM_USER + 404;

// To the desktop sub-page
constexpr UINT WM_DESKTOP_STOP = WM_USER + 120;
constexpr UINT WM_CAPTURE_TARGETSET = WM_USER + 601;
constexpr UINT WM_CAPTURE_FRAME = WM_USER + 700;
constexpr UINT WM_CAPTURE_TARGETHIDDEN = 3033;
constexpr UINT WM_CAPTURE_TARGETSHOWN = 3034;

// To the media sub-page
constexpr UINT WM_MEDIA_NEXT = WM_USER + 150;
constexpr UINT WM_MEDIALIST_DROPPED = WM_USER + 200;
constexpr UINT WM_VIDEO_POSITION = WM_USER + 780;
constexpr UINT WM_VIDEOCTRL_END = 3574;
constexpr UINT WM_MEDIA_REFRESHSTILL = 6524;
constexpr UINT WM_MEDIA_SHOWSLIDE = 6525;
constexpr UINT WM_VIDEOCTRL_END2 = 7024;

inline const UINT UWM_GRAPH_NOTIFY = RegisterWindowMessage("ZQGlasswell.Graph.Notify");
/// wParam: the button's window; lParam: the HDROP.
inline const UINT UWM_MYBUTTON_DROPFILE = RegisterWindowMessage("VV4Skype.Harborline.MyButton.DropFile");
