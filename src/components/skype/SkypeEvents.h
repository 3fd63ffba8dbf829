#pragma once

#include "components/skype/SkypeDrivers.h"

#include <string>

/// A text command with the way its reply is awaited.
struct SkypeCommand {
    int id = 0;
    std::string text;
    std::string expectedReply; ///< Also ends the wait when it arrives without the id.
    bool blocking = false;
    int timeoutMs = 0;
};

/// What the link tells its user, through `CSkype::DispatchEvent`.
class CSkypeEvents {
public:
    virtual ~CSkypeEvents() = default;

    virtual void OnCommandSkype(const SkypeCommand&) {}
    virtual void OnReplySkype(const SkypeCommand&, const std::string& /*reply*/) {}
    virtual void OnErrorSkype(const SkypeCommand&, int /*number*/, const std::string& /*description*/) {}
    virtual void OnAttachmentStatus(AttachStatus) {}
    virtual void OnConnectionStatus(ConnectionStatus) {}
    virtual void OnUserStatusSkype(UserStatus) {}
    /// A contact's status. The link follows no contacts, and so never reports one.
    virtual void OnOnlineStatusSkype(const CSkypeUserDriver&, UserStatus) {}
    virtual void OnCallStatus(const CSkypeCallDriver&, CallStatus) {}
};
