#include "common/ResourceLoader.h"
#include "controls/WebHostWnd.h"
#include "platform/ui/Application.h"
#include "support/Cameras.h"
#include "support/HttpServer.h"
#include "support/Ui.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBrowser = 1029, kPlaceholder = 0xFFFF;
constexpr CRect kArea{0, 0, 300, 200};

class WebView : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RunCommand({"convert", "-size", "60x60", "xc:red", m_files.Path("local.png")}));
        ASSERT_TRUE(RunCommand({"convert", "-size", "60x60", "xc:lime", m_files.Path("web.png")}));
        m_files.Write("local.html", "<body bgcolor=red>secret</body>");
        m_files.Write("local.css", "body { background-color: red; }");
        ASSERT_TRUE(m_frame.CreatePopup(nullptr, kArea));
    }

    std::string Answer(const std::string& target) const
    {
        const std::string local = "file://" + m_files.Path("local");
        if (target == "/web.png")
            return CHttpServer::Page(*ReadFileText(m_files.Path("web.png")));
        if (target == "/page")
            return CHttpServer::Page("<head><link rel=stylesheet type='text/css' href='" + local +
                                     ".css'/></head><body><a href='" + local +
                                     ".html'><img src=web.png></a><a href=next><img src=web.png></a><img src='" +
                                     local + ".png'><img src='" + m_files.Path("local.png") + "'><table background='" +
                                     local + ".png'><tr><td>cell</table>");
        if (target == "/next")
            return CHttpServer::Page("<body bgcolor=blue>next</body>");
        if (target == "/redirect")
            return CHttpServer::Page("", "302 Found\r\nLocation: " + local + ".html");
        return CHttpServer::Page("", "404 Not Found");
    }

    void Open(const std::string& target, const std::string& fallback = "")
    {
        m_view.emplace(&m_frame, kArea, CResourceLoader::LoadIcon(IDI_PREVIEW), m_server.Address() + target,
                       fallback.empty() ? "" : m_server.Address() + fallback);
    }

    bool IsShown(int id) const { return m_view->GetDlgItem(id)->IsWindowVisible(); }
    static bool Eventually(const std::function<bool()>& condition)
    {
        return PumpMessagesUntil(condition, kPatience.count());
    }

    int PixelsOf(Rgb color) const
    {
        SaveScreenshot(m_files.Path("screen.ppm"));
        const CameraFrame screen = CameraFrame::Read(m_files.Path("screen.ppm")).value();
        int count = 0;
        for (int y = 0; y < kArea.bottom; ++y)
            for (int x = 0; x < kArea.right; ++x)
                count += screen.At(x, y) == color;
        return count;
    }

    CApplication m_application{"test"};
    CTempFolder m_files;
    CHttpServer m_server{[this](const std::string& target) { return Answer(target); }};
    CWnd m_frame;
    std::optional<CWebHostWnd> m_view;
};

} // namespace

TEST_F(WebView, ShowsAPageWithItsPicturesAndLinksButNothingLocal)
{
    Open("/page");
    EXPECT_TRUE(IsShown(kPlaceholder));
    ASSERT_TRUE(Eventually([&] { return PixelsOf({0, 255, 0}) == 2 * 60 * 60; }));
    EXPECT_FALSE(IsShown(kPlaceholder));
    EXPECT_EQ(PixelsOf({255, 0, 0}), 0);

    // Had the first link been followed, the second would not be there.
    ClickAt({30, 30});
    ClickAt({90, 30});
    EXPECT_TRUE(Eventually([&] { return PixelsOf({0, 0, 255}) > 0; }));
}

TEST_F(WebView, TriesTheFallbackOnceAndThenLeavesThePlaceholder)
{
    Open("/missing", "/next");
    EXPECT_TRUE(Eventually([&] { return PixelsOf({0, 0, 255}) > 0; }));
    EXPECT_FALSE(IsShown(kPlaceholder));

    Open("/redirect", "/missing");
    EXPECT_TRUE(Eventually([&] { return !IsShown(kBrowser); }));
    EXPECT_TRUE(IsShown(kPlaceholder));
    EXPECT_EQ(m_server.Requests().size(), 4u);
}
