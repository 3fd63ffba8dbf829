// The maker's web pages. Their paths are resource strings, and their server is the machine value "Web Server".
// While that is empty, the guide that comes with the program stands in for every one of them.
#pragma once

#include <string>

constexpr int IDS_WEB_ADDCONTENT = 102;
constexpr int IDS_WEB_MAKER = 103;
constexpr int IDS_WEB_PRODUCT = 104;
constexpr int IDS_WEB_HELP = 162;
constexpr int IDS_WEB_SUPPORT = 163;
constexpr int IDS_WEB_AVATARS = 164;
constexpr int IDS_WEB_EMOTIONS = 165;
constexpr int IDS_WEB_GETTINGSTARTED = 166;

/// Such as "https://example.com", without a trailing "/"; empty as shipped.
std::string GetWebServer();
std::string GetGuidePath();

/// The longest address of a page on the server, in characters.
constexpr size_t kMaxUrlLength = 260;

/// The page's address, cut to kMaxUrlLength, or the guide's whole path. Empty when there is no such string.
std::string GetWebPageAddress(int stringId, int languageId);
void OpenWebPage(int stringId, int languageId);
