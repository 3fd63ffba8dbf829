/*
 * Three sources drive the link: changes of the bus name's owner, calls the client makes to the
 * endpoint, and the ends of the link's own asynchronous calls. Owner changes, sign-outs and
 * handshake results become events for `Raise`, which moves the attachment state and starts the
 * timer or the handshake that the new state needs. `Send` files a command in `m_pending`, and the
 * call's result, a matching notification, the deadline or the loss of the attachment ends it in
 * `Finish`. News is queued on the owner before the waiting callback runs.
 */
#include "components/skype/SkypeLink.h"

#include "components/skype/Skype.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

constexpr const char* kIntroduction = "NAME VV4Skype";
constexpr const char* kAccepted = "OK";
// Matched by whole words, so a text may follow the number.
constexpr const char* kRefused = "ERROR 68";

constexpr int kProbePeriodMs = 1000;
constexpr int kProbeTimeoutMs = 300000;

} // namespace

CSkypeLink::CSkypeLink(CSkype& owner)
    : m_owner(owner),
      m_endpoint(kNotifyMethod, [this](const QDBusMessage& call, const std::string& text) { OnNotify(call, text); }),
      m_watcher(kSkypeBusName, m_endpoint.GetBus())
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& client) { OnClientChanged(client); });
    m_probeTimer.setSingleShot(true);
    m_probeTimer.setInterval(kProbePeriodMs);
    connect(&m_probeTimer, &QTimer::timeout, this, [this] { Raise(LinkEvent::ProbeDue); });
    // The watcher reports changes only, so a client that already owns the name has to be looked up
    // once.
    if (IsConnected())
        OnClientChanged(m_endpoint.GetBus().interface()->serviceOwner(kSkypeBusName).value());
}

// Commands

void CSkypeLink::Invoke(const std::string& text, int timeoutMs, Done done)
{
    const QDBusPendingCall call = m_endpoint.GetBus().asyncCall(kInvokeMethod.MakeCall(m_strClient, text), timeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    // An error, a timeout and an empty result all reach `done` as an empty text. The watcher is
    // still emitting here, hence `deleteLater`.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done] {
        const QDBusPendingReply<QString> reply = *watcher;
        watcher->deleteLater();
        done(reply.isValid() ? reply.value().toStdString() : "");
    });
}

void CSkypeLink::Send(const SkypeCommand& command, Done done)
{
    // Without a client the callback runs before `Send` returns, and no command event is queued.
    if (m_strClient.isEmpty())
        return done("");
    m_owner.QueueEvent([command](CSkypeEvents& events) { events.OnCommandSkype(command); });

    // The key is a serial and not the command's id, so commands that share an id stay apart and
    // the map runs from oldest to newest.
    const quint64 serial = ++m_nLastSerial;
    const int timeoutMs = std::max(command.timeoutMs, 0);
    m_pending[serial] = {command, std::move(done), std::make_unique<QTimer>()};
    QTimer& deadline = *m_pending[serial].deadline;
    // `Finish` destroys this timer. The queued connection lets the timer's signal end first, and a
    // timeout that arrives after the reply finds no entry and does nothing.
    connect(
        &deadline, &QTimer::timeout, this, [this, serial] { Finish(serial, ""); }, Qt::QueuedConnection);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(timeoutMs);

    Invoke("#" + std::to_string(command.id) + " " + command.text, timeoutMs, [this, serial](std::string_view reply) {
        TakeCommandId(reply);
        if (!reply.empty()) // an empty result leaves the reply to Notify
            Finish(serial, reply);
    });
}

void CSkypeLink::Finish(quint64 serial, std::string_view reply)
{
    // Taking the entry out first makes the first outcome the only one: later calls with this
    // serial return below, and `done` cannot meet its own command in the map.
    const auto pending = m_pending.extract(serial);
    if (!pending)
        return;
    const SkypeCommand& command = pending.mapped().command;
    // "ERROR 7 some text" gives number 7 and description "some text", because `TakeWord` shortens
    // `*error`. The number must therefore be read before the description is copied. A number that
    // cannot be parsed becomes 0.
    if (auto error = ValueAfter(reply, "ERROR")) {
        const int number = ParseNumber(TakeWord(*error)).value_or(0);
        m_owner.QueueEvent([command, number, description = std::string(*error)](CSkypeEvents& events) {
            events.OnErrorSkype(command, number, description);
        });
        // The callback gets an empty text for an error; number and description travel only in the
        // event.
        reply = {};
    } else if (!reply.empty()) {
        m_owner.QueueEvent(
            [command, text = std::string(reply)](CSkypeEvents& events) { events.OnReplySkype(command, text); });
    }
    pending.mapped().done(std::string(reply));
}

// Notifications

void CSkypeLink::OnNotify(const QDBusMessage& call, std::string_view text)
{
    m_endpoint.GetBus().send(call.createReply());
    if (call.service() != m_strClient)
        return;
    // A reply is no news, even when it comes too late for its command.
    const std::optional<int> id = TakeCommandId(text);
    // "#5 USERSTATUS ONLINE" without a waiting command 5 is dropped, while the same text without
    // "#5" becomes news if no command expects it and the link is attached.
    if (!OfferReply(id, text) && !id && m_owner.IsAttached())
        OnNews(text);
}

bool CSkypeLink::OfferReply(std::optional<int> id, std::string_view text)
{
    for (const auto& [serial, pending] : m_pending) {
        const SkypeCommand& command = pending.command;
        // An id decides alone; `expectedReply` counts only for a text without one. `Finish` erases
        // the entry the loop stands on, so the loop has to be left at once.
        if (id ? command.id == *id : !command.expectedReply.empty() && ValueAfter(text, command.expectedReply)) {
            Finish(serial, text);
            return true;
        }
    }
    return false;
}

