#include "common/IniProfile.h"

#include "platform/base/Text.h"
#include "platform/registry/IniFile.h"

namespace {

constexpr size_t kLongestValue = 1023;

} // namespace

void CIniProfile::Open(const std::string& path)
{
    m_strPath = path;
    m_strSection = "Preference";
}

int CIniProfile::GetProfileInt(const std::string& key, int fallback) const
{
    const std::string text = GetProfileString(key);
    return text.empty() ? fallback : ParseInt(text);
}

std::string CIniProfile::GetProfileString(const std::string& key, const std::string& fallback) const
{
    return LimitCharacters(ReadIniValue(m_strPath, m_strSection, key).value_or(fallback), kLongestValue);
}

bool CIniProfile::WriteProfileInt(const std::string& key, int value)
{
    return WriteProfileString(key, std::to_string(value));
}

bool CIniProfile::WriteProfileString(const std::string& key, const std::string& value)
{
    return m_bWriteEnabled && WriteIniValue(m_strPath, m_strSection, key, value);
}
