// What a 640x480 frame costs from a source into the buffer of a reader, beside libyuv's bare conversion.
//
// The ratio's limit is on the work done on the pixels. With a live reader most of the time goes into waking PipeWire's
// threads, whatever the frame's size, so that figure has a limit of its own.
#include "Bench.h"
#include "components/vircam/FrameStore.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Text.h"
#include "support/Wait.h"
#include "support/testcamera/TestPicture.h"

#include <ctime>
#include <libyuv.h>
#include <thread>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr OutputMode kMode = {{kWidth, kHeight}, 20};
constexpr int kWarmUpFrames = 16; // until every shared buffer has been touched
constexpr int kPacedFrames = 60;
constexpr double kLimit = 3;
constexpr double kLivePercentLimit = 5;

void ConvertWithLibyuv(const ImageRecord& frame, PixelFormat format, uint8_t* out)
{
    static Bytes bgrx(kWidth * kHeight * 4);
    switch (format) {
    case PixelFormat::I420: {
        uint8_t* u = out + kWidth * kHeight;
        libyuv::RGB24ToI420(frame.data, frame.stride, out, kWidth, u, kWidth / 2, u + kWidth * kHeight / 4, kWidth / 2,
                            kWidth, kHeight);
        break;
    }
    case PixelFormat::Yuy2: // libyuv has no direct way
        libyuv::RGB24ToARGB(frame.data, frame.stride, bgrx.data(), kWidth * 4, kWidth, kHeight);
        libyuv::ARGBToYUY2(bgrx.data(), kWidth * 4, out, kWidth * 2, kWidth, kHeight);
        break;
    default:
        libyuv::RGB24ToARGB(frame.data, frame.stride, out, kWidth * 4, kWidth, kHeight);
    }
}

/// The processor time, over all threads, of doing `work` once in every frame period.
double CpuSecondsWhenPaced(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < kPacedFrames; ++i) {
        work();
        std::this_thread::sleep_until(next += kMode.Period());
    }
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace

int main()
{
    const COwnedImage frame = MakeTestPicture(kMode.size);
    Bytes out(FrameBytes(PixelFormat::Bgrx, kMode.size));
    ZQVirDev_SetOutputSize(kWidth, kHeight);
    ZQVirDev_SetOutputFPS(kMode.framesPerSecond);

    CReport report;
    const std::pair<PixelFormat, std::string> formats[] = {
        {PixelFormat::Bgrx, "BGRx"}, {PixelFormat::Yuy2, "YUY2"}, {PixelFormat::I420, "I420"}};
    for (const auto& entry : formats) {
        const PixelFormat format = entry.first;
        const std::string& name = entry.second;
        const auto peer = [&] { ConvertWithLibyuv(frame, format, out.data()); };
        const auto submit = [&] { ZQVirDev_SubmitFrame(&frame, true); };
        const auto submitAndRender = [&] {
            submit();
            VirtualCameraFrames().Render(kMode.size, format, out.data());
        };
        const auto [own, peerPerCall] = CpuSecondsPerCallInTurns(submitAndRender, peer);
        report.Ratio("submit and render as " + name, own, "libyuv", peerPerCall, kLimit);

        const double peerSeconds = CpuSecondsWhenPaced(peer) / kPacedFrames;
        if (!WaitUntil([] { return !CameraExists(kVirtualCameraName); }))
            return 1;
        const CVirtualCamera camera;
        const CCameraReader reader(kVirtualCameraName, name);
        if (!WaitUntil([&] { return reader.FrameCount() > kWarmUpFrames; }))
            return 1;
        const int before = reader.FrameCount();
        const double seconds = CpuSecondsWhenPaced(submit) / (reader.FrameCount() - before);
        report.AtMost(Format("the same at 20 fps with a reader (%.3f ms a frame, %.1f times libyuv at that pace)",
                             seconds * 1000, seconds / peerSeconds),
                      100 * seconds * kMode.framesPerSecond, kLivePercentLimit, "% of a core");
    }
    return report.ExitCode();
}
