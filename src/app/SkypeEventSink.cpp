/*
 * Moves the link's events into the window's message queue and passes them to the main dialog.
 */
#include "app/SkypeEventSink.h"

#include "app/SkypeVVDlg.h"

bool CSkypeEventSink::CreateSkypeControl(CSkype& skype)
{
    const auto dispatch = [this, &skype] {
        // The owner is looked up when the task runs; without one the event still leaves the link,
        // into a sink that ignores it. So the handlers below need no null check.
        CSkypeEvents nobody;
        skype.DispatchEvent(m_pOwner ? *this : nobody);
    };
    return skype.Create([window = GetSafeHwnd(), dispatch] { PostTask(window, dispatch); });
}

void CSkypeEventSink::OnErrorSkype(const SkypeCommand&, int, const std::string&)
{
    m_pOwner->OnErrorSkype();
}

void CSkypeEventSink::OnAttachmentStatus(AttachStatus status)
{
    m_pOwner->OnAttachmentStatus(status);
}

void CSkypeEventSink::OnConnectionStatus(ConnectionStatus status)
{
    m_pOwner->OnConnectionStatus(status);
}

void CSkypeEventSink::OnCallStatus(const CSkypeCallDriver& call, CallStatus status)
{
    m_pOwner->OnCallStatus(call, status);
}
