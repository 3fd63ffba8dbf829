#pragma once

#include "common/SettingKeys.h"

#include <string>

/// One section of one settings file. Main thread only.
class CIniProfile {
public:
    /// Chooses the file and its section "Preference". Whether writing is enabled stays as it is.
    void Open(const std::string& path);
    /// Empty while no file is open.
    const std::string& GetPath() const { return m_strPath; }
    void SetSection(const std::string& section) { m_strSection = section; }
    /// Until then writes do nothing and give false.
    void EnableWrite(bool enable) { m_bWriteEnabled = enable; }

    /// An empty value gives the default too; a text that is not a number gives 0. Where the key offers a list of
    /// numbers, the value or default reads as the nearest in it.
    int GetProfileInt(const CIntKey& key, int fallback) const;
    int GetProfileInt(const CIntKey& key) const { return GetProfileInt(key, key.fallback); }
    std::string GetProfileString(const CTextKey& key, const std::string& fallback = "") const;
    bool WriteProfileInt(const CIntKey& key, int value);
    bool WriteProfileString(const CTextKey& key, const std::string& value);

private:
    std::string m_strPath;
    std::string m_strSection;
    bool m_bWriteEnabled = false;
};
