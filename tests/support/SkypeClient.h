// The Skype client on the private desktop's bus, as a test sees it.
#pragma once

#include "support/Process.h"

/// Gives a command to whichever client is on the bus. Its reply; empty when there is no client.
std::string AskClient(const std::string& command);

/// Overhears the commands that VV4Skype's link sends to the client, from its construction on.
class CCommandLog {
public:
    CCommandLog();

    /// Oldest first, without their ids.
    std::vector<std::string> Commands() const;
    int Count(const std::string& command) const;
    [[nodiscard]] bool WaitFor(const std::string& command, int count = 1) const;

private:
    CProcess m_monitor;
};

/// A client, signed in as "tester", that answers like the stand-in except where a rule says otherwise. The tests that
/// use it name `scripted-client` under NEEDS. A rule is about the commands that start with its first part:
///
///     "GET SKYPEVERSION=SKYPEVERSION 2.5"   answer with this
///     "PING=!PONG"                          answer through a notification
///     "PING=~PONG"                          the same, but only at the next `Answer`
///     "PING="                               never answer
///     "PROTOCOL=ERROR 9|PROTOCOL 5"         these answers in turn, the last one from then on
///     "PING"                                forget the rule
class CScriptedClient : public CProcess {
public:
    explicit CScriptedClient(const std::vector<std::string>& rules = {});

    void SetRule(const std::string& rule) { AskClient("RULE " + rule); }
    void Notify(const std::string& text) { AskClient("NOTIFY " + text); }
    /// Gives the answers that were held back.
    void Answer() { AskClient("ANSWER"); }
};
