#pragma once

#include <optional>
#include <sys/types.h>

/// The user who holds the other end of a TCP connection on the loopback address. Nothing when nobody does any more.
std::optional<uid_t> FindPeerUser(int connection);
