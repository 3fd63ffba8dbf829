/*
 * Cuts a text from the front, trimming as it goes; an empty text still yields one empty part.
 */
#include "common/StringSplitter.h"

#include "platform/base/Text.h"

std::vector<std::string> CStringSplitter::SplitString(std::string_view text, std::string_view delimiter, int maximum)
{
    std::vector<std::string> parts;
    text = Trim(text);
    do {
        // An empty delimiter would match at 0 forever, so it ends the split. With maximum 1,
        // "a,b,c" gives "a" and "b,c".
        const bool isLast = delimiter.empty() || (maximum > 0 && std::ssize(parts) == maximum);
        const size_t at = isLast ? text.npos : text.find(delimiter);
        parts.emplace_back(Trim(text.substr(0, at)));
        text = at == text.npos ? "" : Trim(text.substr(at + delimiter.size()));
    } while (!text.empty());
    return parts;
}

std::string CStringSplitter::GetSuffixAfter(std::string_view path)
{
    const size_t dot = path.rfind('.');
    return dot == path.npos ? "" : std::string(path.substr(dot + 1));
}
