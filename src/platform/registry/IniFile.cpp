#include "platform/registry/IniFile.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Lines = std::vector<std::string>;

Lines LinesOf(std::string_view content)
{
    if (content.starts_with(kByteOrderMark))
        content.remove_prefix(kByteOrderMark.size());
    Lines lines = Split(content, '\n');
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

struct Place {
    std::optional<size_t> key;        ///< the key's line
    std::optional<size_t> sectionEnd; ///< behind the last line of the section that is not blank
};

Place Find(const Lines& lines, std::string_view section, std::string_view key)
{
    Place place;
    for (size_t i = 0; i < lines.size() && !place.key; ++i) {
        const std::string_view line = Trim(lines[i]);
        if (line.starts_with('[')) {
            if (place.sectionEnd)
                break;
            if (EqualsNoCase(Trim(line.substr(1, line.rfind(']') - 1)), section))
                place.sectionEnd = i + 1;
        } else if (place.sectionEnd && !line.empty()) {
            place.sectionEnd = i + 1;
            if (const size_t equals = line.find('=');
                equals != line.npos && EqualsNoCase(Trim(line.substr(0, equals)), key))
                place.key = i;
        }
    }
    return place;
}

std::string_view Unquoted(std::string_view text)
{
    text = Trim(text);
    const bool quoted = text.size() >= 2 && text.front() == text.back() && (text.back() == '"' || text.back() == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

std::string OneLine(std::string text)
{
    std::ranges::replace_if(
        text, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

std::optional<std::string> ReadIniValue(const std::string& path, const std::string& section, const std::string& key)
{
    const Lines lines = LinesOf(ReadFileText(path).value_or(""));
    const Place place = Find(lines, section, key);
    if (!place.key)
        return std::nullopt;
    const std::string_view line = lines[*place.key];
    return std::string(Unquoted(line.substr(line.find('=') + 1)));
}

bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::optional<std::string>& value)
{
    const std::optional<std::string> content = ReadFileText(path);
    if (path.empty() || (!content && FileExists(path)))
        return false;
    Lines lines = LinesOf(content.value_or(""));
    const Place place = Find(lines, section, key);

    if (value) {
        const std::string text = OneLine(*value);
        const std::string line = OneLine(key) + "=" + (Unquoted(text) == text ? text : '"' + text + '"');
        if (place.key)
            lines[*place.key] = line;
        else if (place.sectionEnd)
            lines.insert(lines.begin() + *place.sectionEnd, line);
        else
            lines.insert(lines.end(), {"[" + OneLine(section) + "]", line});
    } else if (place.key) {
        lines.erase(lines.begin() + *place.key);
    } else {
        return false;
    }

    std::string updated;
    for (const std::string& line : lines)
        updated += line + "\n";
    return updated == content || ReplaceFile(path, updated);
}
