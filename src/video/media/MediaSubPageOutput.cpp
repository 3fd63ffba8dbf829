#include "common/Messages.h"
#include "components/vircam/ZQVirDev.h"
#include "session/SkypeSession.h"
#include "video/media/MediaSubPage.h"

void CMediaSubPage::OnResolution()
{
    const std::optional<SizeIndex> choice = ResolutionMenu();
    if (!choice || *choice == m_output.size)
        return;
    m_output.size = *choice;
    LeaveAuto();
    SetOutput(m_output.Size(), m_output.FrameRateForSize());
    if (m_pOwner->m_bVideoOutputOn) {
        RestartCallVideoOrComplain();
        PostMessage(WM_MEDIA_REFRESHSTILL);
    } else {
        ShowPicture(LogoPath());
    }
    UpdateControls();
}

void CMediaSubPage::OnFrameRate()
{
    const std::optional<RateLevel> choice = FrameRateMenu();
    if (!choice || *choice == m_output.level)
        return;
    m_output.level = *choice;
    m_framer.SetFrameStep(m_output.FrameStep());
    LeaveAuto();
    ZQVirDev_SetOutputFPS(m_output.FrameRateForSize());
    RestartCallVideoOrComplain();
    UpdateControls();
}

void CMediaSubPage::OnAuto()
{
    m_bAuto = m_chkAuto.GetCheck();
    if (m_bAuto) {
        AutoByKind();
        ZQVirDev_SetOutputSize(m_output.Size().cx, m_output.Size().cy);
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

bool CMediaSubPage::AutoByKind()
{
    const MediaOutput before = std::exchange(m_output, MediaOutput::ForKind(m_transport.GetSelectedKind()));
    UpdateControls();
    return m_output != before;
}

void CMediaSubPage::RestartCallVideoOrComplain()
{
    if (m_pOwner->m_bVideoOutputOn && !m_pOwner->IsAttached())
        m_pOwner->ShowMessage(GetSafeHwnd(), "ID_SKYPE_NOTAVAILABLE_MSG");
    else
        RestartCallVideo();
}
