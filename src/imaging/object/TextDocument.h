// Lines of text followed by child documents, written to a file with CR LF line ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TextDocument {
public:
    virtual ~TextDocument() = default;

    bool AddLine(std::string line);
    /// False for null.
    bool AddText(const char* text);
    [[gnu::format(printf, 2, 3)]] bool AddLineF(const char* format, ...);
    void AddChild(std::unique_ptr<TextDocument> child) { m_children.push_back(std::move(child)); }
    const std::vector<std::string>& GetLines() const { return m_lines; }

    bool SaveToFile(const std::string& path) const;
    /// Appends what SaveToFile stores.
    void Write(std::string& file) const;

private:
    std::vector<std::string> m_lines;
    std::vector<std::unique_ptr<TextDocument>> m_children;
};
