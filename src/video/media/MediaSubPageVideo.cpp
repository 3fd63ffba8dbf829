#include "audio/SharedSound.h"
#include "common/Messages.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/ui/Application.h"
#include "session/MessageDlg.h"
#include "session/SkypeSession.h"
#include "video/media/MediaSubPage.h"

namespace {

constexpr int kControlPauseMs = 500;

} // namespace

void CMediaSubPage::OpenVideo(const std::string& path)
{
    CloseVideo();
    {
        const CWaitCursor waitCursor;
        Sleep(kControlPauseMs);
        m_pVideoControl = std::make_unique<CZQVideoControl>(this);
        Sleep(kControlPauseMs);
        m_pVideoControl->ZQVC_Init();
        Sleep(kControlPauseMs);

        const CSize preview = m_staticPreview.GetPictureSize();
        m_previewSize = preview;
        m_pVideoControl->ZQVC_SetRenderWindow(nullptr, preview.cx - 2, preview.cy - 2);
        m_pVideoControl->SetCallBackPointer(this);
        m_staticPreview.ClearPreview();
        m_pVideoControl->ZQVC_SetFilename(path);
    }

    // The control holds the video at its start until PlayVideo.
    CSize size;
    m_pVideoControl->ZQVC_DoGetVideoWH(&size.cx, &size.cy);
    m_framer.Reset(size);

    int milliseconds = 0;
    m_pVideoControl->ZQVC_DoGetVideoLength(&milliseconds);
    m_nVideoLength = milliseconds / 1000;
    m_sliderPosition.SetRange(0, m_nVideoLength);
    m_sliderPosition.SetPos(0);
    m_sliderPosition.SetPageSize(0);

    m_dwSoundFormat = SharedSoundCode(m_pVideoControl->GetSoundFormat());
    if (m_dwSoundFormat == 0) {
        CMessageDlg message(this, *m_pOwner);
        message.SetMessageKey("ID_AUDIOFORMAT_NOTSUPPORT_MSG");
        message.DoModal();
    }
}

void CMediaSubPage::CloseVideo()
{
    if (m_pVideoControl)
        m_pVideoControl->ZQVC_UnInit();
    m_pVideoControl.reset();
}

void CMediaSubPage::ReleaseVideo()
{
    if (!m_pVideoControl)
        return;
    m_pVideoControl->ZQVC_DoStopVideo();
    m_pVideoControl->ZQVC_DoVideoEnd();
    m_pVideoControl->ZQVC_UnInit();
    Sleep(kControlPauseMs);
    m_pVideoControl.reset();
}

void CMediaSubPage::PlayVideo()
{
    m_bMediaStopGate = false;
    if (m_pVideoControl)
        m_pVideoControl->ZQVC_DoPlayVideo(m_framer.GetPosition());
}

void CMediaSubPage::PauseVideo()
{
    if (m_pVideoControl)
        m_pVideoControl->ZQVC_DoPauseVideo();
}

void CMediaSubPage::StopVideo()
{
    if (!m_pVideoControl)
        return;
    m_pVideoControl->ZQVC_DoStopVideo();
    m_framer.MoveTo(0);
    SetFocus();
    ShowPicture(m_strLogoPath);
}

void CMediaSubPage::OnVideoFrame(double time, const uint8_t* pixels, long bytes)
{
    if (m_bMediaStopGate || !pixels || !m_framer.TakeFrame(time))
        return;
    if (!m_bScrolling)
        PostMessage(WM_VIDEO_POSITION, static_cast<int>(time));

    CSize size;
    m_pVideoControl->ZQVC_DoGetVideoWH(&size.cx, &size.cy);
    std::optional<ImageRecord> frame = m_framer.Compose({pixels, size_t(bytes)}, size);
    if (!frame)
        return;
    if (m_pOwner->m_bVideoOutputOn)
        ZQVirDev_SubmitFrame(&*frame, true);

    const CSize area = m_previewSize;
    const auto preview = std::make_shared<COwnedImage>();
    if (!ImageResizeNearest(&*frame, area.cx, area.cy, preview.get()))
        return;
    PostTask(GetSafeHwnd(), [this, preview] {
        if (!m_bMediaStopGate)
            m_staticPreview.ShowFrame(*preview, true);
    });
}

void CMediaSubPage::OnAudioBuffer(double, const uint8_t* data, long bytes)
{
    if (!m_bMediaStopGate && data)
        SendSharedSound(m_pOwner->m_bridge, m_pOwner->m_iMediaChannel, m_dwSoundFormat, {data, size_t(bytes)});
}

void CMediaSubPage::OnHScroll(int code, int position, CWnd*)
{
    m_bScrolling = true;
    if (code == SB_THUMBTRACK)
        m_bThumbTracking = true;
    if (code != SB_ENDSCROLL)
        return;

    if (m_transport.CanSeek() && m_pVideoControl && !m_pVideoControl->IsBusy()) {
        m_transport.PausePlayback();
        m_framer.MoveTo(position);
        m_transport.StartPlayback();
    }
    m_bScrolling = false;
    m_bThumbTracking = false;
}

void CMediaSubPage::OnSliderClick(CPoint point)
{
    // The video has moved the thumb on since the button went down.
    if (!m_bThumbTracking && m_transport.GetSelectedKind() == MediaKind::Video)
        m_sliderPosition.SetPos(SliderPositionAt(point.x, m_sliderPosition.GetClientRect().Width(), m_nVideoLength));
}

void CMediaSubPage::OnVideoPosition(int seconds)
{
    if (!m_bThumbTracking && !m_bMediaStopGate)
        m_sliderPosition.SetPos(seconds);
}
