#include "platform/base/Text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

unsigned char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

bool IsContinuation(char c)
{
    return (c & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

/// Takes one character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text)
{
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead > 0xF4)
        return kReplacement;

    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (text.empty() || !IsContinuation(text.front()))
            return kReplacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    return code < kSmallest[following] || code > 0x10FFFF || IsSurrogate(code) ? kReplacement : code;
}

void AppendCharacter(std::string& text, char32_t code)
{
    constexpr int kLead[] = {0, 0xC0, 0xE0, 0xF0};
    int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    text += static_cast<char>(kLead[following] | code >> 6 * following);
    while (following-- > 0)
        text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
}

} // namespace

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    char* buffer = nullptr;
    const int length = vasprintf(&buffer, format, arguments);
    va_end(arguments);
    if (length < 0)
        return {};
    std::string text(buffer, length);
    std::free(buffer);
    return text;
}

int ParseInt(std::string_view text)
{
    return std::clamp<long long>(std::strtoll(std::string(text).c_str(), nullptr, 10), INT_MIN, INT_MAX);
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), Lower);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool EndsWithNoCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && EqualsNoCase(text.substr(text.size() - ending.size()), ending);
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::lexicographical_compare(a, b, {}, Lower, Lower);
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Where to go on after a mismatch: behind the last star, which then takes one more character.
    std::string_view retryName, retryPattern;
    bool starSeen = false;
    while (!name.empty()) {
        if (pattern.starts_with('*')) {
            pattern.remove_prefix(1);
            retryName = name;
            retryPattern = pattern;
            starSeen = true;
        } else if (pattern.starts_with('?')) {
            pattern.remove_prefix(1);
            TakeCharacter(name);
        } else if (!pattern.empty() && Lower(pattern.front()) == Lower(name.front())) {
            pattern.remove_prefix(1);
            name.remove_prefix(1);
        } else if (starSeen) {
            TakeCharacter(retryName);
            name = retryName;
            pattern = retryPattern;
        } else {
            return false;
        }
    }
    return Trim(pattern, "*").empty();
}

std::string_view Trim(std::string_view text, std::string_view blanks)
{
    const size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    pieces.emplace_back(text);
    return pieces;
}

std::string LimitCharacters(std::string_view text, size_t count)
{
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        TakeCharacter(rest);
    return std::string(text.substr(0, text.size() - rest.size()));
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if ((code & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00)
            code = 0x10000 + ((code & 0x3FF) << 10 | (text[++i] & 0x3FF));
        AppendCharacter(result, IsSurrogate(code) ? kReplacement : code);
    }
    return result;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string result;
    while (!text.empty()) {
        const char32_t code = TakeCharacter(text);
        if (code < 0x10000) {
            result += static_cast<char16_t>(code);
        } else {
            result += static_cast<char16_t>(0xD800 | (code - 0x10000) >> 10);
            result += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        }
    }
    return result;
}
