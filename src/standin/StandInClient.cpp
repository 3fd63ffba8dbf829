/*
 * Answers the text commands of the desktop API from a small model of calls. Answer takes off the
 * command number, Execute chooses a handler by the first word, and the handlers read or change
 * m_calls and m_strVideoDevice. Placing a call only makes its entry; timers then move it on
 * through SetCallStatus, which also sends the notification. ReportState sums up all calls in one
 * State and passes it on only when it differs from the last.
 */
#include "standin/StandInClient.h"

#include "components/skype/SkypeProtocol.h"
#include "platform/base/Text.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr int kRingMs = 300;

constexpr const char* kUnknownCommand = "ERROR 2 Unknown command";
constexpr const char* kUnknownProperty = "ERROR 7 Invalid property";
constexpr const char* kInvalidHandle = "ERROR 8 Invalid user handle";
constexpr const char* kUnknownCall = "ERROR 11 Invalid call id";

/// PORT="30000" gives the port and SOUNDCARD="default" gives 0.
std::optional<int> ParseSoundDevice(std::string_view text)
{
    static const QRegularExpression pattern(R"re(^(?:PORT="(\d{1,5})"|SOUNDCARD=".*")$)re");
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(text));
    // Five digits can still be too large: PORT="70000" matches the pattern and is refused here.
    if (!match.hasMatch() || match.captured(1).toInt() > 65535)
        return std::nullopt;
    // For SOUNDCARD the group took no part in the match, so its text is empty and toInt gives 0.
    return match.captured(1).toInt();
}

std::string WithValue(std::string_view key, const std::string& value)
{
    // An empty value leaves no trailing blank: without active calls the list is just "CALLS".
    return std::string(key) + (value.empty() ? "" : " ") + value;
}

} // namespace

CStandInClient::CStandInClient(std::string userHandle) : m_strUserHandle(std::move(userHandle)) {}

std::string CStandInClient::Answer(std::string_view command)
{
    // The number comes back in front of the reply: "#3 PING" is answered with "#3 PONG".
    const std::optional<int> id = TakeCommandId(command);
    const std::string reply = Execute(command);
    // Set and Alter can change the video device, the port or the sending without reporting it, so
    // the check is made here after every command.
    ReportState();
    return id ? "#" + std::to_string(*id) + " " + reply : reply;
}

std::string CStandInClient::Execute(std::string_view command)
{
    std::string_view rest = command;
    const std::string_view verb = TakeWord(rest);
    if (verb == "NAME")
        return "OK";
    if (verb == "PROTOCOL")
        return "PROTOCOL 5";
    if (verb == "PING")
        return "PONG";
    if (verb == "GET")
        return Get(rest);
    if (verb == "SET")
        return Set(rest);
    if (EqualsNoCase(verb, "ALTER")) {
        const std::string error = Alter(rest);
        // Success echoes the command as it was written; the upper-case form stays inside Alter.
        return error.empty() ? std::string(command) : error;
    }
    // The handle is checked before a call is made. The reply gives the status of the new entry, as
    // the timers have not run yet.
    if (verb == "CALL")
        return IsValidHandle(rest) ? GetCallProperty(PlaceCall(), "STATUS") : kInvalidHandle;
    if (command == "SEARCH ACTIVECALLS")
        return ListActiveCalls();
    if (command == "FOCUS") {
        m_onFocus();
        return "OK";
    }
    return kUnknownCommand;
}

std::string CStandInClient::Get(std::string_view property)
{
    const std::map<std::string_view, std::string> values = {
        {"SKYPEVERSION", "3.2.0.152"}, {"CURRENTUSERHANDLE", m_strUserHandle}, {"CONNSTATUS", "ONLINE"},
        {"USERSTATUS", "ONLINE"},      {"VIDEO_IN", m_strVideoDevice},
    };
    if (const auto value = values.find(property); value != values.end())
        return WithValue(property, value->second);

    if (property.starts_with("CALL ")) {
        // TakeCall also shortens the text: "CALL 1 STATUS" gives 1 and leaves "STATUS" as the
        // property.
        const std::optional<int> id = TakeCall(property);
        return id ? GetCallProperty(*id, property) : kUnknownCall;
    }
    // It has no contacts, so nobody has a name.
    if (property.starts_with("USER ") && (property.ends_with(" DISPLAYNAME") || property.ends_with(" FULLNAME")))
        return std::string(property);
    return kUnknownProperty;
}

