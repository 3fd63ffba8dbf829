/*
 * Builds the address of the update page from registry values, fetches it and splits the reply into
 * an UpdateInfo. The query is empty when no web server is set. A reply that does not split into
 * three lines gives no result.
 */
#include "app/UpdateCheck.h"

#include "common/RegistryHelper.h"
#include "common/ResourceLoader.h"
#include "common/StringSplitter.h"
#include "common/WebPages.h"
#include "platform/http/Http.h"

namespace {

constexpr int IDS_WEB_UPDATE = 156;
constexpr int kProductNumber = 460;
constexpr size_t kLongestReply = 1024;

} // namespace

bool UpdateInfo::OffersDownload() const
{
    // Only the exact text "1" counts as a yes, and even then the address must pass as a web
    // address.
    return verdict == "1" && IsWebAddress(downloadUrl);
}

std::string MakeUpdateQuery()
{
    if (GetWebServer().empty())
        return {};
    const std::string page = GetWebServer() + CResourceLoader::LoadString(IDS_WEB_UPDATE);
    const auto value = [](const char* name) { return PercentEncode(CRegistryHelper::GetProductValue(name)); };
    return page + "?poid=" + value("OEM") + "&ppid=" + std::to_string(kProductNumber) +
           "&plid=" + value("Language ID") + "&pvid=" + value("Product Build");
}

std::optional<UpdateInfo> QueryUpdateInfo(const std::string& query, const std::string& userAgent, std::stop_token stop)
{
    // One character more than the limit is requested, so 1025 received characters show that the
    // reply was cut. If that extra character is a carriage return, the third line ended exactly at
    // the limit and is complete.
    const std::string received = HttpGet(query, userAgent, kLongestReply + 1, stop).value_or("");
    const std::string reply = received.substr(0, kLongestReply);
    const std::vector<std::string> lines = CStringSplitter::SplitString(reply, "\r\n", 3);
    if (lines.size() != 3)
        return std::nullopt;

    // An address that the limit has cut in two is not the one that the server meant.
    if (received.size() > reply.size() && reply.ends_with(lines[2]) && received.back() != '\r')
        return std::nullopt;
    return UpdateInfo{lines[0], lines[1], lines[2]};
}
