#include "platform/base/Log.h"

#include <cstdio>

void Warn(std::string_view text)
{
    std::fprintf(stderr, "VV4Skype: %.*s\n", static_cast<int>(text.size()), text.data());
}
