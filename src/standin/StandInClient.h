// The client's side of the desktop API, without a bus or a window: one signed-in user whose calls
// go to nobody, are answered at once and send video.
#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class CStandInClient : public QObject {
public:
    /// What the calls in progress are doing, taken together.
    struct State {
        bool inCall = false;
        int inputPort = 0; ///< Where the sound comes from; 0 is the sound card.
        bool sendsVideo = false;
        std::string videoDevice; ///< Where the picture comes from; empty is the default camera.

        bool operator==(const State&) const = default;
    };

    explicit CStandInClient(std::string userHandle);

    /// The reply to one command, with the command's id if it had one.
    std::string Answer(std::string_view command);

    int PlaceCall();
    void HangUp();
    State GetState() const;

    // Who is told what.
    std::function<void(const std::string& text)> m_onNotification = [](const std::string&) {};
    std::function<void(const State& state)> m_onStateChanged = [](const State&) {};
    std::function<void()> m_onFocus = [] {};

private:
    struct Call {
        std::string status = "UNPLACED";
        bool sendsVideo = true;
        int inputPort = 0;

        bool IsActive() const { return status != "FINISHED"; }
    };

    std::string Execute(std::string_view command);
    std::string Get(std::string_view property);
    std::string Set(std::string_view assignment);
    std::string Alter(std::string_view change);
    std::string ListActiveCalls() const;
    std::string GetCallProperty(int id, std::string_view name) const;

    /// Removes "CALL 12" from `text` and returns the number, when there is such a call.
    std::optional<int> TakeCall(std::string_view& text) const;
    void SetCallStatus(int id, const std::string& status);
    void ReportState();

    std::string m_strUserHandle;
    std::string m_strVideoDevice;
    std::map<int, Call> m_calls;
    State m_reported;
};
