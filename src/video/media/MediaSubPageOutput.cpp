#include "common/Messages.h"
#include "components/vircam/ZQVirDev.h"
#include "session/SkypeSession.h"
#include "video/media/MediaSubPage.h"

#include <tuple>

void CMediaSubPage::OnResolution()
{
    const std::optional<SizeIndex> choice = ResolutionMenu();
    if (!choice || *choice == m_nSizeIndex)
        return;
    m_nSizeIndex = *choice;
    // The interval of the chosen rate depends on the size too.
    m_framer.SetFrameStep(FrameStepFor(m_nFrameRateLevel, m_nSizeIndex));
    LeaveAuto();
    SetOutput(OutputFormat());
    if (m_pOwner->m_bVideoOutputOn) {
        RestartCallVideoOrComplain();
        PostMessage(WM_MEDIA_REFRESHSTILL);
    } else {
        ShowPicture(m_strLogoPath);
    }
    UpdateControls();
}

void CMediaSubPage::OnFrameRate()
{
    const std::optional<RateLevel> choice = FrameRateMenu();
    if (!choice || *choice == m_nFrameRateLevel)
        return;
    m_nFrameRateLevel = *choice;
    m_framer.SetFrameStep(FrameStepFor(m_nFrameRateLevel, m_nSizeIndex));
    LeaveAuto();
    ZQVirDev_SetOutputFPS(FrameRateForSize(m_nFrameRateLevel, m_nSizeIndex));
    RestartCallVideoOrComplain();
    UpdateControls();
}

void CMediaSubPage::OnAuto()
{
    m_bAuto = m_chkAuto.GetCheck();
    if (m_bAuto) {
        AutoByKind();
        const CSize size = OutputSizeOf(m_nSizeIndex);
        ZQVirDev_SetOutputSize(size.cx, size.cy);
        RestartCallVideoOrComplain();
        PostMessage(WM_MEDIA_REFRESHSTILL);
    }
    UpdateControls();
}

void CMediaSubPage::LeaveAuto()
{
    m_bAuto = false;
    m_chkAuto.SetCheck(false);
}

void CMediaSubPage::AutoByKind()
{
    std::tie(m_nSizeIndex, m_nFrameRateLevel) = AutoOutputFor(m_transport.GetSelectedKind());
    UpdateControls();
}

void CMediaSubPage::StartOutput()
{
    // With Auto the fields may have taken the kind's format at a click on its line, while the device keeps that of the
    // kind before. Either way another source may have reset the device since.
    if (m_bAuto) {
        AutoByKind();
        m_framer.SetFrameStep(FrameStepFor(m_nFrameRateLevel, m_nSizeIndex));
    }
    if (GiveDeviceFormat(OutputFormat()))
        RestartCallVideoOrComplain();
}

OutputMode CMediaSubPage::OutputFormat() const
{
    return {OutputSizeOf(m_nSizeIndex), FrameRateForSize(m_nFrameRateLevel, m_nSizeIndex)};
}

void CMediaSubPage::RestartCallVideoOrComplain()
{
    if (m_pOwner->m_bVideoOutputOn && !m_pOwner->IsAttached())
        m_pOwner->TellAttachment(GetSafeHwnd(), "ID_SKYPE_NOTAVAILABLE_MSG");
    else
        RestartCallVideo();
}
