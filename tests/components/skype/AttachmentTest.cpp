#include "components/skype/Attachment.h"

#include "platform/base/Text.h"

#include <gmock/gmock.h>

namespace {

using enum LinkState;
using enum LinkEvent;

constexpr LinkState kStates[] = {NoClient, Resting, Probing, Available, Attaching, Attached, Refused};
constexpr LinkEvent kEvents[] = {Asked, ClientCame, ClientLeft, SignedOut, ProbeDue, Accepted, Rejected, Failed};

/// What the owner hears on the way, as "1 3" and "connection lost" for a sign-off, then the state that is reached.
std::string Walk(LinkState state, const std::vector<LinkEvent>& events)
{
    std::string heard;
    std::optional<LinkState> told;
    for (const LinkEvent event : events) {
        const std::optional<LinkStep> step = NextLinkStep(state, event);
        if (!step)
            continue;
        state = step->next;
        const LinkNews news = NewsOf(*step, told);
        if (news == LinkNews::SignOff)
            heard += "connection lost, ";
        if (news != LinkNews::Quiet)
            heard += Format("%d, ", int(AttachStatusOf(state)));
    }
    return heard + Format("state %d", int(state));
}

TEST(Attachment, AClientThatKeepsFailingIsToldOfOnceAndTriedAtTheProbesPace)
{
    struct Case {
        LinkState start;
        std::vector<LinkEvent> events;
        std::string heard;
    } cases[] = {
        // A PROTOCOL refused, or never answered, at the owner's handshake and then at each probe.
        {Resting, {Asked, Failed, ProbeDue, Failed, ProbeDue, Failed}, "1, 3, state 1"},
        // It comes good: the probe says so, and the owner attaches.
        {Resting, {Asked, Failed, ProbeDue, Failed, ProbeDue, Accepted, Asked, Accepted}, "1, 3, 4, 1, 0, state 5"},
        // Nobody there; a client comes, whose user signs in later.
        {NoClient, {Asked, ClientCame, Failed, ProbeDue, Accepted, Asked, Accepted}, "3, 4, 1, 0, state 5"},
        // The attached client is replaced: signed off, then the newcomer is probed.
        {Attached, {ClientLeft, ClientCame, Failed, ProbeDue, Accepted}, "connection lost, 3, 4, state 3"},
        {Attached, {SignedOut, ProbeDue, Failed, ProbeDue, Accepted}, "connection lost, 3, 4, state 3"},
        // A client that goes while the probe waits is not told of again.
        {Resting, {ProbeDue, ClientLeft, ClientCame, Failed, ProbeDue}, "state 2"},
        {Available, {ClientLeft, Asked}, "3, state 0"},
        // A refusal waits for the owner or another client, and the probe does not ask again.
        {Attaching, {Rejected, ProbeDue, Failed, Accepted, ClientLeft}, "2, 3, state 0"},
        {Probing, {Rejected, Asked, Accepted}, "2, 1, 0, state 5"},
        // A late outcome is no news.
        {Attached, {Failed, Rejected, Accepted, ProbeDue, ClientCame}, "state 5"},
        // It gets through the probe and fails the owner's handshake, again and again.
        {Resting,
         {Asked, Failed, ProbeDue, Accepted, Asked, Failed, ProbeDue, Accepted, Asked, Failed},
         "1, 3, 4, 1, 4, 1, state 1"},
        {Probing, {Rejected, Asked, Rejected, Asked, Failed, ProbeDue, Rejected}, "2, 1, 1, 3, 2, state 6"},
        // Until it attaches once, or another client comes.
        {Resting,
         {Asked, Failed, ProbeDue, Accepted, Asked, Accepted, SignedOut, ProbeDue, Accepted, Asked, Failed},
         "1, 3, 4, 1, 0, connection lost, 3, 4, 1, 3, state 1"},
        {Resting, {Asked, Failed, ClientLeft, ClientCame, Accepted, Asked, Failed}, "1, 3, 4, 1, 3, state 1"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Walk(test.start, test.events), test.heard) << int(test.start);
}

TEST(Attachment, EveryRequestIsAnsweredAndOnlyNewsChangesWhatTheOwnerKnows)
{
    for (const LinkState state : kStates) {
        const std::optional<LinkStep> answer = NextLinkStep(state, Asked);
        if (state == Attaching)
            EXPECT_FALSE(answer) << "the handshake under way answers";
        else
            EXPECT_TRUE(answer && answer->news != LinkNews::Quiet) << int(state);

        // Leaving "available" quietly is the exception: the owner is about to ask, and hears of it then.
        for (const LinkEvent event : kEvents) {
            const std::optional<LinkStep> step = NextLinkStep(state, event);
            if (step && step->news == LinkNews::Quiet && state != Available) {
                EXPECT_EQ(AttachStatusOf(step->next), AttachStatusOf(state)) << int(state) << " " << int(event);
            }
        }
    }
}

} // namespace
