// Small questions to a web server.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

/// Whether the text is a whole http or https address.
bool IsWebAddress(const std::string& text);

/// A value as it may stand in a query.
std::string PercentEncode(const std::string& value);

/// The first `limit` bytes of a page, fresh from its server. Nothing after an error, a long silence or a stop request.
/// Blocks, and so is for a worker thread; a stop request ends it at once.
std::optional<std::string> HttpGet(const std::string& address, const std::string& userAgent, size_t limit,
                                   std::stop_token stop);
