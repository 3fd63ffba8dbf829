// The program behind CScriptedClient: the stand-in without its window, and with rules that overrule its answers.
#include "components/skype/SkypeProtocol.h"
#include "platform/base/Text.h"
#include "standin/ApiService.h"
#include "standin/StandInClient.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    // The answers of each rule, of which the first is given next; the last one stays.
    std::map<std::string, std::vector<std::string>> rules;
    // "A=x|y" answers commands that start with A with x once and then with y for good; "A" without
    // an equals sign removes that rule.
    const auto setRule = [&](std::string_view rule) {
        const size_t equals = rule.find('=');
        if (equals == rule.npos)
            rules.erase(std::string(rule));
        else
            rules[std::string(rule.substr(0, equals))] = Split(rule.substr(equals + 1), '|');
    };
    for (int i = 1; i < argc; ++i)
        setRule(argv[i]);

    std::vector<std::string> held; // answers that wait for the test's word, with their ids
    CStandInClient client("tester");
    CApiService service([&](const std::string& command) -> std::optional<std::string> {
        // Whatever TakeCommandId cuts off the front of the view is kept as it was written, to be
        // put before a scripted reply.
        std::string_view text = command;
        TakeCommandId(text);
        const std::string id = command.substr(0, command.size() - text.size());

        if (const auto rule = ValueAfter(text, "RULE")) {
            setRule(*rule);
            return "OK";
        }
        if (const auto news = ValueAfter(text, "NOTIFY")) {
            service.Notify(std::string(*news));
            return "OK";
        }
        if (text == "ANSWER") {
            // The exchange empties the list before anything is sent, so a second ANSWER does not
            // repeat these.
            for (const std::string& answer : std::exchange(held, {}))
                service.Notify(answer);
            return "OK";
        }
        // The map is sorted, so where two rules fit, the shorter start wins: "GET" hides "GET
        // USER".
        for (auto& [start, replies] : rules) {
            if (!text.starts_with(start))
                continue;
            // A copy, because the erase below destroys the front element. The last reply is never
            // erased, which keeps front() valid for the next command.
            const std::string reply = replies.front();
            if (replies.size() > 1)
                replies.erase(replies.begin());
            if (reply.empty())
                return std::nullopt;
            // A reply with "~" waits for ANSWER, one with "!" goes out at once as a notification,
            // and one without a mark is returned directly.
            if (reply.starts_with('~')) {
                held.push_back(id + reply.substr(1));
                return "";
            }
            if (!reply.starts_with('!'))
                return id + reply;
            service.Notify(id + reply.substr(1));
            return "";
        }
        return client.Answer(command);
    });
    client.m_onNotification = [&](const std::string& text) { service.Notify(text); };
    return service.ClaimName() ? QCoreApplication::exec() : 1;
}
