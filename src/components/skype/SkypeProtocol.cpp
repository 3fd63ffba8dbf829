/*
 * Cuts protocol lines into words and turns them into numbers and statuses. `TakeWord` is the base:
 * it consumes its argument, so `TakeCommandId` and `ValueAfter` can hand back the rest of a line.
 * The returned views point into the caller's text and live no longer than it does.
 */
#include "components/skype/SkypeProtocol.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace {

/// `words` lists the protocol's words in the order of the enumeration.
template <typename Status>
Status ParseStatus(std::string_view word, std::initializer_list<std::string_view> words)
{
    // The position is the value: "AWAY" stands at index 2, which is `UserStatus::Away`. A new word
    // must take the same place in the list and the enumeration.
    const auto found = std::ranges::find(words, word);
    return found == words.end() ? Status::Unknown : static_cast<Status>(found - words.begin());
}

} // namespace

ConnectionStatus ParseConnectionStatus(std::string_view word)
{
    return ParseStatus<ConnectionStatus>(word, {"OFFLINE", "CONNECTING", "PAUSING", "ONLINE", "LOGGEDOUT"});
}

UserStatus ParseUserStatus(std::string_view word)
{
    return ParseStatus<UserStatus>(word, {"OFFLINE", "ONLINE", "AWAY", "NA", "DND", "INVISIBLE", "LOGGEDOUT"});
}

CallStatus ParseCallStatus(std::string_view word)
{
    return ParseStatus<CallStatus>(word,
                                   {"UNPLACED", "ROUTING", "EARLYMEDIA", "FAILED", "RINGING", "INPROGRESS", "ONHOLD",
                                    "FINISHED", "MISSED", "REFUSED", "BUSY", "CANCELLED", "LOCALHOLD", "REMOTEHOLD"});
}

VideoStatus ParseVideoStatus(std::string_view word)
{
    return ParseStatus<VideoStatus>(word,
                                    {"VIDEO_NONE", "VIDEO_SEND_ENABLED", "VIDEO_RECV_ENABLED", "VIDEO_BOTH_ENABLED"});
}

VideoSendStatus ParseVideoSendStatus(std::string_view word)
{
    return ParseStatus<VideoSendStatus>(
        word, {"NOT_AVAILABLE", "AVAILABLE", "STARTING", "REJECTED", "RUNNING", "STOPPING", "PAUSED"});
}

std::string_view TakeWord(std::string_view& text)
{
    const std::string_view word = text.substr(0, text.find(' '));
    // The last word has no blank behind it: for "OK" the minimum of 3 and 2 keeps the cut within
    // the text.
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

std::optional<int> TakeCommandId(std::string_view& text)
{
    if (!text.starts_with('#'))
        return std::nullopt;
    std::string_view rest = text.substr(1);
    const std::optional<int> id = ParseNumber(TakeWord(rest));
    // `text` stays whole when no valid number follows the "#".
    if (id)
        text = rest;
    return id;
}

std::optional<int> ParseNumber(std::string_view word)
{
    int number = 0;
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    // Refuses an empty word, "12a", "-1" and a number too large for `int`.
    if (error != std::errc() || stop != end || number < 0)
        return std::nullopt;
    return number;
}

std::optional<std::string_view> ValueAfter(std::string_view text, std::string_view key)
{
    if (!text.starts_with(key))
        return std::nullopt;
    text.remove_prefix(key.size());
    // The key must end at a word's end. With the key "CALL 12", "CALL 123 STATUS" leaves "3" and
    // is refused, while "CALL 12 STATUS" leaves an empty word and yields "STATUS".
    if (!TakeWord(text).empty())
        return std::nullopt;
    return text;
}

bool IsValidHandle(std::string_view handle)
{
    constexpr std::string_view kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-:+@";
    return !handle.empty() && handle.find_first_not_of(kAllowed) == std::string_view::npos;
}

bool IsSingleLine(std::string_view text)
{
    // As signed values, the bytes of UTF-8 letters would be negative and count as control
    // characters.
    return std::ranges::none_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}
