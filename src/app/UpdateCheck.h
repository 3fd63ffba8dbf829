// Asks the web server whether there is a newer version.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

/// The three lines of the server's reply.
struct UpdateInfo {
    std::string verdict;
    std::string note;
    std::string downloadUrl;

    /// There is a newer version, and its address is one that may be opened.
    bool OffersDownload() const;
};

/// The question for the installed product; empty while no web server is set.
std::string MakeUpdateQuery();

/// Blocks until the server has answered or `stop` is requested. Nothing when the reply is not three lines.
std::optional<UpdateInfo> QueryUpdateInfo(const std::string& query, const std::string& userAgent, std::stop_token stop);
