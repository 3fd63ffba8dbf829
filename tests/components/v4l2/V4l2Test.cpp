/*
 * Runs the virtual camera against the kernel's loopback video device, with ffmpeg reading what it
 * writes, and runs the capture classes on devices that something else feeds. The fixture sets
 * size, rate and picture, and the tests load the kernel module that they need; the loopback module
 * is removed after each test. Readers and writers are separate processes, so results are awaited:
 * the device's format through sysfs, and frames through a picture file that ffmpeg keeps
 * replacing.
 */
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Text.h"
#include "support/Wait.h"
#include "support/testcamera/Capture.h"
#include "support/testcamera/TestPicture.h"

#include <gmock/gmock.h>
#include <thread>

namespace {

/// ffmpeg reading the virtual camera.
class CFfmpegReader {
public:
    bool WaitToShow(CSize size, const Quarters& quarters)
    {
        const std::string picture = m_folder.Path("newest.ppm");
        // Removes the last picture, so that the wait is met by one written after this call. Atomic
        // writing keeps a half-written file from being read.
        RemoveFile(picture);
        const bool shown = WaitUntil(
            [&] {
                const auto frame = CameraFrame::Read(picture);
                return frame && frame->size == size && frame->Shows(quarters);
            },
            3 * kPatience);
        // At this log level ffmpeg prints errors alone, so any output is a failure even if the
        // picture came.
        EXPECT_EQ(m_process.Errors(), "");
        return shown;
    }

private:
    // Declared before the process, whose arguments use its path, and so deleted after the process
    // is gone.
    CTempFolder m_folder;
    CProcess m_process{{"ffmpeg", "-v", "error", "-f", "v4l2", "-analyzeduration", "0", "-probesize", "32", "-i",
                        "/dev/video0", "-fps_mode", "passthrough", "-update", "1", "-atomic_writing", "1",
                        m_folder.Path("newest.ppm")}};
};

class V4l2 : public testing::Test {
protected:
    void SetUp() override
    {
        // Checked before anything else, as the tests load kernel modules. TearDown runs after a
        // skip too and has to ask again.
        if (!std::getenv("VV_GUEST_MODULES"))
            GTEST_SKIP() << "only for tools/test-v4l2";
        // These settings outlive a camera, so each test starts by putting them back.
        ZQVirDev_SetOutputSize(320, 240);
        ZQVirDev_SetOutputFPS(4);
        SubmitTestPicture();
    }

    // Fails while a loopback device is still open.
    void TearDown() override
    {
        if (!IsSkipped())
            Modprobe({"-r", "v4l2loopback"});
    }

    static void Modprobe(Command arguments)
    {
        arguments.insert(arguments.begin(), {"modprobe", "-d", std::getenv("VV_GUEST_MODULES")});
        CProcess modprobe(arguments);
        EXPECT_EQ(modprobe.Wait(), 0) << modprobe.Errors();
    }

    static void LoadLoopback()
    {
        // The first device is for the virtual camera, the second for a writer of the test. With
        // exclusive_caps a device offers capture only while something writes to it.
        Modprobe({"v4l2loopback", "devices=2", "card_label=ZQVirCam,Jpeg Camera", "exclusive_caps=1,1"});
    }

    static bool WaitForFormat(const std::string& format)
    {
        // Compares the start alone, so a caller may leave out the rate. While the module is not
        // loaded there is no file, which counts as no match yet.
        return WaitUntil(
            [&] { return ReadFileText("/sys/class/video4linux/video0/format").value_or("").starts_with(format); });
    }

