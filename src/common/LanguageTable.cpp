/*
 * Holds the texts of one language, read from a tab-separated file with a key and one column per
 * language in each row. Changing the column reloads the file and then tells the listeners, which
 * fetch their texts again by key. Tables and listeners are linked both ways, in m_listeners and
 * m_heardTables, so that either side can be destroyed first. Both lists have to change together.
 */
#include "common/LanguageTable.h"

#include "common/TextFile.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Wnd.h"

#include <algorithm>

namespace {

constexpr size_t kMostRows = 3000;
constexpr int kEnglishColumn = 2;

/// A row with too few fields starts again at its first.
CLanguageEntry ParseRow(const std::string& line, int column)
{
    // The search starts at 1, so a tab at the very beginning does not end the key.
    const size_t keyEnd = line.find('\t', 1);
    size_t start = line.npos; // one before the beginning
    size_t end = keyEnd;
    for (int field = 0; field <= column; ++field) {
        // Column 0 is the first field after the key: in a row of K, A, B and C, column 2 gives C.
        // When no tab is left, start becomes npos, and start + 1 wraps round to 0, the beginning
        // of the row.
        start = line.find('\t', end);
        end = std::min(line.find('\t', start + 1), line.size());
    }
    return {keyEnd == line.npos ? "" : line.substr(0, keyEnd), line.substr(start + 1, end - start - 1)};
}

bool RemoveFirst(std::vector<CLanguageTable*>& tables, const CLanguageTable* table)
{
    const auto found = std::ranges::find(tables, table);
    if (found == tables.end())
        return false;
    tables.erase(found);
    return true;
}

void ReplaceFirst(std::string& text, std::string_view placeholder, const std::string& value)
{
    if (const size_t at = text.find(placeholder); at != text.npos)
        text.replace(at, placeholder.size(), value);
}

} // namespace

int LanguageColumnFor(int code)
{
    const auto found = std::ranges::find(kLanguages, code, &CLanguage::code);
    // The position in kLanguages is also the column in the file, so the two have to keep the same
    // order.
    return found == std::end(kLanguages) ? kEnglishColumn : found - kLanguages;
}

CLanguageTable::~CLanguageTable()
{
    // Each call also removes an entry from this object's own list, which is what ends both loops.
    while (!m_heardTables.empty())
        m_heardTables.back()->RemoveLanguageListener(this);
    while (!m_listeners.empty())
        RemoveLanguageListener(m_listeners.back());
}

void CLanguageTable::AddLanguageListener(CLanguageTable* listener)
{
    if (!listener)
        return;
    // Inserted in front, so the listener added last is told first.
    m_listeners.insert(m_listeners.begin(), listener);
    listener->m_heardTables.push_back(this);
}

void CLanguageTable::RemoveLanguageListener(CLanguageTable* listener)
{
    if (RemoveFirst(m_listeners, listener))
        RemoveFirst(listener->m_heardTables, this);
}

// Goes through a copy, and looks each listener up in the real list before calling it, since one
// removed in the meantime may no longer exist.
void CLanguageTable::NotifyListeners()
{
    // A listener may remove itself, or another, while it is told.
    for (CLanguageTable* listener : std::vector(m_listeners))
        if (std::ranges::count(m_listeners, listener) > 0)
            listener->UpdateLanguage();
}

bool CLanguageTable::SetLanguageFile(const std::string& path)
{
    // The path is kept even if loading fails, and SetLanguageColumn tries it again. Listeners are
    // not told here.
    m_strFileName = path;
    return LoadLanguageFile(path, m_iColumn);
}

void CLanguageTable::SetLanguageColumn(int column)
{
    m_iColumn = column;
    LoadLanguageFile(m_strFileName, column);
    if (column >= 0 && column < std::ssize(kLanguages))
        SetToolkitLanguage(kLanguages[column].locale);
    NotifyListeners();
}

bool CLanguageTable::LoadLanguageFile(const std::string& path, int column)
{
    CTextFileReader reader(path);
    if (!reader.IsOpen())
        return false;

    std::string line;
    reader.ReadLine(line); // the header
    // Cleared only once the file is open, so a failed load leaves the previous texts in use.
    ClearEntries();
    while (m_entries.size() < kMostRows && reader.ReadLine(line))
        m_entries.push_back(ParseRow(line, column));
    return true;
}

std::string CLanguageTable::GetLanguageText(std::string_view key) const
{
    // Searches from the end, so the last of several rows with the same key counts. A backslash
    // followed by n in the file becomes a line break.
    const auto last = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                   [&](const CLanguageEntry& entry) { return EqualsNoCase(entry.key, key); });
    return last == m_entries.rend() ? "" : ReplaceAll(last->value, "\\n", "\n");
}

int MessageBoxById(const CLanguageTable* table, HWND owner, std::string_view key, const std::string& caption,
                   UINT flags)
{
    // Without a table no box is shown and the result is -1.
    return table ? MessageBox(owner, table->GetLanguageText(key), caption, flags) : -1;
}

void SetDlgItemTextById(const CLanguageTable* table, CWnd* dialog, int id, std::string_view key)
{
    CWnd* control = table && dialog ? dialog->GetDlgItem(id) : nullptr;
    if (const std::string text = control ? table->GetLanguageText(key) : ""; !text.empty())
        control->SetWindowText(text);
}

void FormatInPlace(std::string& text, int value)
{
    // Fills only the first placeholder, so a text with several needs one call for each, in order.
    // A text without any stays unchanged.
    ReplaceFirst(text, "%d", std::to_string(value));
}

void FormatInPlace(std::string& text, const std::string& value)
{
    ReplaceFirst(text, "%s", value);
}
