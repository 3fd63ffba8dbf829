#pragma once

#include "components/skype/Skype.h"
#include "platform/ui/Wnd.h"

class CSkypeVVDlg;

/// The hidden window through which the link's events reach the main dialog, each in its turn among the posts.
class CSkypeEventSink : public CWnd, private CSkypeEvents {
public:
    void SetOwner(CSkypeVVDlg* owner) { m_pOwner = owner; }

    /// Puts the link on the bus, with its events coming here. The window must exist.
    bool CreateSkypeControl(CSkype& skype);

private:
    void OnErrorSkype(const SkypeCommand&, int, const std::string&) override;
    void OnAttachmentStatus(AttachStatus status) override;
    void OnConnectionStatus(ConnectionStatus status) override;
    void OnCallStatus(const CSkypeCallDriver& call, CallStatus status) override;

    CSkypeVVDlg* m_pOwner = nullptr;
};
