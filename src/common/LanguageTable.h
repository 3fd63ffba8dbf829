// The texts of the user interface, in the chosen language. Main thread only.
#pragma once

#include "platform/ui/MessageBox.h"

#include <vector>

class CWnd;

struct CLanguage {
    int code;           ///< what the settings and the registry hold
    const char* key;    ///< of its name
    const char* locale; ///< of the toolkit's own texts
};

/// In the order of the columns of "language.txt".
constexpr CLanguage kLanguages[] = {
    {2, "ID_LANGUAGE_CHINESE_TRADITIONAL", "zh_TW"},
    {3, "ID_LANGUAGE_CHINESE_SIMPLIFIED", "zh_CN"},
    {1, "ID_LANGUAGE_ENGLISH", "en"},
    {6, "ID_LANGUAGE_FRENCH", "fr"},
    {8, "ID_LANGUAGE_GERMAN", "de"},
    {9, "ID_LANGUAGE_ITALIAN", "it"},
    {4, "ID_LANGUAGE_JAPANESE", "ja"},
    {16, "ID_LANGUAGE_POLISH", "pl"},
    {10, "ID_LANGUAGE_PORTUGUESE", "pt_BR"},
    {7, "ID_LANGUAGE_SPANISH", "es"},
    {11, "ID_LANGUAGE_DUTCH", "nl"},
};

/// English for an unknown code.
int LanguageColumnFor(int code);

struct CLanguageEntry {
    std::string key;
    std::string value;
};

/// Both the table and the base of the windows that listen to it. A listener that is destroyed removes itself.
class CLanguageTable {
public:
    CLanguageTable() = default;
    CLanguageTable(const CLanguageTable&) = delete;
    CLanguageTable& operator=(const CLanguageTable&) = delete;
    virtual ~CLanguageTable();

    /// A listener takes its texts anew.
    virtual void UpdateLanguage() {}

    void AddLanguageListener(CLanguageTable* listener);
    void RemoveLanguageListener(CLanguageTable* listener);
    /// The newest first.
    void NotifyListeners();

    /// Loads the current column of that file, and tells nobody.
    bool SetLanguageFile(const std::string& path);
    /// Loads that column of the current file, and tells the toolkit and the listeners.
    void SetLanguageColumn(int column);
    int GetLanguageColumn() const { return m_iColumn; }
    /// A failure keeps the rows that were there.
    bool LoadLanguageFile(const std::string& path, int column);
    void ClearEntries() { m_entries.clear(); }

    /// Empty for an unknown key.
    std::string GetLanguageText(std::string_view key) const;

private:
    std::vector<CLanguageTable*> m_listeners; ///< the newest first
    std::vector<CLanguageTable*> m_heardTables;
    int m_iColumn = 0;
    std::string m_strFileName;
    std::vector<CLanguageEntry> m_entries;
};

/// -1 without a table.
int MessageBoxById(const CLanguageTable* table, HWND owner, std::string_view key, const std::string& caption,
                   UINT flags = MB_OK);
/// A key without a text leaves the control as it is.
void SetDlgItemTextById(const CLanguageTable* table, CWnd* dialog, int id, std::string_view key);

/// Puts the value in the place of the text's first "%d", or first "%s". Nothing else in the text has a meaning.
void FormatInPlace(std::string& text, int value);
void FormatInPlace(std::string& text, const std::string& value);
