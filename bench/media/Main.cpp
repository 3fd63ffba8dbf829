// What playing a 640x480 video into a call adds to the whole program's processor time, beside gst-launch-1.0 decoding
// the same file to raw BGR frames and sound; and how far apart a flash and a beep leave the program.
#include "ProgramBench.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "support/MediaFiles.h"
#include "support/Sound.h"

#include <thread>

namespace {

constexpr int kMediaPage = 190;
const UiQuery kList{kMediaPage, 1102}, kPlay{kMediaPage, 1104}, kStop{kMediaPage, 1107};

constexpr int kMeasuredSeconds = 15;
constexpr double kLimit = 2;
constexpr double kMostSkewMs = 250;

class CMediaBench : public CProgramBench {
private:
    void TestBody() override
    {
        StartAttached();
        m_ui.ShowTab(kMainWindow, 2);
        // PlaceCall runs first and its number goes into the awaited line, so a line about another
        // call does not match.
        std::ignore = m_log->WaitFor(Format("ALTER CALL %d START_VIDEO_SEND", PlaceCall()));
        // The listener is optional so that it can be opened here, once the call stands, and not
        // together with the bench.
        m_port.emplace();
        MeasureProcessorTime();
        for (const std::string extension : {"avi", "mpg", "mpeg", "wmv"})
            MeasureSkew(extension);
    }

    void MeasureProcessorTime()
    {
        // The noise changes from frame to frame, which keeps the decoders from getting off cheaply
        // with a still picture. The minute of video has to outlast the start of the peer and the
        // measurement after it.
        const MediaRecipe recipe = {.seconds = 60, .size = {640, 480}, .options = {"-vf", "noise=alls=6:allf=t"}};
        const std::string path = MakeMediaFile(m_folder.Path("video.avi"), recipe);
        List(path);
        const CCameraReader reader;
        // Measured with the reader already open, so the cost of feeding it is in both figures and
        // drops out of the difference.
        const double atRest = CpuSecondsPerSecond(*m_program);

        m_ui.Click(kPlay);
        if (!reader.WaitForFrame([](auto& frame) { return frame.Shows(kTestCameraQuarters, 30); }))
            throw std::runtime_error("the reader does not get the video");
        const CProcess peer(
            Split("gst-launch-1.0 filesrc location=" + path +
                      " ! decodebin name=d d. ! queue ! videoconvert ! video/x-raw,format=BGR ! fakesink"
                      " sync=true d. ! queue ! audioconvert ! audio/x-raw,format=S16LE ! fakesink sync=true",
                  ' '));
        // gst-launch-1.0 prints this when its pipeline starts to play, so its start is kept out of
        // the peer's time.
        if (!WaitUntil([&] { return peer.Output().find("New clock") != std::string::npos; }))
            throw std::runtime_error("gst-launch-1.0 does not play the video");
        const double peerBefore = peer.CpuSeconds();
        // This call sleeps through the measured seconds, and the peer's two readings enclose it,
        // so both figures cover the same stretch.
        const double playing = CpuSecondsPerSecond(*m_program);
        // With 0.05 s at rest, 0.11 s playing and 0.04 s for the peer, the ratio is 0.06 / 0.04 =
        // 1.5.
        m_report.Ratio("a second of video, beyond rest", playing - atRest, "gst-launch-1.0",
                       (peer.CpuSeconds() - peerBefore) / kMeasuredSeconds, kLimit);
        m_ui.Click(kStop);
    }

    void MeasureSkew(const std::string& extension)
    {
        List(MakeMediaFile(m_folder.Path("flash." + extension), {.seconds = 30, .flashAt = 3}));
        const CCameraReader reader;
        m_ui.Click(kPlay);
        // Both waits have to end before the flash, three seconds into the file, or there is no
        // dark and silent start to tell it from.
        if (!reader.WaitForFrame(&CameraFrame::IsBlack) || !m_port->WaitForSilence())
            throw std::runtime_error("the video does not begin dark and silent");

        // A block leaves at once and lasts 100 ms, so the beep's place in it counts too.
        std::optional<int64_t> flash, beep;
        // Sound that arrived before this point is skipped. The index lives outside the polls, so
        // each sample is looked at once.
        size_t heard = m_port->Heard().size();
        const bool seen = WaitUntil([&] {
            if (const auto frame = reader.Newest(); !flash && frame && !frame->IsBlack())
                flash = TickCount();
            const Samples sound = m_port->Heard();
            for (const size_t start = heard; !beep && heard < sound.size(); ++heard) {
                // The sample's place among those new in this poll is added as time: at 16000
                // samples a second, the 800th adds 50 ms. Multiplying before dividing keeps the
                // whole-number result from falling to 0.
                if (std::abs(sound[heard]) > kMediaToneAmplitude / 8)
                    beep = TickCount() + (heard - start) * 1000 / kCallRate;
            }
            return flash && beep;
        });
        if (!seen)
            throw std::runtime_error("the flash or the beep does not arrive");
        // Either may lead: a flash at 5000 ms and a beep at 5180 ms are 180 ms apart, as they are
        // the other way round.
        m_report.AtMost("between flash and beep, " + extension, std::abs(*flash - *beep), kMostSkewMs, "ms");
        m_ui.Click(kStop);
    }

    void List(const std::string& path)
    {
        m_ui.Drop(kList, {path});
        // Play is clicked right after this returns, so the list must show the file by then.
        m_ui.Await(FileNameOf(path));
    }

    static double CpuSecondsPerSecond(const CProcess& process)
    {
        const double before = process.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(kMeasuredSeconds));
        // The result is a share of one core: 3 s used over 15 s give 0.2.
        return (process.CpuSeconds() - before) / kMeasuredSeconds;
    }

    CTempFolder m_folder;
    std::optional<CPortListener> m_port;
};

} // namespace

int main()
{
    return CMediaBench().ExitCode();
}