std::string CStandInClient::Set(std::string_view assignment)
{
    if (const auto device = ValueAfter(assignment, "VIDEO_IN")) {
        m_strVideoDevice = *device;
        return Get("VIDEO_IN");
    }
    const std::optional<int> id = TakeCall(assignment);
    if (!id)
        return kUnknownCall;
    // Ending a call is the one change accepted here. For a call that has ended already,
    // SetCallStatus does nothing and the reply repeats its status.
    if (assignment != "STATUS FINISHED")
        return kUnknownProperty;
    SetCallStatus(*id, "FINISHED");
    return GetCallProperty(*id, "STATUS");
}

/// Returns the error, if any.
std::string CStandInClient::Alter(std::string_view change)
{
    // The parameter becomes a view into this string, which therefore has to live until the end of
    // the method.
    const std::string upperCase = QString::fromUtf8(change).toUpper().toStdString();
    change = upperCase;
    const std::optional<int> id = TakeCall(change);
    if (!id)
        return kUnknownCall;

    Call& call = m_calls[*id];
    const std::string_view action = TakeWord(change);
    // The video actions ignore this value. SET_INPUT or SET_OUTPUT without a readable device falls
    // through to the error, and a good SET_OUTPUT is accepted without being stored.
    const std::optional<int> port = ParseSoundDevice(change);
    if (action == "START_VIDEO_SEND" || action == "STOP_VIDEO_SEND")
        call.sendsVideo = action == "START_VIDEO_SEND";
    else if (action == "SET_INPUT" && port)
        call.inputPort = *port;
    else if (action != "SET_OUTPUT" || !port) // nobody speaks at the far end
        return kUnknownProperty;
    return {};
}

std::string CStandInClient::ListActiveCalls() const
{
    std::string list;
    for (const auto& [id, call] : m_calls) {
        if (call.IsActive())
            list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    return WithValue("CALLS", list);
}

std::string CStandInClient::GetCallProperty(int id, std::string_view name) const
{
    // An unknown id throws here, so callers pass one from TakeCall or PlaceCall, or one whose
    // entry exists.
    const Call& call = m_calls.at(id);
    // A call that ended while sending keeps its flag, so the flag alone is not enough.
    const bool sending = call.IsActive() && call.sendsVideo;
    const std::string key = "CALL " + std::to_string(id) + " " + std::string(name);
    if (name == "STATUS")
        return WithValue(key, call.status);
    if (name == "VIDEO_STATUS")
        return WithValue(key, sending ? "VIDEO_SEND_ENABLED" : "VIDEO_NONE");
    if (name == "VIDEO_SEND_STATUS")
        return WithValue(key, sending ? "RUNNING" : "AVAILABLE");
    return kUnknownProperty;
}

std::optional<int> CStandInClient::TakeCall(std::string_view& text) const
{
    if (TakeWord(text) != "CALL")
        return std::nullopt;
    const std::optional<int> id = ParseNumber(TakeWord(text));
    return id && m_calls.contains(*id) ? id : std::nullopt;
}

int CStandInClient::PlaceCall()
{
    // The numbering relies on ended calls staying in the map: with two entries the next id is 3.
    const int id = static_cast<int>(m_calls.size()) + 1;
    m_calls[id] = {};
    // Even a delay of 0 waits for the event loop, so RINGING is not notified before PlaceCall has
    // returned.
    QTimer::singleShot(0, this, [this, id] { SetCallStatus(id, "RINGING"); });
    QTimer::singleShot(kRingMs, this, [this, id] { SetCallStatus(id, "INPROGRESS"); });
    return id;
}

void CStandInClient::HangUp()
{
    for (const auto& [id, call] : m_calls)
        SetCallStatus(id, "FINISHED");
}

void CStandInClient::SetCallStatus(int id, const std::string& status)
{
    Call& call = m_calls[id];
    // An inactive call keeps its status, so the INPROGRESS timer cannot revive one that was hung
    // up while ringing.
    if (!call.IsActive())
        return;
    call.status = status;
    m_onNotification(GetCallProperty(id, "STATUS"));
    ReportState();
}

CStandInClient::State CStandInClient::GetState() const
{
    State state;
    state.videoDevice = m_strVideoDevice;
    for (const auto& [id, call] : m_calls) {
        // A ringing call counts as being in a call, but video and port are taken only from calls
        // in progress. If several have a port, the last one visited wins.
        state.inCall |= call.IsActive();
        if (call.status != "INPROGRESS")
            continue;
        state.sendsVideo |= call.sendsVideo;
        if (call.inputPort != 0)
            state.inputPort = call.inputPort;
    }
    return state;
}

void CStandInClient::ReportState()
{
    const State state = GetState();
    // The new state is stored before the callback runs, so a callback that leads back here with
    // nothing changed is not called again.
    if (std::exchange(m_reported, state) != state)
        m_onStateChanged(state);
}
