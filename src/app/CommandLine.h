// The command line is one text. It names a content package, or is a call request: "anything,handle".
#pragma once

#include <optional>
#include <string>
#include <vector>

/// A package's path comes out absolute, so that it means the same to an instance that runs in another folder.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

/// The existing ".vv4s" file that the line names, quoted or not.
std::optional<std::string> FindPackagePath(const std::string& commandLine);

/// The handle to call. A line that names a package is no call request, whatever commas its path holds.
std::optional<std::string> FindCallRequest(const std::string& commandLine);
