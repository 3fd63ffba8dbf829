#pragma once

#include <string_view>

/// Tells the user, in one line on standard error, about something that the program goes on without.
void Warn(std::string_view text);

/// A line for developers. It goes to standard error when VV4SKYPE_DEBUG is set, and nowhere otherwise.
void DebugOutput(std::string_view line);
