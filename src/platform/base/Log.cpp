#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>

void Warn(std::string_view text)
{
    std::fprintf(stderr, "VV4Skype: %.*s\n", static_cast<int>(text.size()), text.data());
}

void DebugOutput(std::string_view line)
{
    static const bool s_bWanted = std::getenv("VV4SKYPE_DEBUG");
    if (s_bWanted)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
