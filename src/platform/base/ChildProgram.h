#pragma once

#include <string>
#include <vector>

/// Starts a program as a child of this one, out of reach of the terminal's signals, and does not wait for it.
/// A bare name is looked for on the PATH. `environment` holds "NAME=value" entries that it gets beside this one's.
bool StartChildProgram(const std::string& path, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {});
