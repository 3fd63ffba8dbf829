/*
 * Checks the virtual camera from the side of the programs that read it through PipeWire. The
 * fixture sets a size, a rate and a picture on a camera that lives as long as the test, and
 * readers join it as separate processes. The tests then change the size, the rate or the picture,
 * or end a reader or the connection, and wait for the frames that must still arrive.
 */
#include "components/vircam/ZQVirDev.h"
#include "support/Wait.h"
#include "support/testcamera/TestPicture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

class VirtualCamera : public testing::Test {
protected:
    // The camera member is built before this body runs, so the settings reach a camera that
    // already exists.
    VirtualCamera()
    {
        ZQVirDev_SetOutputSize(320, 240);
        ZQVirDev_SetOutputFPS(20);
        SubmitTestPicture(kTestCameraQuarters);
    }

    CVirtualCamera m_camera;
};

TEST_F(VirtualCamera, GivesALateReaderTheNewestFrameInEachPixelFormat)
{
    for (const char* format : {"", "BGRx", "YUY2", "I420"}) {
        // The reader of the round before has to be gone, so that each format is negotiated with a
        // camera nobody reads. The picture was submitted once, before the first reader came.
        ASSERT_TRUE(WaitUntil([] { return !CameraHasReaders(kVirtualCameraName); }));
        const auto frame = CCameraReader(kVirtualCameraName, format).WaitForFrame();
        ASSERT_TRUE(frame) << format;
        EXPECT_EQ(frame->size, (CSize{320, 240}));
        EXPECT_TRUE(frame->Shows(kTestCameraQuarters)) << format << testing::PrintToString(frame->GetQuarters());
    }
}

TEST_F(VirtualCamera, ReadersThatJoinLeaveFreezeOrDieDisturbNobody)
{
    const CCameraReader steady;
    ASSERT_TRUE(steady.WaitToShow(kTestCameraQuarters));
    // Leaves, freezes and dies, in this order.
    for (const int signal : {SIGINT, SIGSTOP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        // The round before ended with the other picture, so this one has to be back before the new
        // reader looks for it.
        SubmitTestPicture(kTestCameraQuarters);
        CCameraReader fickle;
        ASSERT_TRUE(fickle.WaitToShow(kTestCameraQuarters));
        fickle.Process().Signal(signal);

        const int count = steady.FrameCount();
        ASSERT_TRUE(WaitUntil([&] { return steady.FrameCount() > count + 20; })); // more than there are buffers
        // A new picture proves that the frames counted are not an old one repeated, and that a
        // newcomer gets in as well.
        SubmitTestPicture(kOtherQuarters);
        EXPECT_TRUE(steady.WaitToShow(kOtherQuarters));
        EXPECT_TRUE(CCameraReader().WaitToShow(kOtherQuarters));
    }
}

// Killed in the middle of its work, a reader used to keep the buffers that it held, till the others got none.
TEST_F(VirtualCamera, ReadersKilledWhileTheyHoldFramesLeaveTheBuffersToTheOthers)
{
    const CCameraReader steady;
    ASSERT_TRUE(steady.WaitToShow(kTestCameraQuarters));
    for (int round = 0; round < 8; ++round) {
        CProcess holder({"gst-launch-1.0", "-v", "pipewiresrc", std::string("target-object=") + kVirtualCameraName, "!",
                         "video/x-raw", "!", "queue", "!", "fakesink", "silent=false", "sync=true"});
        // With silent=false the sink reports each buffer that reaches it, so "chain" in the output
        // means that frames have arrived and the kill comes in the middle of the stream.
        ASSERT_TRUE(WaitUntil([&] { return holder.Output().find("chain") != std::string::npos; }));
        holder.Signal(SIGKILL);
        const int count = steady.FrameCount();
        ASSERT_TRUE(WaitUntil([&] { return steady.FrameCount() > count + 20; })) << round;
    }
}

TEST_F(VirtualCamera, ANewSizeLeavesAReaderWholeFramesAndReachesTheNext)
{
    // Each size to start from is the one set in the round before, beginning with that of the
    // fixture.
    for (const auto& [from, to] :
         {std::pair<CSize, CSize>{{320, 240}, {1024, 768}}, {{1024, 768}, {640, 480}}, {{640, 480}, {800, 600}}}) {
        {
            const CCameraReader reader;
            const auto first = reader.WaitForFrame();
            ASSERT_TRUE(first);
            EXPECT_EQ(first->size, from);
            ZQVirDev_SetOutputSize(to.cx, to.cy);
            // Two pictures after the change prove that frames still flow, while the reader keeps
            // the size it began with.
            for (const Quarters& quarters : {kOtherQuarters, kTestCameraQuarters}) {
                SubmitTestPicture(quarters);
                ASSERT_TRUE(reader.WaitToShow(quarters));
            }
            EXPECT_EQ(reader.Newest()->size, from);
        }
        // The new size takes hold once nobody reads, so the next round must not start earlier.
        ASSERT_TRUE(WaitUntil([] { return !CameraHasReaders(kVirtualCameraName); }));
    }
}

TEST_F(VirtualCamera, FollowsANewRateUnderAReader)
{
    using namespace std::chrono_literals;
    // One frame in ten seconds: the reader gets its first one, and a second later must not have
    // more than three. At this rate the last check would take over three minutes.
    ZQVirDev_SetOutputFPS(0.1);
    const CCameraReader reader;
    ASSERT_TRUE(WaitUntil([&] { return reader.FrameCount() > 0; }));
    EXPECT_FALSE(WaitUntil([&] { return reader.FrameCount() > 3; }, 1s));
    ZQVirDev_SetOutputFPS(20);
    EXPECT_TRUE(WaitUntil([&] { return reader.FrameCount() > 20; }));
}

TEST_F(VirtualCamera, ComesBackAfterTheServerDroppedIt)
{
    ASSERT_TRUE(CCameraReader().WaitForFrame());
    // Takes the id of the client that owns the camera and has the server drop that client, which
    // cuts the connection from outside.
    ASSERT_TRUE(RunCommand({"sh", "-c", "pw-cli destroy $(pw-cli info ZQVirCam | grep client.id | tr -dc 0-9)"}));
    // Without this wait the next reader could still find the old camera, and the test would prove
    // nothing.
    ASSERT_TRUE(WaitUntil([] { return !CameraExists(kVirtualCameraName); }));
    EXPECT_TRUE(CCameraReader().WaitToShow(kTestCameraQuarters));
}

} // namespace
