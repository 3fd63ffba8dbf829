#include "common/IniProfile.h"

#include "platform/base/Text.h"
#include "platform/registry/IniFile.h"

#include <algorithm>

namespace {

constexpr size_t kLongestValue = 1023;

} // namespace

void CIniProfile::Open(const std::string& path)
{
    m_strPath = path;
    m_strSection = "Preference";
}

int CIniProfile::GetProfileInt(const CIntKey& key, int fallback) const
{
    const std::string text = GetProfileString({key.name});
    return std::clamp(text.empty() ? fallback : ParseInt(text), key.least, key.most);
}

std::string CIniProfile::GetProfileString(const CTextKey& key, const std::string& fallback) const
{
    return LimitCharacters(ReadIniValue(m_strPath, m_strSection, key.name).value_or(fallback), kLongestValue);
}

bool CIniProfile::WriteProfileInt(const CIntKey& key, int value)
{
    return WriteProfileString({key.name}, std::to_string(value));
}

bool CIniProfile::WriteProfileString(const CTextKey& key, const std::string& value)
{
    return m_bWriteEnabled && WriteIniValue(m_strPath, m_strSection, key.name, value);
}
