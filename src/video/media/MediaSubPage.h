// The first sub-page of the Media tab: it shares a list of videos and pictures as the call's video.
//
// A video's frames go to the virtual camera and its sound to the mixer's media channel; pictures go as a slideshow; the
// logo shows while nothing plays. CMediaTransport decides what plays when. Each group of functions below has a source
// file of its own. Main thread only, but for the video control's callbacks and the thread that reads a slide, which
// hand their results over by posts.
#pragma once

#include "components/media/ZQVideoControl.h"
#include "controls/MySlider.h"
#include "video/media/MediaListBox.h"
#include "video/media/MediaOutput.h"
#include "video/media/VideoFramer.h"
#include "video/sharing/SharingSubPage.h"

#include <mutex>
#include <thread>

class CMediaSubPage final : public CSharingSubPage, private CMediaDeck, private CZQVideoCallBack {
public:
    CMediaSubPage(const std::string& title, int iconId, CSkypeSession* owner);

    void StartPage() override;
    void StopPage() override;
    void ResumeCapture() override;
    void UpdateLanguage() override;

private:
    static constexpr UINT IDT_SLIDESHOW = 10;

    // The window and its controls: MediaSubPage.cpp
    void DoDataExchange() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(const MSG& message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code) override;
    void OnTimer(UINT id) override;
    void OnPaint(CPainter&) override { ShowLogo(); }
    void UpdateControls() override;
    void OnSourceOn();
    void OnSourceOff();
    void OnPlaybackStarting() override;
    void OnPlaybackStopping() override;

    // The play list: MediaSubPageList.cpp
    void OnSelectFiles();
    void SelectFiles();
    void OnFilesDropped();
    void OnTypeFilter();
    void OnListSelChange();
    /// Shows all of a new list, with its first line selected.
    void BeginList();
    void FillList();
    void UpdateTypeControls();

    // The output size and frame rate: MediaSubPageOutput.cpp
    void OnResolution() override;
    void OnFrameRate() override;
    void OnAuto() override;
    void LeaveAuto();
    /// Sets the size and the level for the selected kind. The device is not told.
    void AutoByKind();
    /// At the start of playback: gives the device the page's format, which Auto makes the kind's, and a video the
    /// frame step of Auto's rate.
    void StartOutput();
    OutputMode OutputFormat() const;
    /// Tells the user when Skype is not attached. Being switched off does not: every capture command does that twice.
    void RestartCallVideoOrComplain();

    // Videos: MediaSubPageVideo.cpp
    void OpenVideo(const std::string& path) override;
    void CloseVideo();
    void ReleaseVideo();
    void PlayVideo() override;
    void PauseVideo() override;
    void StopVideo() override;
    void OnVideoFrame(double time, const uint8_t* pixels, long bytes) override;
    void OnAudioBuffer(double time, const uint8_t* data, long bytes) override;
    void OnHScroll(int code, int position, CWnd* slider) override;
    void OnSliderClick(CPoint point);
    void OnVideoPosition(int seconds);

    // The logo and the slideshow: MediaSubPageSlides.cpp
    void ShowPicture(const std::string& path, CSize size = {});
    void ShowLogo();
    void StartSlide(const std::string& path) override;
    void LoadSlide(const std::string& path);
    void SlideLoaderThread(const std::string& path);
    /// Sends the slide at the output size, and returns it as it was fitted; without pixels when there is none.
    COwnedImage SendSlide();
    void ShowSlide(bool restartTimer);
    void StopSlideshow() override { KillTimer(IDT_SLIDESHOW); }

    CMySlider m_sliderPosition;
    CStatic m_staticKind;
    CMyButton m_btnStop;
    CMyButton m_btnPlay;
    CMyButton m_btnOpen;
    CMyButton m_btnLoop;
    CMyButton m_btnType;
    CMediaListBox m_listMedia;

    CMediaTransport m_transport{m_listMedia, *this};
    TypeFilter m_nTypeFilter = TypeFilter::All;
    std::vector<std::string> m_arrFileNames; ///< the paths chosen in the open dialog
    bool m_bDroppedList = false;             ///< the list shows dropped files instead

    SizeIndex m_nSizeIndex = SIZE_320x240;
    RateLevel m_nFrameRateLevel = RATE_MIDDLE;
    bool m_bAuto = true;

    CVideoFramer m_framer;
    int m_nVideoLength = 0;                   ///< whole seconds
    std::atomic<CSize> m_previewSize;         ///< what the video's thread scales the preview to
    std::atomic<uint32_t> m_dwSoundFormat{0}; ///< 0 drops the video's sound
    std::atomic<bool> m_bMediaStopGate{true}; ///< drops frames and sound
    std::atomic<bool> m_bScrolling{false};
    bool m_bThumbTracking = false;

    const std::string m_strLogoPath = LogoPath();
    bool m_bSlideStopped = false; ///< a slide that is still being read will not be shown
    std::mutex m_slideMutex;
    COwnedImage m_imgSlide; ///< guarded by m_slideMutex

    // These two have threads that use the members above, so they end first.
    std::unique_ptr<CZQVideoControl> m_pVideoControl;
    std::jthread m_slideLoader;
};
