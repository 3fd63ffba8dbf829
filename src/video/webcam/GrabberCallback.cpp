/*
 * Takes each camera sample through colour balance, colour level and mirror, in that order, and
 * then submits it to the virtual camera. The setters and BufferCB share one lock, so a setter
 * called during a frame waits and counts from the next one.
 */
#include "video/webcam/GrabberCallback.h"

#include "components/vircam/ZQVirDev.h"
#include "imaging/ImageKernels.h"
#include "session/SkypeSession.h"

void CGrabberCallback::SetOwner(const CSkypeSession* session)
{
    const std::lock_guard lock(m_lock);
    m_pSession = session;
}

void CGrabberCallback::SetColorBalance(float red, float green, float blue)
{
    const std::lock_guard lock(m_lock);
    m_fRed = red;
    m_fGreen = green;
    m_fBlue = blue;
}

void CGrabberCallback::SetColorLevel(float brightness, float contrast, float saturation)
{
    const std::lock_guard lock(m_lock);
    m_fBrightness = brightness;
    m_fContrast = contrast;
    m_fSaturation = saturation;
}

void CGrabberCallback::SetMirror(bool mirror)
{
    const std::lock_guard lock(m_lock);
    m_bMirror = mirror;
}

void CGrabberCallback::SetVideoInfo(const VideoInfoHeader& info)
{
    const std::lock_guard lock(m_lock);
    m_nWidth = info.width;
    m_nHeight = info.Rows();
    // In a video header a positive height means that the bottom row comes first.
    m_bBottomUp = info.height > 0;
}

void CGrabberCallback::BufferCB(std::span<uint8_t> sample)
{
    const std::lock_guard lock(m_lock);
    ImageRecord frame;
    // The record only points at the sample, so the adjustments change the sample itself, whether
    // or not output is on.
    ImageAttach(&frame, m_nWidth, m_nHeight, IMAGE_BGR24, true, sample.data());
    if (sample.size() < static_cast<size_t>(frame.stride) * frame.height)
        return;

    // Neutral values skip the pass over the pixels altogether.
    if (m_fBlue != 0 || m_fGreen != 0 || m_fRed != 0)
        ImageColorBalance(&frame, m_fBlue, m_fGreen, m_fRed, TONE_HIGHLIGHTS);
    if (m_fBrightness != 0 || m_fSaturation != 0 || m_fContrast != 0)
        ImageColorLevel(&frame, 0, m_fBrightness, m_fSaturation, m_fContrast);
    if (m_bMirror)
        ImageMirror(&frame, false);
    if (m_pSession && m_pSession->m_bVideoOutputOn)
        ZQVirDev_SubmitFrame(&frame, m_bBottomUp);
}
