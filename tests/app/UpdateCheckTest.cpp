/*
 * Runs the update query against a small local web server and checks which answers lead to a
 * download address. Each test passes the server's address to the fixture's helper, which turns a
 * failed query and an answer without an offer into the same empty string. The answers vary in line
 * ends, length, status and kind of address, and one query is stopped halfway.
 */
#include "app/UpdateCheck.h"

#include "support/HttpServer.h"
#include "support/Sandbox.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <future>
#include <gtest/gtest.h>

namespace {

class UpdateCheckTest : public testing::Test {
protected:
    /// The address that the answer offers for download; empty for none.
    static std::string Offer(const std::string& query, std::stop_token stop = {})
    {
        const std::optional<UpdateInfo> info = QueryUpdateInfo(query, "Test", stop);
        return info && info->OffersDownload() ? info->downloadUrl : "";
    }

private:
    // Declared before the application, which keeps a reference to this count for as long as it
    // lives.
    int m_iArguments = 0;
    QCoreApplication m_application{m_iArguments, nullptr};
};

TEST_F(UpdateCheckTest, OnlyThreeGoodLinesOfferADownload)
{
    const CTempFolder folder;
    const std::string address = "http://example.com/new";
    const std::string good = "1\r\nx\r\n" + address;
    // Fills the answer up to exactly 1024 bytes, which still passes; the case with one more letter
    // offers nothing.
    const std::string filling(1024 - good.size(), 'a');
    const auto page = [](const std::string& body) { return CHttpServer::Page(body); };

    const std::pair<std::string, std::string> cases[] = {
        {page(good), address},
        {page(" " + good + "\r\n"), address},
        {page(good + filling), address + filling},
        {page(good + "\r\n" + std::string(5000, ' ') + "unread"), address},
        {page(good + filling + "a"), ""},
        {page(good + "\r\nfourth"), ""},
        {page("1\r\n" + address), ""},
        {page(""), ""},
        {page("0\r\nx\r\n" + address), ""},
        {page("11\r\nx\r\n" + address), ""},
        {page("1\nx\n" + address), ""},
        {page("1\r\nx\r\nfile:///etc/passwd"), ""},
        {page("1\r\nx\r\n/usr/bin/xterm"), ""},
        {page("1\r\nx\r\n--help"), ""},
        {page(std::string("1\r\n\xFF\r\nhttp://a/\0b", 17)), ""},
        {CHttpServer::Page(good, "404 Not Found"), ""},
        {CHttpServer::Page("", "302 Found\r\nLocation: file://" + folder.Write("reply", good)), ""},
        {"\x01\x02 garbage, not HTTP\r\n\r\n", ""},
    };
    for (const auto& [answer, offer] : cases) {
        const CHttpServer server([&](auto&) { return answer; });
        EXPECT_EQ(Offer(server.Address()), offer) << answer;
    }
    // The redirect case above has written this file with an otherwise good answer, so only the
    // kind of address can be why nothing is offered.
    EXPECT_EQ(Offer("file://" + folder.Path("reply")), "");
}

TEST_F(UpdateCheckTest, AnAnswerThatBreaksOffOffersNothing)
{
    const std::string whole = CHttpServer::Page("1\r\nx\r\nhttp://example.com/new");
    const CHttpServer server([&](auto&) { return whole.substr(0, whole.size() - 2); });
    std::stop_source stop;
    auto offer = std::async(std::launch::async, [&] { return Offer(server.Address(), stop.get_token()); });
    // The stop waits until the request has arrived, so that it meets a query under way and not one
    // that has yet to begin.
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    stop.request_stop();
    EXPECT_EQ(offer.get(), "");
}

TEST_F(UpdateCheckTest, NothingIsAskedWithoutAWebServer)
{
    EXPECT_EQ(MakeUpdateQuery(), "");
}

} // namespace
