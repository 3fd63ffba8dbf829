/*
 * Joins the play list, the transport and the controls of the media page. Clicks go to the
 * transport, which decides what plays; the ends of videos and slides come back as messages and
 * lead it to the next item. The transport's state is then read back by UpdateControls to set icons
 * and buttons. m_bSlideStopped keeps slides that were asked for earlier from appearing after a
 * stop.
 */
#include "video/media/MediaSubPage.h"

#include "audio/FormatCode.h"
#include "common/Messages.h"
#include "common/ResourceLoader.h"
#include "session/SkypeSession.h"

namespace {

constexpr int IDD_MEDIA_SUBPAGE = 190;

constexpr int IDC_OPEN = 1100;
constexpr int IDC_TYPE = 1101;
constexpr int IDC_PLAY_LIST = 1102;
constexpr int IDC_LOOP = 1103;
constexpr int IDC_PLAY = 1104;
constexpr int IDC_POSITION = 1105;
constexpr int IDC_STOP = 1107;
constexpr int IDC_TYPE_NAME = 1124;
constexpr int IDC_PREVIEW = 1139;

constexpr int IDI_OPEN = 207;
constexpr int IDI_LOOP_ON = 277;
constexpr int IDI_LOOP_OFF = 278;

} // namespace

CMediaSubPage::CMediaSubPage(const std::string& title, int iconId, CSkypeSession* owner)
    : CSharingSubPage(IDD_MEDIA_SUBPAGE, IDC_PREVIEW, title, iconId, owner)
{
}

void CMediaSubPage::DoDataExchange()
{
    CSharingSubPage::DoDataExchange();
    Bind(IDC_POSITION, m_sliderPosition);
    Bind(IDC_TYPE_NAME, m_staticKind);
    Bind(IDC_STOP, m_btnStop);
    Bind(IDC_PLAY, m_btnPlay);
    Bind(IDC_OPEN, m_btnOpen);
    Bind(IDC_LOOP, m_btnLoop);
    Bind(IDC_TYPE, m_btnType);
    Bind(IDC_PLAY_LIST, m_listMedia);
}

bool CMediaSubPage::OnInitDialog()
{
    CSharingSubPage::OnInitDialog();
    m_listMedia.SetNotifyWindow(this);
    m_btnPreview.SetImage(CResourceLoader::LoadImage(IDI_PREVIEW, 24, 24));
    m_btnOpen.SetImage(CResourceLoader::LoadImage(IDI_OPEN));
    m_btnStop.SetImage(CResourceLoader::LoadImage(IDI_STOP));
    m_btnStop.SetDisabledIcon(CResourceLoader::LoadImage(IDI_STOP_DISABLED));
    m_btnPlay.SetDisabledIcon(CResourceLoader::LoadImage(IDI_PLAY_DISABLED));
    // StartPage fills the list and ticks Auto before UpdateLanguage, which passes on to
    // UpdateControls and shows the resulting state.
    StartPage();
    UpdateLanguage();
    return true;
}

void CMediaSubPage::StartPage()
{
    m_pOwner->m_bridge.SetChannelFormat(m_pOwner->m_iMediaChannel, WAVE_FORMAT_48M16);
    FillList();
    m_sliderPosition.EnableWindow(false);
    m_chkAuto.SetCheck(true);
}

void CMediaSubPage::StopPage()
{
    // Playback ends before the video is released.
    m_transport.OnStop();
    ReleaseVideo();
}

void CMediaSubPage::ResumeCapture()
{
    // An item that is paused or stopped already is left as it is.
    if (m_transport.IsPlaying())
        m_transport.PausePlayback();
}

void CMediaSubPage::UpdateLanguage()
{
    if (!GetSafeHwnd())
        return;
    // A list with files keeps its lines and its selection; one without files is filled again.
    if (m_listMedia.GetItemCount() == 0)
        FillList();
    m_btnLoop.SetTooltipText(Text("ID_LOOP"));
    m_btnOpen.SetTooltipText(Text("ID_SELECTFOLDER"));
    m_btnStop.SetTooltipText(Text("ID_STOP"));
    m_btnPreview.SetTooltipText(Text("ID_IMPORT_PREVIEW"));
    m_chkAuto.SetWindowText(Text("ID_AUTO"));
    UpdateControls();
}

