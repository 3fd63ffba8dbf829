// Text is UTF-8 in std::string. "No case" means the ASCII letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// printf into a string. The format is always a literal, never a language text or a setting.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

/// The leading decimal number of a text, as atoi reads it, but clamped to the range of int.
int ParseInt(std::string_view text);

std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view ending);
bool LessNoCase(std::string_view a, std::string_view b);

/// Whether a name fits a pattern with "*" and "?", without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

std::string_view Trim(std::string_view text, std::string_view blanks = " \t\r\n\v\f");
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Every piece between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);

/// At most the first `count` characters; never half of one.
std::string LimitCharacters(std::string_view text, size_t count);

/// Both conversions put U+FFFD in the place of what is not valid.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
