// The vocabulary of the desktop API's text protocol (docs/skype-link.md). Nothing here needs a bus.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class AttachStatus { Unknown = -1, Attached, Pending, Refused, NotAvailable, Available };

enum class ConnectionStatus { Unknown = -1, Offline, Connecting, Pausing, Online, LoggedOut };

enum class UserStatus {
    Unknown = -1,
    Offline,
    Online,
    Away,
    NotAvailable,
    DoNotDisturb,
    Invisible,
    LoggedOut,
};

enum class CallStatus {
    Unknown = -1,
    Unplaced,
    Routing,
    EarlyMedia,
    Failed,
    Ringing,
    InProgress,
    OnHold,
    Finished,
    Missed,
    Refused,
    Busy,
    Cancelled,
    LocalHold,
    RemoteHold,
};

enum class VideoStatus { Unknown = -1, None, SendEnabled, ReceiveEnabled, BothEnabled };

enum class VideoSendStatus {
    Unknown = -1,
    NotAvailable,
    Available,
    Starting,
    Rejected,
    Running,
    Stopping,
    Paused,
};

ConnectionStatus ParseConnectionStatus(std::string_view word);
UserStatus ParseUserStatus(std::string_view word);
CallStatus ParseCallStatus(std::string_view word);
VideoStatus ParseVideoStatus(std::string_view word);
VideoSendStatus ParseVideoSendStatus(std::string_view word);

/// Removes the first word of `text`, with the blank behind it, and returns it.
std::string_view TakeWord(std::string_view& text);

/// Removes a leading "#12 " from `text` and returns the number.
std::optional<int> TakeCommandId(std::string_view& text);

/// A word that is nothing but a decimal number from 0 up.
std::optional<int> ParseNumber(std::string_view word);

/// What follows the words `key` in `text`; nothing when `text` is about something else.
std::optional<std::string_view> ValueAfter(std::string_view text, std::string_view key);

/// Letters, digits and . _ - : + @ only, so that a handle is always one word of a command.
bool IsValidHandle(std::string_view handle);

/// No control characters, so that a text cannot start a second command.
bool IsSingleLine(std::string_view text);
