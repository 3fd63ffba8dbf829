/*
 * Looks up the Skype client and the DirectX version, and compares versions and the screen's colour
 * depth with fixed minimums. GetSkypePath feeds IsSkypeInstalled, and CheckDirectXVersion compares
 * the number that ReadPackedDirectXVersion makes. No state is kept between calls.
 */
#include "app/StartupChecks.h"

#include "common/Paths.h"
#include "common/RegistryHelper.h"
#include "common/StringSplitter.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/screen/Screen.h"

#include <cctype>

std::string GetSkypePath()
{
    for (const auto root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        // The first entry found ends the search, whether or not its file exists.
        if (const auto path = QueryRegString(root, "Software\\Skype\\Phone", "SkypePath"))
            return path->starts_with('/') ? *path : GetExeFolder() + *path;
    }
    return {};
}

bool IsSkypeInstalled()
{
    return FileExists(GetSkypePath());
}

bool IsSkypeVersionSupported(const std::string& version)
{
    constexpr int kOldestVersion = 30;
    const std::vector<std::string> parts = CStringSplitter::SplitString(version, ".", 1);
    // Version 3.0 gives 3 * 10 + 0 = 30, just enough. The 64-bit product keeps a huge major number
    // from overflowing.
    return parts.size() == 2 && int64_t{ParseInt(parts[0])} * 10 + ParseInt(parts[1]) >= kOldestVersion;
}

MediaVersion GetDirectXVersion()
{
    return QueryMediaVersion().value_or(GetDirectXVersionFallback());
}

MediaVersion GetDirectXVersionFallback()
{
    return {};
}

uint32_t ReadPackedDirectXVersion(const MediaVersion& version)
{
    const int letter = std::tolower(static_cast<unsigned char>(version.letter));
    // 9.0c becomes (9 * 256 + 0) * 256 + 3 = 589827. Anything but a letter from a to z counts as
    // 0.
    return (version.major * 256 + version.minor) * 256 + (letter >= 'a' && letter <= 'z' ? letter - 'a' + 1 : 0);
}

bool CheckDirectXVersion(const MediaVersion& version)
{
    constexpr uint32_t kThreshold = 90000;
    return ReadPackedDirectXVersion(version) > kThreshold;
}

bool CheckColorDepth()
{
    constexpr int kLeastBits = 16;
    return ScreenColorDepth() >= kLeastBits;
}
