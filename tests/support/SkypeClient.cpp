/*
 * Reaches the client over the session bus by way of command-line tools. AskClient makes one call
 * and takes its reply, while a command log reads what a bus monitor has printed since it started.
 * The scripted client is a process of its own that AskClient can steer.
 */
#include "support/SkypeClient.h"

#include "platform/base/Text.h"
#include "support/Wait.h"

#include <algorithm>
#include <stdexcept>

namespace {

Command ScriptedClientCommand(Command rules)
{
    // The rules become the arguments of the script.
    rules.insert(rules.begin(), ProgramFolderPath("../tests/scripted-client"));
    return rules;
}

} // namespace

std::string AskClient(const std::string& command)
{
    const auto reply = RunCommand({"dbus-send", "--session", "--print-reply=literal", "--dest=com.Skype.API",
                                   "/com/Skype", "com.Skype.API.Invoke", "string:" + command});
    // A failed call and an empty reply look the same to the caller.
    return std::string(Trim(reply.value_or("")));
}

CCommandLog::CCommandLog() : m_monitor({"dbus-monitor", "--session", "interface=com.Skype.API"})
{
    // A connection loses its name when it becomes a monitor.
    if (!WaitUntil([&] { return m_monitor.Output().find("NameLost") != std::string::npos; }))
        throw std::runtime_error("cannot monitor the bus");
}

std::vector<std::string> CCommandLog::Commands() const
{
    constexpr std::string_view kStart = "   string \"";
    std::vector<std::string> commands;
    for (const std::string& line : Split(m_monitor.Output(), '\n')) {
        // A line such as string "#7 GET SKYPEVERSION" yields "GET SKYPEVERSION". Text that runs
        // over several lines has no closing quote on its first and is passed over.
        if (!line.starts_with(kStart) || !line.ends_with('"'))
            continue;
        // What AskClient sends has no id, nor has the link's handshake.
        const std::string text = line.substr(kStart.size(), line.size() - kStart.size() - 1);
        if (text.starts_with('#'))
            commands.push_back(text.substr(text.find(' ') + 1));
        else if (text.starts_with("NAME ") || text.starts_with("PROTOCOL "))
            commands.push_back(text);
    }
    return commands;
}

int CCommandLog::Count(const std::string& command) const
{
    return static_cast<int>(std::ranges::count(Commands(), command));
}

bool CCommandLog::WaitFor(const std::string& command, int count) const
{
    // This counts from the start of the log, not from this call, so a second occurrence needs a
    // count of 2.
    return WaitUntil([&] { return Count(command) >= count; });
}

CScriptedClient::CScriptedClient(const std::vector<std::string>& rules) : CProcess(ScriptedClientCommand(rules))
{
    // An "OK" shows that the scripted client is the one answering. The command merely forgets a
    // rule for "none", so the given rules stay.
    if (!WaitUntil([] { return AskClient("RULE none") == "OK"; }))
        throw std::runtime_error("the scripted client did not reach the bus");
}
