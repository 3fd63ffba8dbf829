#include "video/webcam/GrabberCallback.h"
#include "components/vircam/FrameStore.h"
#include "components/vircam/ZQVirDev.h"
#include "imaging/ImageKernels.h"
#include "session/SkypeSession.h"
#include "support/testcamera/TestPicture.h"

#include <gtest/gtest.h>

namespace {

constexpr CSize kSize = {10, 4}; // rows that need padding

class GrabberCallback : public testing::Test {
protected:
    GrabberCallback()
    {
        const COwnedImage black = MakeTestPicture(kSize, {});
        ZQVirDev_SubmitFrame(&black, false);
        m_sink.SetOwner(&m_session);
        m_sink.SetVideoInfo({kSize.cx, -kSize.cy});
    }

    /// Gives the sink the test picture, and returns it as the sink left it.
    Quarters Feed(size_t missingBytes = 0)
    {
        const COwnedImage picture = MakeTestPicture(kSize);
        m_sink.BufferCB({picture.data, picture.stride * kSize.cy - missingBytes});
        return FrameOfBgr(kSize, picture.stride, picture.data).GetQuarters();
    }

    static Quarters Sent() { return RenderFrame(VirtualCameraFrames(), kSize).GetQuarters(); }

    CSkypeSession m_session;
    CGrabberCallback m_sink;
};

TEST_F(GrabberCallback, SendsSamplesOfEitherRowOrderUpright)
{
    const auto& [a, b, c, d] = kTestCameraQuarters;
    Feed();
    EXPECT_EQ(Sent(), kTestCameraQuarters);
    m_sink.SetVideoInfo({kSize.cx, kSize.cy});
    Feed();
    EXPECT_EQ(Sent(), (Quarters{c, d, a, b}));
}

TEST_F(GrabberCallback, BalancesHighlightsThenLevelsThenMirrors)
{
    COwnedImage expected = MakeTestPicture(kSize);
    ImageColorBalance(&expected, -30, 10, 60, TONE_HIGHLIGHTS);
    ImageColorLevel(&expected, 0, 0.1f, -0.4f, 0.3f);
    const auto [a, b, c, d] = FrameOfBgr(kSize, expected.stride, expected.data).GetQuarters();

    m_sink.SetColorBalance(60, 10, -30);
    m_sink.SetColorLevel(0.1f, 0.3f, -0.4f);
    m_sink.SetMirror(true);
    Feed();
    EXPECT_EQ(Sent(), (Quarters{b, a, d, c}));
}

TEST_F(GrabberCallback, SendsNothingShortOrUnwanted)
{
    m_sink.SetMirror(true);
    EXPECT_EQ(Feed(1), kTestCameraQuarters) << "a short sample is not even touched";
    m_session.m_bVideoOutputOn = false;
    EXPECT_NE(Feed(), kTestCameraQuarters) << "the page still shows the adjusted picture";
    m_session.m_bVideoOutputOn = true;
    m_sink.SetOwner(nullptr);
    Feed();
    EXPECT_EQ(Sent(), Quarters{});
}

} // namespace
