#pragma once

#include <string_view>

/// Tells the user, in one line on standard error, about something that the program goes on without.
void Warn(std::string_view text);
