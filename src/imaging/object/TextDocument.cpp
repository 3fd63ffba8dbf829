/*
 * Collects lines in memory and writes them depth first: a document's own lines, then those of each
 * child in order.
 */
#include "imaging/object/TextDocument.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool TextDocument::AddLine(std::string line)
{
    m_lines.push_back(std::move(line));
    return true;
}

bool TextDocument::AddText(const char* text)
{
    return text && AddLine(text);
}

bool TextDocument::AddLineF(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    char* line = nullptr;
    const bool formatted = vasprintf(&line, format, arguments) >= 0;
    va_end(arguments);
    // After a failed vasprintf the pointer is not to be relied on, so null is owned instead and
    // AddText returns false.
    const std::unique_ptr<char, decltype(&std::free)> owner(formatted ? line : nullptr, std::free);
    return AddText(owner.get());
}

bool TextDocument::SaveToFile(const std::string& path) const
{
    std::string file;
    Write(file);
    return ReplaceFile(path, file);
}

void TextDocument::Write(std::string& file) const
{
    // Breaks inside a line are converted too, so one entry may become several lines.
    for (const std::string& line : m_lines)
        file += ReplaceAll(line + "\n", "\n", "\r\n");
    for (const auto& child : m_children)
        child->Write(file);
}
