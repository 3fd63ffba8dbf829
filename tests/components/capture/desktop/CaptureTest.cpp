#include "support/testcamera/Capture.h"
#include "components/vircam/ZQVirDev.h"
#include "support/testcamera/TestPicture.h"

#include <atomic>
#include <csignal>
#include <gmock/gmock.h>
#include <thread>

namespace {

using State = CCaptureFilter::State;

TEST(CaptureDeviceEnum, TellsRealCamerasFromVirtualOnesByTheirWholeName)
{
    const CCaptureDeviceEnum devices;
    const CTestCamera own("zqvircam");
    const CTestCamera other("Live! Cam Virtual");
    std::string name = "kept";
    if (devices.ListVideoDevices().size() > 2)
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(devices.FindRealCamera(name));
    EXPECT_EQ(name, "kept");

    const CTestCamera real("ZQVirCam 2 \"é\"");
    EXPECT_TRUE(devices.FindRealCamera(name));
    EXPECT_EQ(name, "ZQVirCam 2 \"é\"");
    EXPECT_TRUE(devices.HasVideoDevice("LIVE! cam virtual"));
    EXPECT_FALSE(devices.HasVideoDevice("Live!"));
    EXPECT_FALSE(devices.HasVideoDevice(""));
    EXPECT_FALSE(devices.BindCaptureFilter("Live!"));
}

TEST(CaptureDeviceEnum, FindsMicrophonesByTheStartOfTheirProductName)
{
    const CCaptureDeviceEnum devices;
    const std::string longName(40, 'x');
    ASSERT_TRUE(RunCommand({"pactl", "load-module", "module-remap-source", "source_name=long",
                            "master=microphone.monitor", "source_properties=device.description=" + longName}));
    EXPECT_TRUE(WaitUntil([&] { return devices.FindWaveInDevice(std::string(31, 'X')) > 0; }));
    EXPECT_EQ(devices.FindWaveInDevice(longName), -1);

    std::string name;
    ASSERT_TRUE(devices.FindRealMicrophone(name));
    EXPECT_EQ(devices.FindWaveInDevice(name), 0);
}

TEST(CameraFilter, DeliversTheNamedCameraAtItsOwnSize)
{
    const CTestCamera first("First", {640, 480});
    const CTestCamera second("Second", {322, 242}); // rows that need padding
    EXPECT_TRUE(CCapture("second").WaitToShow({322, 242}));
    EXPECT_TRUE(CCapture("first").WaitToShow({640, 480}));
}

TEST(CameraFilter, IsLostWhenItsCameraGoesAndIsNotMovedToAnother)
{
    const CTestCamera bystander("Bystander", {320, 240});
    std::optional<CTestCamera> camera(std::in_place);
    CCapture capture("Test Camera");
    ASSERT_TRUE(capture.WaitToShow({640, 480}));
    camera.emplace();
    EXPECT_TRUE(WaitUntil([&] { return capture->GetState() == State::Lost; }));
    EXPECT_TRUE(capture.WaitToShow({640, 480}));
    EXPECT_TRUE(CCapture("Test Camera").WaitToShow({640, 480}));
}

TEST(CameraFilter, SurvivesListingsWhileCamerasComeAndGo)
{
    const CTestCamera camera;
    const std::jthread lister([](std::stop_token stop) {
        while (!stop.stop_requested())
            EXPECT_TRUE(CCaptureDeviceEnum().HasVideoDevice("Test Camera"));
    });
    for (int round = 0; round < 8; ++round) {
        const CTestCamera passing("Passing");
        EXPECT_TRUE(CCapture("Test Camera").WaitToShow({640, 480}));
    }
}

TEST(CameraFilter, AFrozenCameraHoldsUpNeitherStartNorStop)
{
    CTestCamera camera;
    camera.Process().Signal(SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    CCapture capture("Test Camera");
    EXPECT_FALSE(WaitUntil([&] { return capture->GetState() == State::Running; }, std::chrono::milliseconds(300)));
    capture->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25)); // GStreamer would wait for 30
}

TEST(CameraFilter, StopWaitsForTheSampleInFlightAndEndsThem)
{
    const CTestCamera camera;
    const auto filter = CCaptureDeviceEnum().BindCaptureFilter("Test Camera");
    ASSERT_TRUE(filter);
    for (int run = 0; run < 3; ++run) {
        std::atomic<bool> inFlight = false;
        filter->Start([&](const VideoInfoHeader&, std::span<uint8_t>) {
            inFlight = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            inFlight = false;
        });
        ASSERT_TRUE(WaitUntil([&] { return inFlight.load(); }));
        filter->Stop();
        EXPECT_FALSE(WaitUntil([&] { return inFlight.load(); }, std::chrono::milliseconds(100)));
    }
}

TEST(OwnCameraFilter, FollowsTheOutputSizeAndDoesNotPinIt)
{
    ZQVirDev_SetOutputSize(320, 240);
    const CVirtualCamera camera;
    SubmitTestPicture();
    CCapture capture(kVirtualCameraName);
    EXPECT_TRUE(capture.WaitToShow({320, 240}));
    ZQVirDev_SetOutputSize(800, 600);
    EXPECT_TRUE(capture.WaitToShow({800, 600}));
    EXPECT_EQ(CCameraReader().WaitForFrame().value().size, (CSize{800, 600}));
}

} // namespace
