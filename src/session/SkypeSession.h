// The link to Skype, and the state that the main dialog shares with every page and dialog.
//
// The main dialog owns the one session and outlives all who point to it. Only the main thread writes to it; the atomic
// members are those that the sound and picture threads read.
#pragma once

#include "audio/LipSyncDriver.h"
#include "audio/SkypeAudioBridge.h"
#include "common/IniProfile.h"
#include "common/LanguageTable.h"
#include "components/skype/Skype.h"
#include "content/ContentIndex.h"
#include "controls/MyPropertyPage.h"

#include <array>
#include <deque>
#include <functional>

class CVivimorphPlayer;

/// Also the order of the main window's tabs.
enum VideoSource { kSourceWebCamera, kSourceAvatar, kSourceMedia, kSourceCount };

/// What the session and the main window ask of the preview window, which lives above this folder.
class CPreviewWindow : public CDialog {
public:
    using CDialog::CDialog;
    /// Stores the window's place in the open settings file, if the window was placed from that file: at a sign-out,
    /// before the file closes, and when the window is destroyed.
    virtual void SavePosition() = 0;
};

class CSkypeSession : public CSkype, public CLipSyncHost {
public:
    static constexpr int kNoChannel = CZQQXVoiceMixer::kNoChannel;

    /// Shows a text of the language table under the program's title.
    int ShowMessage(HWND owner, const std::string& key, UINT flags = MB_OK) const;
    /// The same with Yes and No. True for Yes.
    bool Confirm(HWND owner, const std::string& key, UINT icon = 0) const;
    /// Every message about the attachment goes through here, so that one is open at a time. One that is open or
    /// waiting already is not shown again; another waits until the open one has been answered.
    void TellAttachment(HWND owner, const std::string& key);
    /// Runs at once, or once the messages about the attachment have all been answered; the last work given waits.
    void AfterAttachmentMessages(std::function<void()> work);
    /// What the Preview button of every page does.
    void TogglePreview();

    CSkypeAudioBridge& GetBridge() override { return m_bridge; }
    int GetMicChannel() const override { return m_iMicChannel; }
    HWND GetMainWindow() const override { return m_hMainWnd; }

    // The link
    bool m_bAttached = false;         ///< the work that follows the current attachment has been done
    std::string m_strUserVideoDevice; ///< the user's own video input, which Skype gets back after a call
    std::string m_strUserHandle;
    std::atomic<bool> m_bCallMode = false;

    // Folders, without a trailing "/". The user's own are empty until someone is signed in.
    std::string m_strDataFolder;
    std::string m_strMyAvatarFolder;
    std::string m_strMyEmotionFolder;
    std::string m_strFavorVVMFolder;
    std::string m_strFavorVVSFolder;
    std::string m_strZTmpFolder; ///< scratch space for unpacked models
    std::string m_strDefaultAvatarFolder;
    std::string m_strDefaultEmotionFolder;
    /// The authoring product's template avatars, custom avatars, template emotions and custom emotions.
    std::array<std::string, 4> m_strAuthoringFolders;
    bool m_bAuthoringFound = false;

    // The avatar
    CVivimorphPlayer* m_pPlayer = nullptr; ///< belongs to the avatar page
    std::string m_strModelFile;
    bool m_bModelIsVVM2 = false;
    CContentIndex m_contentIndex;

    // Texts
    CLanguageTable m_languageTable;
    int m_iLanguageID = kPrefLanguageID.fallback;
    std::string m_strProductTitle; ///< the caption of every message box

    // The settings file, and the values in use: until someone signs in, the defaults of its keys
    CIniProfile m_profile;
    bool m_bCallInAvatarMode = kPrefCallInAvatarMode.fallback;
    bool m_bAskToCamera = kPrefAskToCamera.fallback;
    bool m_bMouseTracking = kPrefMouseTracking.fallback;
    bool m_bIdleMode = kPrefIdleMode.fallback;
    std::atomic<bool> m_bHighQualityImage = kPrefHighQualityImage.fallback;
    int m_iLaunchAction = kPrefLaunchAction.fallback;
    int m_iRefreshTime = kPrefReflashTime.fallback;
    int m_iAvatarFramePeriod = kPrefAvatarFrameRate.fallback;
    std::string m_strVideoDevice; ///< the web camera to open
    int m_iSettingsPage = 0;

    // The main window
    HWND m_hMainWnd = nullptr;
    bool m_bWindowShown = true;
    bool m_bTrayMenuEnabled = false; ///< the link has had its first outcome
    std::atomic<bool> m_bClosing = false;

    // The picture
    std::atomic<int> m_iVideoSource = kSourceAvatar;
    std::atomic<bool> m_bVideoOutputOn = true;
    std::unique_ptr<CMyPropertyPage> m_pMediaSubPage;
    std::unique_ptr<CMyPropertyPage> m_pDesktopSubPage;
    std::unique_ptr<CPreviewWindow> m_pPreviewDlg;
    bool m_bPreviewShown = false;
    bool m_bCaptureRunning = false;
    bool m_bCaptureRepeatable = false;

    // The sound. The channels are the voice mixer's during a call.
    std::atomic<int> m_iMicChannel = kNoChannel;
    std::atomic<int> m_iVoiceChannel = kNoChannel;
    std::atomic<int> m_iMediaChannel = kNoChannel;
    CSkypeAudioBridge m_bridge;
    CLipSyncDriver m_lipSync{this}; ///< feeds the bridge, so it ends first

private:
    std::deque<std::pair<HWND, std::string>> m_attachmentMessages; ///< the first one is open
    std::function<void()> m_afterAttachmentMessages;
};
