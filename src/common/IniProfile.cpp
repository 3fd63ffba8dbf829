/*
 * Reads and writes the settings in one section of an INI file. Numbers are stored as text, so the
 * integer methods go through the string methods, which alone access the file. Open has to come
 * first, and writing also needs EnableWrite.
 */
#include "common/IniProfile.h"

#include "platform/base/Text.h"
#include "platform/registry/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr size_t kLongestValue = 1023;

int NearestOffered(const CIntKey& key, int value)
{
    if (key.offered.empty())
        return value;
    // Of two that are equally near, the greater: for the least time between two frames it keeps at least what was
    // asked.
    return std::ranges::min(key.offered, {}, [value](int offered) {
        // With 10 and 20 offered, 15 gives the pairs (5, -10) and (5, -20); the second is smaller,
        // so 20 wins. The wider type keeps the difference from overflowing.
        return std::pair(std::llabs(static_cast<long long>(offered) - value), -offered);
    });
}

} // namespace

void CIniProfile::Open(const std::string& path)
{
    m_strPath = path;
    m_strSection = "Preference";
}

int CIniProfile::GetProfileInt(const CIntKey& key, int fallback) const
{
    const std::string text = GetProfileString({key.name});
    return NearestOffered(key, text.empty() ? fallback : ParseInt(text));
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