void CMediaSubPage::UpdateControls()
{
    // Without this the slider would stay where the last item ended.
    if (m_transport.IsStopped())
        m_sliderPosition.SetPos(0);
    UpdateTypeControls();

    const bool playing = m_transport.IsPlaying();
    m_btnPlay.SetImage(CResourceLoader::LoadImage(playing ? IDI_PAUSE : IDI_PLAY));
    m_btnPlay.SetTooltipText(Text(playing ? "ID_PAUSE" : "ID_PLAY"));
    m_btnPlay.EnableWindow(m_transport.HasCurrentItem());
    // An item that is neither playing nor stopped shows the play icon, yet can still be stopped.
    m_btnStop.EnableWindow(m_transport.HasCurrentItem() && !m_transport.IsStopped());
    m_btnLoop.SetImage(CResourceLoader::LoadImage(m_transport.IsLooping() ? IDI_LOOP_ON : IDI_LOOP_OFF));

    // A still picture has no frame rate to choose. With nothing selected the button stays enabled.
    const bool hasFrameRate = m_transport.GetSelectedKind() != MediaKind::Picture;
    m_btnFrameRate.EnableWindow(hasFrameRate);
    if (hasFrameRate)
        UpdateFrameRateButton(m_nFrameRateLevel);
    UpdateResolutionButton(m_nSizeIndex);
    ShowLogo();
}

// Sees messages for child controls too, which is how a click released on the slider is found by
// its window handle. Nothing is swallowed: handled messages also go on to the base class.
bool CMediaSubPage::PreTranslateMessage(const MSG& message)
{
    switch (message.message) {
    case WM_LBUTTONUP:
        if (message.hwnd == m_sliderPosition.GetSafeHwnd())
            OnSliderClick(PointOf(message.lParam));
        break;
    case WM_SOURCE_ON:
        OnSourceOn();
        break;
    case WM_SOURCE_OFF:
        OnSourceOff();
        break;
    case WM_MEDIA_NEXT:
    case WM_VIDEOCTRL_END:
    case WM_VIDEOCTRL_END2:
        m_transport.OnItemEnded();
        break;
    case WM_VIDEO_POSITION:
        OnVideoPosition(message.wParam);
        break;
    }
    return CSharingSubPage::PreTranslateMessage(message);
}

LRESULT CMediaSubPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The other two messages may arrive late. A refresh counts only while the playing item is a
    // picture, and a slide is shown only while m_bSlideStopped is false.
    if (message == WM_MEDIALIST_DROPPED)
        OnFilesDropped();
    else if (message == WM_MEDIA_REFRESHSTILL && m_transport.GetPlayingKind() == MediaKind::Picture)
        SendSlide();
    else if (message == WM_MEDIA_SHOWSLIDE && !m_bSlideStopped)
        ShowSlide(m_transport.IsPlaying());
    return CSharingSubPage::WindowProc(message, wParam, lParam);
}

void CMediaSubPage::OnCommand(int id, int code)
{
    switch (id) {
    case IDC_OPEN:
        return OnSelectFiles();
    case IDC_TYPE:
        return OnTypeFilter();
    case IDC_PLAY_LIST:
        // Every notification of the list other than a double click is taken as a change of
        // selection.
        return code == LBN_DBLCLK ? m_transport.OnListDblClk() : OnListSelChange();
    case IDC_STOP:
        return m_transport.OnStop();
    case IDC_PLAY:
        return m_transport.OnPlayPause();
    case IDC_LOOP:
        return m_transport.OnLoop();
    default:
        return CSharingSubPage::OnCommand(id, code);
    }
}

void CMediaSubPage::OnTimer(UINT id)
{
    if (id == IDT_SLIDESHOW)
        PostMessage(WM_MEDIA_NEXT);
}

void CMediaSubPage::OnSourceOn()
{
    // The page may have been painted, and its logo sent, before the other source had stopped.
    if (IsWindowVisible())
        ShowLogo();
    // From here on WindowProc accepts WM_MEDIA_SHOWSLIDE again. A picture that is already chosen
    // is shown at once, without waiting for playback.
    m_bSlideStopped = false;
    if (m_transport.GetSelectedKind() == MediaKind::Picture && m_transport.HasCurrentItem())
        ShowSlide(false);
}

void CMediaSubPage::OnSourceOff()
{
    // Set before the transport stops, so that a slide still waiting in the queue is not shown over
    // what another source sends.
    m_bSlideStopped = true;
    m_transport.OnStop();
    ResetOutput();
}

void CMediaSubPage::OnPlaybackStarting()
{
    m_sliderPosition.EnableWindow();
    // A drag that a stop cut short has had no end.
    m_bScrolling = false;
    // Both drag flags are cleared before the output starts, so that the new item does not begin in
    // the middle of an old drag.
    m_bThumbTracking = false;
    StartOutput();
}

void CMediaSubPage::OnPlaybackStopping()
{
    // A WM_MEDIA_SHOWSLIDE that is still queued when playback stops is then ignored by WindowProc.
    m_bSlideStopped = true;
    m_bMediaStopGate = true;
    m_sliderPosition.EnableWindow(false);
}
