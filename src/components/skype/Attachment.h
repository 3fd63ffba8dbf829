// How the link attaches to a client and waits for one, as one table of states and events. Nothing here needs a bus:
// `CSkypeLink` feeds the events in and carries the steps out.
//
// A handshake is NAME, then PROTOCOL once NAME is accepted. The owner's handshake is told as it ends; the probe's
// stays quiet until it gets through, so that a client which keeps failing one step is told of once and then tried
// again at the probe's pace. A client that gets through the probe and then fails the owner's handshake in the same
// way is not told of again either, until the link attaches or another client comes.
#pragma once

#include "components/skype/SkypeProtocol.h"

#include <optional>

/// Entering `Resting` starts the probe's period; entering `Probing` or `Attaching` starts a handshake.
enum class LinkState {
    NoClient,  ///< nobody owns the API's name
    Resting,   ///< a client is there, not attached; the probe waits for its period
    Probing,   ///< the probe's handshake is under way
    Available, ///< the probe got through and has said so; the owner is to ask
    Attaching, ///< the owner's handshake is under way
    Attached,
    Refused, ///< the user said no; waits for another client, or for the owner to ask again
};

enum class LinkEvent {
    Asked,      ///< the owner asks to attach
    ClientCame, ///< a program took the API's name; one that replaces another comes after its ClientLeft
    ClientLeft,
    SignedOut, ///< the attached client's user signed out
    ProbeDue,
    Accepted, ///< both steps of the handshake were accepted
    Rejected, ///< the user refused NAME
    Failed,   ///< any other answer to either step, or none in time
};

/// What the owner hears of a step.
enum class LinkNews {
    Quiet,
    Tell,     ///< the attachment status of the new state
    TellOnce, ///< as Tell, of a failure that this client has not had told already
    SignOff,  ///< the connection as logged out, then the attachment status
};

struct LinkStep {
    LinkState next;
    LinkNews news;
};

/// Nothing for an event that the state does not expect: it changes nothing. Every state but `Attaching`, whose
/// outcome is on its way, answers `Asked` with news.
std::optional<LinkStep> NextLinkStep(LinkState state, LinkEvent event);

/// What the owner hears of a step. `told` is the failure of the present client that the owner has heard of; it is
/// forgotten once the link attaches or the client leaves.
LinkNews NewsOf(const LinkStep& step, std::optional<LinkState>& told);

/// What `CSkype::GetAttachState` says in each state.
AttachStatus AttachStatusOf(LinkState state);
