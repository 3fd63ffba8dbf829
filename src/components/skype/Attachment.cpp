#include "components/skype/Attachment.h"

#include <algorithm>
#include <utility>

namespace {

using enum LinkState;
using enum LinkEvent;
using enum LinkNews;

struct Transition {
    LinkState state;
    LinkEvent event;
    LinkState next;
    LinkNews news;
};

constexpr Transition kTransitions[] = {
    // The owner hears an outcome of every request.
    {NoClient, Asked, NoClient, Tell},
    {Resting, Asked, Attaching, Tell},
    {Probing, Asked, Attaching, Tell},
    {Available, Asked, Attaching, Tell},
    {Refused, Asked, Attaching, Tell},
    {Attached, Asked, Attached, Tell},

    // The owner's handshake. A failure is told once; from then on the probe tries again.
    {Attaching, Accepted, Attached, Tell},
    {Attaching, Rejected, Refused, TellOnce},
    {Attaching, Failed, Resting, TellOnce},

    // The probe says nothing until a handshake would succeed, or the user says no.
    {Resting, ProbeDue, Probing, Quiet},
    {Probing, Accepted, Available, Tell},
    {Probing, Rejected, Refused, TellOnce},
    {Probing, Failed, Resting, Quiet},

    // Clients that come and go. A client that was not attached has nothing to sign off.
    {NoClient, ClientCame, Probing, Quiet},
    {Resting, ClientLeft, NoClient, Quiet},
    {Probing, ClientLeft, NoClient, Quiet},
    {Available, ClientLeft, NoClient, Quiet},
    {Attaching, ClientLeft, NoClient, Tell},
    {Refused, ClientLeft, NoClient, Tell},
    {Attached, ClientLeft, NoClient, SignOff},
    {Attached, SignedOut, Resting, SignOff},
};

} // namespace

std::optional<LinkStep> NextLinkStep(LinkState state, LinkEvent event)
{
    const auto found = std::ranges::find_if(kTransitions, [&](const Transition& transition) {
        return transition.state == state && transition.event == event;
    });
    if (found == std::end(kTransitions))
        return std::nullopt;
    return LinkStep{found->next, found->news};
}

LinkNews NewsOf(const LinkStep& step, std::optional<LinkState>& told)
{
    if (step.next == Attached || step.next == NoClient)
        told.reset();
    if (step.news != TellOnce)
        return step.news;
    return std::exchange(told, step.next) == step.next ? Quiet : Tell;
}

AttachStatus AttachStatusOf(LinkState state)
{
    switch (state) {
    case Available:
        return AttachStatus::Available;
    case Attaching:
        return AttachStatus::Pending;
    case Attached:
        return AttachStatus::Attached;
    case Refused:
        return AttachStatus::Refused;
    case NoClient:
    case Resting:
    case Probing:
        break;
    }
    return AttachStatus::NotAvailable;
}
