// What the whole program costs while it shares a 1920x1080 screen at 1024x768 and 15 grabs a second, beside ffmpeg
// grabbing the same screen at the same time, and scaling it by nearest neighbour too.
#include "ProgramBench.h"
#include "platform/base/Handle.h"
#include "platform/base/Text.h"
#include "support/Cameras.h"
#include "support/ColorWindow.h"

#include <thread>
#include <xcb/res.h>

namespace {

constexpr int kDesktopPage = 191;
constexpr int kMeasuredSeconds = 20;
constexpr int kRestarts = 20;
constexpr double kMemorySlackMegabytes = 2;

/// Windows, pixmaps, shared segments and the like, of all programs.
int CountXResources()
{
    // This connection is a client too and is counted in each call, so it drops out when two counts
    // are subtracted.
    const CHandle<xcb_connection_t, xcb_disconnect> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* x = connection.get();
    const CHandle<xcb_res_query_clients_reply_t, std::free> clients(
        xcb_res_query_clients_reply(x, xcb_res_query_clients(x), nullptr));

    int count = 0;
    for (const auto& client : std::span(xcb_res_query_clients_clients(clients.get()), clients->num_clients)) {
        const CHandle<xcb_res_query_client_resources_reply_t, std::free> held(
            xcb_res_query_client_resources_reply(x, xcb_res_query_client_resources(x, client.resource_base), nullptr));
        // A client may quit between the list and this query. Its reply is then null and adds
        // nothing.
        for (uint32_t i = 0; held && i < held->num_types; ++i)
            count += xcb_res_query_client_resources_types(held.get())[i].count;
    }
    return count;
}

class CDesktopBench : public CProgramBench {
private:
    void TestBody() override
    {
        StartAttached();
        const CColorWindow window({100, 100, 1300, 900});
        Share();
        const CCameraReader reader;
        // Scaling 1920x1080 to a width of 1024 gives 576 rows, and 96 black rows above and below
        // fill up 768. The command is split at spaces, so no argument may contain one.
        const CProcess ffmpeg(Split("ffmpeg -nostdin -v error -f x11grab -framerate 15 -video_size 1920x1080 -i " +
                                        std::string(std::getenv("DISPLAY")) +
                                        " -vf scale=1024:576:flags=neighbor,pad=1024:768:0:96 -f null -",
                                    ' '));
        // Each turn ends the sharing, waits for its page and for a frame without the red window,
        // and shares again. Without the wait for that other frame, one left from before the stop
        // could pass for the new sharing.
        const auto shareAnew = [&](int times) {
            for (int i = 0; i < times; ++i) {
                PressKeys("super+s");
                m_ui.Await(kDesktopPage);
                AwaitFrame(reader, false);
                Share();
                AwaitFrame(reader, true);
            }
        };
        AwaitFrame(reader, true);
        // Two restarts come before the first readings, so that what is set up once and then kept
        // does not count as growth.
        shareAnew(2);

        const double megabytes = m_program->ResidentMegabytes();
        const int resources = CountXResources();
        const double ours = m_program->CpuSeconds();
        const double theirs = ffmpeg.CpuSeconds();
        // Both programs are read just before and just after the same sleep, so they grab the same
        // screen over the same stretch.
        std::this_thread::sleep_for(std::chrono::seconds(kMeasuredSeconds));
        m_report.Ratio("a second of sharing", (m_program->CpuSeconds() - ours) / kMeasuredSeconds, "ffmpeg",
                       (ffmpeg.CpuSeconds() - theirs) / kMeasuredSeconds, 1);

        shareAnew(kRestarts);
        m_report.AtMost("growth of memory, with restarts", m_program->ResidentMegabytes() - megabytes,
                        kMemorySlackMegabytes, "MB");
        // The window, the reader and ffmpeg live through both counts, so with a limit of 0 a
        // single resource left over by the restarts is a miss.
        m_report.AtMost("growth of X resources", CountXResources() - resources, 0, "");
    }

    void Share()
    {
        PressKeys("super+c");
        m_ui.AwaitGone(kMainWindow);
    }

    static void AwaitFrame(const CCameraReader& reader, bool ofTheScreen)
    {
        const auto isWanted = [=](const CameraFrame& frame) {
            // One test serves both waits, and a frame of another size satisfies neither. With the
            // layout of ffmpeg's filter, point (200, 200) shows the screen at x = 200 * 1.875 =
            // 375 and y = (200 - 96) * 1.875 = 195, which lies inside the colored window.
            return frame.size == CSize{1024, 768} && frame.At(200, 200).IsNear({255, 0, 0}) == ofTheScreen;
        };
        if (!reader.WaitForFrame(isWanted))
            throw std::runtime_error("the reader does not get what is shared");
    }
};

} // namespace

int main()
{
    return CDesktopBench().ExitCode();
}
