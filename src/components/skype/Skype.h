// The link to the Skype client: a client of the desktop API on the session bus. It works with
// whatever owns the API's bus name; docs/skype-link.md has the protocol.
//
// The bus is served by a thread of the link's own. A call that needs an answer blocks until it
// comes, the time-out passes or the client leaves; while the link is not attached it fails at
// once. Events queue up and are handed out by `DispatchEvent`, so none arrives inside a call.
// `GetAttachState` may be called from any thread, everything else from the main thread.
#pragma once

#include "components/skype/SkypeEvents.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class CSkypeLink;

class CSkype {
public:
    CSkype();
    ~CSkype();

    /// Connects to the session bus. `onEventQueued` is called once for each event, from the
    /// link's thread; it is to make the owner call `DispatchEvent`.
    bool Create(std::function<void()> onEventQueued);

    /// Leaves the bus; no event is queued afterwards.
    void Destroy();

    /// The client's program, for `CSkypeClientDriver::LaunchClient`.
    void SetClientPath(std::string path) { m_strClientPath = std::move(path); }

    /// Hands the oldest event to `handler`. False when there is none.
    bool DispatchEvent(CSkypeEvents& handler);

    /// The outcome arrives as an attachment-status event.
    void RequestAttach(int protocol, bool wait);
    AttachStatus GetAttachState() const { return m_attachState; }
    bool IsAttached() const { return GetAttachState() == AttachStatus::Attached; }

    /// For every command but those made with `MakeCommand`.
    void SetCommandTimeout(int milliseconds) { m_iTimeoutMs = milliseconds; }

    /// While on, as it is at first, a property is asked of the client only once.
    void SetCacheEnabled(bool enabled);

    std::string GetUserIdentity() { return Get("CURRENTUSERHANDLE"); }
    /// The same without waiting, for at most `timeoutMs`: `done` gets it, empty when there was none, in its turn
    /// among the events.
    void AskUserIdentity(int timeoutMs, std::function<void(const std::string&)> done)
    {
        GetLater("CURRENTUSERHANDLE", timeoutMs, std::move(done));
    }
    std::string GetClientVersion() { return Get("SKYPEVERSION"); }
    ConnectionStatus GetConnectionState() { return ParseConnectionStatus(Get("CONNSTATUS")); }
    CSkypeCallsDriver GetCallsInProgress();

    /// Further handles make it a conference. Nothing comes back when a handle is not valid or the
    /// client does not name the call.
    std::optional<CSkypeCallDriver> StartCallTo(const std::string& handle, const std::string& second = {},
                                                const std::string& third = {}, const std::string& fourth = {});

    CSkypeUserDriver GetContact(const std::string& handle) { return {*this, handle}; }
    CSkypeSettingsDriver GetSettingsObject() { return CSkypeSettingsDriver(*this); }
    CSkypeClientDriver GetClientObject() { return CSkypeClientDriver(*this); }

    static SkypeCommand MakeCommand(int id, std::string text, std::string expectedReply, bool blocking, int timeoutMs);

    /// The reply of a blocking command; empty when there was none, or an error.
    std::string PostCommand(const SkypeCommand& command);

private:
    friend class CSkypeLink;
    friend class CSkypeCallDriver;
    friend class CSkypeClientDriver;
    friend class CSkypeSettingsDriver;
    friend class CSkypeUserDriver;

    using Event = std::function<void(CSkypeEvents&)>;

    std::string Ask(const std::string& text);
    std::string Get(const std::string& property);
    void GetLater(const std::string& property, int timeoutMs, std::function<void(const std::string&)> done);
    bool IsClientOnBus() const { return m_bClientOnBus; }
    int NextCommandId();
    void QueueEvent(Event event);

    // Written by the link's thread.
    std::atomic<AttachStatus> m_attachState = AttachStatus::Unknown;
    std::atomic<bool> m_bClientOnBus = false;

    std::mutex m_eventsLock;
    std::deque<Event> m_events; // guarded by m_eventsLock
    std::function<void()> m_onEventQueued;

    std::string m_strClientPath;
    int m_iTimeoutMs = 30000;
    std::atomic<unsigned> m_nCommands = 0;
    bool m_bCacheEnabled = true;
    std::map<std::string, std::string> m_cache;

    struct LinkThread;
    std::unique_ptr<LinkThread> m_pThread;
};
