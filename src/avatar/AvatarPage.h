// The "Avatar" tab: it owns the avatar player, chooses its model, paces its frames into the virtual camera, starts the
// lip sync, and shows the favourite emotions and avatars.
//
// Each group of functions below has a source file of its own. Main thread only.
#pragma once

#include "components/thumbnails/ZQFMWnd.h"
#include "content/ContentKind.h"
#include "content/Thumbnail.h"
#include "controls/MyButton.h"
#include "controls/MyPropertyPage.h"
#include "player/VivimorphPlayer.h"

class CMoreContentDlg;
class CSkypeSession;

class CAvatarPage : public CMyPropertyPage, private CVivimorphPlayerCallBack {
public:
    CAvatarPage(const std::string& title, int iconId, CSkypeSession* session);
    ~CAvatarPage() override;

    // The life of the page, and its controls: AvatarPage.cpp
    void StartPage() override;
    void StopPage() override;
    void ReloadSettings() override;
    void OnSessionReset() override;
    void OnCallVideoStart() override;
    void UpdateLanguage() override;
    /// Changes the avatar, after asking, or plays an emotion.
    void OnContentPicked(ContentKind kind, const std::string& path);
    void StopLipSyncOutsideCall();
    static void SendLogoFrame();

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnCommand(int id, int code) override;
    bool PreTranslateMessage(const MSG& message) override;
    void StartPlayer(const CRect& area);
    void ChangeAvatar(const std::string& path);
    void PlayEmotion(const std::string& path);
    void UseScriptSoundFormat();
    void OnPlayStop();
    void OnPreviewButton();
    void OnSoundEffect();
    void UpdatePlayButton();
    void EnableMoreButtons(bool enable);

    // Frames, sound and the mouse: AvatarPagePump.cpp
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT) override { TrackMouse(); }
    void ZQVVFrameCallBack(_MYZQIMAGE* frame) override;
    void ZQVVWaveCallBack(uint32_t time, _MYZQWAVESTREAM* stream) override;
    void CheckPump();
    void RenderFrame();
    void SwitchSource(bool on);
    void OnScriptState(WPARAM state);
    void TrackMouse();

    // The two browsers, and the dialog that fills them: AvatarPageBrowsers.cpp
    void CreateContentBrowsers();
    std::unique_ptr<CZQFMWnd> CreateBrowser(int areaId, const CZQFMInfo& info, const char* filter);
    void ShowDefaultContent();
    /// Shows the favourite emotions, or the program's own while nobody is signed in, and with them those that a
    /// second-generation model has brought.
    void ShowOwnContent(bool secondGeneration, bool skipIfUnchanged);
    void ClearEmotionSelection();
    void OnFilePicked(std::string path);
    void OnAddFromWeb();
    void OnMoreAvatars() { RunMoreContentDialog(ContentKind::Model, m_pAvatarBrowser); }
    void OnMoreEmotions() { RunMoreContentDialog(ContentKind::Script, m_pEmotionBrowser); }
    void RunMoreContentDialog(ContentKind kind, const std::unique_ptr<CZQFMWnd>& browser);
    void OnMoreContentPicked(ContentKind kind);
    void CloseMoreContentDialog();

    CSkypeSession* m_pSession; ///< without one, the page does nothing
    std::unique_ptr<CVivimorphPlayer> m_pPlayer;
    bool m_bScriptPlaying = false;
    bool m_bSoundOn = false; ///< the user hears emotions too

    UINT m_nTrackingTimer = 0;
    int64_t m_llLastRender = 0;
    uint32_t m_nPlayerWait = 0; ///< milliseconds that the player wants between two frames
    bool m_bFramesEnabled = false;
    CPoint m_lastCursor;

    CThumbnail m_avatarThumbnails;
    CThumbnail m_emotionThumbnails;
    std::unique_ptr<CZQFMWnd> m_pAvatarBrowser;
    std::unique_ptr<CZQFMWnd> m_pEmotionBrowser;
    bool m_bModelEmotionsShown = false;
    CMoreContentDlg* m_pMoreContentDlg = nullptr; ///< while it runs

    CButton m_moreEmotionsButton;
    CButton m_moreAvatarsButton;
    CMyButton m_addButton;
    CMyButton m_playButton;
    CMyButton m_previewButton;
    CMyButton m_soundButton;
};
