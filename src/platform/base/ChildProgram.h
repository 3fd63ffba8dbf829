#pragma once

#include <string>
#include <vector>

/// Starts a program as a child of this one, out of reach of the terminal's signals, and does not wait for it.
bool StartChildProgram(const std::string& path, const std::vector<std::string>& arguments);