void CSkypeLink::OnNews(std::string_view text)
{
    const std::string_view subject = TakeWord(text);
    if (subject == "CONNSTATUS") {
        const ConnectionStatus status = ParseConnectionStatus(text);
        // This sign-out is left to `Raise`, which queues the connection event itself if the step
        // calls for it.
        if (status == ConnectionStatus::LoggedOut)
            Raise(LinkEvent::SignedOut);
        else
            m_owner.QueueEvent([=](CSkypeEvents& events) { events.OnConnectionStatus(status); });
    } else if (subject == "USERSTATUS") {
        const UserStatus status = ParseUserStatus(text);
        m_owner.QueueEvent([=](CSkypeEvents& events) { events.OnUserStatusSkype(status); });
        if (status == UserStatus::LoggedOut)
            Raise(LinkEvent::SignedOut);
    } else if (subject == "CALL") {
        // "CALL 12 STATUS RINGING" yields call 12 and `Ringing`. Other properties of a call are
        // passed over.
        const std::optional<int> id = ParseNumber(TakeWord(text));
        if (!id || TakeWord(text) != "STATUS")
            return;
        m_owner.QueueEvent([call = CSkypeCallDriver(m_owner, *id), status = ParseCallStatus(text)](
                               CSkypeEvents& events) { events.OnCallStatus(call, status); });
    }
}

// Attachment

void CSkypeLink::Attach(int protocol, int timeoutMs, Done done)
{
    m_iProtocol = protocol;
    m_iTimeoutMs = timeoutMs;
    // The callback must be in the list before the event is raised, since `Raise` may answer the
    // waiting requests at once.
    m_attachWaits.push_back(std::move(done));
    if (!m_state)
        m_state = m_strClient.isEmpty() ? LinkState::NoClient : LinkState::Resting;
    Raise(LinkEvent::Asked);
}

void CSkypeLink::OnClientChanged(const QString& client)
{
    if (client == m_strClient)
        return;
    const bool hadClient = !m_strClient.isEmpty();
    // The new name is stored before the events, because a handshake started by `Raise` sends to
    // it. When one client directly replaces another, `ClientLeft` comes first and then
    // `ClientCame`.
    m_strClient = client;
    m_owner.m_bClientOnBus = !client.isEmpty();
    if (hadClient)
        Raise(LinkEvent::ClientLeft);
    if (!client.isEmpty())
        Raise(LinkEvent::ClientCame);
}

void CSkypeLink::Raise(LinkEvent event)
{
    if (!m_state)
        return;
    const std::optional<LinkStep> step = NextLinkStep(*m_state, event);
    if (!step)
        return;
    const LinkState left = std::exchange(*m_state, step->next);
    // A new count makes answers to an earlier handshake void.
    ++m_nHandshake;
    m_probeTimer.stop();

    const AttachStatus status = AttachStatusOf(step->next);
    m_owner.m_attachState = status; // before anyone hears of it
    const LinkNews news = NewsOf(*step, m_toldFailure);
    if (news == LinkNews::SignOff)
        m_owner.QueueEvent([](CSkypeEvents& events) { events.OnConnectionStatus(ConnectionStatus::LoggedOut); });
    if (news != LinkNews::Quiet)
        m_owner.QueueEvent([=](CSkypeEvents& events) { events.OnAttachmentStatus(status); });
    if (left == LinkState::Attached && step->next != LinkState::Attached) {
        // Each pass starts again at the front, since `Finish` removes the entry and its callback
        // may change the map.
        while (!m_pending.empty())
            Finish(m_pending.begin()->first, "");
    }

    switch (step->next) {
    case LinkState::Resting:
        m_probeTimer.start();
        break;
    case LinkState::Probing:
    case LinkState::Attaching:
        Handshake();
        break;
    default:
        break;
    }
    if (step->next != LinkState::Attaching) {
        // The list is emptied before the callbacks run, so a new request made by one of them joins
        // a fresh list.
        for (const Done& done : std::exchange(m_attachWaits, {}))
            done("");
    }
}

/// A client tells nothing to those who are not attached, so the probe asks until someone signs in.
void CSkypeLink::Handshake()
{
    const unsigned handshake = m_nHandshake;
    const auto conclude = [this, handshake](LinkEvent outcome) {
        if (handshake == m_nHandshake)
            Raise(outcome);
    };
    // The client may be asking its user.
    const int nameTimeoutMs = *m_state == LinkState::Probing ? kProbeTimeoutMs : m_iTimeoutMs;
    Invoke(kIntroduction, nameTimeoutMs, [=, this](const std::string& answer) {
        if (handshake != m_nHandshake)
            return;
        // A refusal has to be tested first, as it would also fail the test for "OK" and count as a
        // mere failure.
        if (ValueAfter(answer, kRefused))
            return conclude(LinkEvent::Rejected);
        if (answer != kAccepted)
            return conclude(LinkEvent::Failed);
        // Only the word "PROTOCOL" is required in the reply; its number is not compared with the
        // one asked for.
        Invoke("PROTOCOL " + std::to_string(m_iProtocol), m_iTimeoutMs, [conclude](const std::string& reply) {
            conclude(ValueAfter(reply, "PROTOCOL") ? LinkEvent::Accepted : LinkEvent::Failed);
        });
    });
}
