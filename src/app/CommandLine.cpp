/*
 * Turns the arguments into one line and reads a package path or a call request out of it.
 */
#include "app/CommandLine.h"

#include "common/StringSplitter.h"
#include "components/skype/SkypeProtocol.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    // A path with spaces that came without quotes is whole again after this.
    for (const std::string& argument : arguments)
        line += (line.empty() ? "" : " ") + argument;
    const std::optional<std::string> package = FindPackagePath(line);
    return package ? AbsolutePath(*package) : line;
}

std::optional<std::string> FindPackagePath(const std::string& commandLine)
{
    // Spares the disk for lines that cannot name a package; the suffix must be in lower case.
    if (commandLine.find(".vv4s") == std::string::npos)
        return std::nullopt;
    for (const std::string& path : {commandLine, ReplaceAll(commandLine, "\"", "")}) {
        if (FileExists(path))
            return path;
    }
    return std::nullopt;
}

std::optional<std::string> FindCallRequest(const std::string& commandLine)
{
    const std::vector<std::string> parts = CStringSplitter::SplitString(commandLine, ",");
    // "x,echo123" gives "echo123", while "a,b,c" gives nothing.
    if (parts.size() != 2 || !IsValidHandle(parts[1]) || FindPackagePath(commandLine))
        return std::nullopt;
    return parts[1];
}