    static int BytesWritten()
    {
        // The second line of the file is "wchar: N", the bytes that this whole process has passed
        // to write calls.
        return ParseInt(Split(Split(ReadFileText("/proc/self/io").value(), '\n').at(1), ' ').at(1));
    }
};

TEST_F(V4l2, FfmpegReadsTheOutputAcrossSizeChanges)
{
    const CVirtualCamera camera;
    LoadLoopback(); // later than the program
    ASSERT_TRUE(WaitForFormat("YUYV:320x240@4"));
    {
        CFfmpegReader reader;
        ASSERT_TRUE(reader.WaitToShow({320, 240}, kTestCameraQuarters));
        // The reader opened the device at 320x240 and must keep getting that. Two pictures in turn
        // prove that new frames still come; the new size shows once the reader has left.
        ZQVirDev_SetOutputSize(800, 600);
        for (const Quarters& quarters : {kOtherQuarters, kTestCameraQuarters}) {
            SubmitTestPicture(quarters);
            ASSERT_TRUE(reader.WaitToShow({320, 240}, quarters));
        }
    }
    ASSERT_TRUE(WaitForFormat("YUYV:800x600"));
    EXPECT_TRUE(CFfmpegReader().WaitToShow({800, 600}, kTestCameraQuarters));

    // Gives the writer time to notice that the reader left. One frame of 800x600 takes 960,000
    // bytes, so a limit of 1000 catches a single one.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const int before = BytesWritten();
    EXPECT_FALSE(WaitUntil([&] { return BytesWritten() - before > 1000; }, std::chrono::seconds(2))) << "nobody reads";

    ZQVirDev_SetOutputSize(640, 480);
    EXPECT_TRUE(WaitForFormat("YUYV:640x480"));
}

TEST_F(V4l2, FfmpegReadsTheOutputAcrossARestartOfTheWriter)
{
    LoadLoopback();
    std::optional<CVirtualCamera> camera(std::in_place);
    {
        CFfmpegReader reader;
        ASSERT_TRUE(reader.WaitToShow({320, 240}, kTestCameraQuarters));
        // The reader keeps the device open while the writer is away, so the new writer must go on
        // at 320x240 despite the new setting.
        camera.reset();
        ZQVirDev_SetOutputSize(640, 480);
        SubmitTestPicture(kOtherQuarters);
        camera.emplace();
        EXPECT_TRUE(reader.WaitToShow({320, 240}, kOtherQuarters));
    }
    // With no reader left, a fresh writer takes up 640x480.
    camera.emplace();
    EXPECT_TRUE(CFfmpegReader().WaitToShow({640, 480}, kOtherQuarters));
}

TEST_F(V4l2, ACameraWithOnlyMjpegIsFoundAndDecoded)
{
    LoadLoopback();
    const CVirtualCamera camera;
    const CTempFolder folder;
    // Saves the submitted test picture, so that the capture below can be compared with it after
    // its way through MJPEG.
    RenderFrame(VirtualCameraFrames(), {160, 120}).Save(folder.Path("picture.ppm"));
    const CProcess writer({"ffmpeg", "-re", "-loop", "1", "-r", "4", "-i", folder.Path("picture.ppm"), "-c:v", "mjpeg",
                           "-q:v", "1", "-pix_fmt", "yuvj422p", "-f", "v4l2", "/dev/video1"});

    std::string name;
    // The search for a real camera must pass over the virtual one, which the full list below does
    // contain.
    ASSERT_TRUE(WaitUntil([&] { return CCaptureDeviceEnum().FindRealCamera(name); }, 3 * kPatience)) << writer.Errors();
    EXPECT_THAT(CCaptureDeviceEnum().ListVideoDevices(), testing::ElementsAre("ZQVirCam", "Jpeg Camera"));
    EXPECT_TRUE(CCapture(name).WaitToShow({160, 120}));
}

// The last, as its module stays: GStreamer 1.22.0 keeps a descriptor of each raw V4L2 camera that it has read.
TEST_F(V4l2, ACameraWithManyFormatsGivesItsFirstToOneReaderAtATime)
{
    Modprobe({"vivid", "node_types=1", "num_inputs=1", "input_types=0"}); // the kernel's test camera
    // The second round shows that the device is free again once the first capture is destroyed.
    for (int round = 0; round < 2; ++round) {
        CCapture first("vivid");
        EXPECT_TRUE(first.WaitFor([](const CameraFrame& frame) {
            return frame.size == CSize{320, 180} && !frame.IsBlack();
        }));
        CCapture second("vivid");
        EXPECT_TRUE(WaitUntil([&] { return second->GetState() == CCaptureFilter::State::Lost; }));
    }
}

} // namespace
