/*
 * Submits pictures to a frame store and checks what it renders from them: colours, placement, byte
 * layouts and which settings it accepts. Pictures go in by Submit in varying formats, sizes and
 * row orders, and come out at the size the caller asks for, mostly through RenderFrame as pixels
 * that can be compared. One test lets several threads submit while another renders, and the last
 * goes through the virtual camera, which has a store of its own.
 */
#include "components/vircam/FrameStore.h"
#include "components/vircam/ZQVirDev.h"
#include "imaging/ImageKernels.h"
#include "support/testcamera/TestPicture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <thread>

namespace {

/// The smallest rectangle around what is not black.
CRect LitArea(const CameraFrame& frame)
{
    // Starts inside out, so that the first lit pixel sets all four sides. Right and bottom are
    // exclusive, and an entirely black frame leaves width, height, 0, 0. Rows are visited
    // downwards, so the bottom needs no maximum.
    CRect area = {frame.size.cx, frame.size.cy, 0, 0};
    for (int y = 0; y < frame.size.cy; ++y) {
        for (int x = 0; x < frame.size.cx; ++x) {
            if (frame.At(x, y) != Rgb{})
                area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1};
        }
    }
    return area;
}

TEST(FrameStore, IsBlackUntilAFrameWithPixelsComes)
{
    CFrameStore frames;
    frames.Submit(ImageRecord{}, false);
    COwnedImage unknown;
    ImageCreate(&unknown, 8, 8, IMAGE_FORMAT4);
    // Filled with a value other than zero, so that the frame would not be black if this format
    // were drawn after all.
    std::fill_n(unknown.data, 8 * 8 * 2, 200);
    frames.Submit(unknown, false);
    EXPECT_TRUE(RenderFrame(frames, {320, 240}).IsBlack());
}

TEST(FrameStore, ShowsEveryFormatAndRowOrderUpright)
{
    for (const int format : {IMAGE_BGRA32, IMAGE_BGR24}) {
        for (const bool bottomUp : {false, true}) {
            CFrameStore frames;
            {
                // The picture ends with this block, before anything is rendered, so the store has
                // to hold a copy of the pixels.
                COwnedImage picture = MakeTestPicture({161, 121}); // with padded rows
                ASSERT_TRUE(ImageConvert(&picture, format));
                if (bottomUp)
                    ImageMirror(&picture, true);
                frames.Submit(picture, bottomUp);
            }
            EXPECT_TRUE(RenderFrame(frames, {320, 240}).Shows(kTestCameraQuarters)) << format << " " << bottomUp;
        }
    }
}

TEST(FrameStore, FitsAnySizeInTheMiddleWithItsAspectKept)
{
    // The lit area follows from the smaller of the two scales. 1920x1080 shrinks by 6 to 320x180,
    // which leaves 30 rows above and below; 100x400 becomes 60x240 with 130 columns on either
    // side. 5000x1 would be less than a row high and still gets one, at (240 - 1) / 2 = 119.
    const struct {
        CSize picture;
        CRect lit;
    } cases[] = {
        {{320, 240}, {0, 0, 320, 240}}, {{1920, 1080}, {0, 30, 320, 210}}, {{100, 400}, {130, 0, 190, 240}},
        {{1, 1}, {40, 0, 280, 240}},    {{5000, 1}, {0, 119, 320, 120}},   {{1, 5000}, {159, 0, 160, 240}},
    };
    CFrameStore frames; // one for all: nothing of a frame may stay behind in the next
    for (const auto& [picture, lit] : cases) {
        frames.Submit(MakeTestPicture(picture), false);
        EXPECT_EQ(LitArea(RenderFrame(frames, {320, 240})), lit) << picture.cx << "x" << picture.cy;
    }
}

TEST(FrameStore, WritesBothYuvLayoutsWithinOneStepOfTheStandard)
{
    constexpr CSize kSize = {70, 4}; // more than a vector's worth, with padded rows
    // The I420 rows are rounded up to a multiple of four: 70 bytes of luma to 72, and 35 of chroma
    // to 36.
    constexpr int kStride = 72, kChromaStride = 36;
    // Gives blue, green and red. The colour is the same within each block of 2x2 pixels, so the
    // halved chroma has nothing to blend. There are 35 blocks in a row, and block 8, the first
    // after the corners, is (40, 216, 184).
    const auto colorAt = [](int x, int y) {
        const int block = x / 2 + y / 2 * kSize.cx / 2; // the first eight are the corners of the colour cube
        return block < 8 ? std::array{block & 1 ? 255 : 0, block & 2 ? 255 : 0, block & 4 ? 255 : 0}
                         : std::array{block * 37 % 256, block * 91 % 256, block * 151 % 256};
    };
    COwnedImage picture;
    ASSERT_TRUE(ImageCreate(&picture, kSize.cx, kSize.cy, IMAGE_BGR24));
    for (int i = 0; i < kSize.cx * kSize.cy; ++i)
        std::ranges::copy(colorAt(i % kSize.cx, i / kSize.cx), picture.data + 3 * i);

    CFrameStore frames;
    frames.Submit(picture, false);
    Bytes yuy2(FrameBytes(PixelFormat::Yuy2, kSize)), i420(FrameBytes(PixelFormat::I420, kSize));
    frames.Render(kSize, PixelFormat::Yuy2, yuy2.data());
    frames.Render(kSize, PixelFormat::I420, i420.data());

    for (int i = 0; i < kSize.cx * kSize.cy; ++i) {
        const int x = i % kSize.cx, y = i / kSize.cx;
        const auto [blue, green, red] = colorAt(x, y);
        // Video range: luma runs from 16 to 235, chroma from 16 to 240 around 128. Pure blue has a
        // gray of 29.07, so its luma is 41, u is 240 and v is 110.
        const double gray = 0.114 * blue + 0.587 * green + 0.299 * red;
        const double luma = 16 + gray * 219 / 255;
        const double u = 128 + (blue - gray) / 1.772 * 224 / 255, v = 128 + (red - gray) / 1.402 * 224 / 255;
        // Two pixels share four bytes, Y U Y V. A row takes 140 bytes, already a multiple of four,
        // so the index needs no stride.
        const uint8_t* pair = &yuy2[i / 2 * 4];
        // The U plane follows 72 * 4 bytes of luma. V lies 36 * 2 bytes after U.
        const uint8_t* chroma = &i420[kStride * kSize.cy + y / 2 * kChromaStride + x / 2];
        const auto near = [](double value) { return testing::DoubleNear(value, 1); };
        const auto expected = testing::ElementsAre(near(luma), near(u), near(v));
        ASSERT_THAT((std::vector<double>{1.0 * pair[x % 2 * 2], 1.0 * pair[1], 1.0 * pair[3]}), expected) << i;
        ASSERT_THAT((std::vector<double>{1.0 * i420[y * kStride + x], 1.0 * chroma[0],
                                         1.0 * chroma[kChromaStride * kSize.cy / 2]}),
                    expected)
            << i;
    }
}

TEST(FrameStore, IgnoresSizesAndRatesThatNoCameraHas)
{
    CFrameStore frames;
    // Odd sides are rounded down to even ones, giving 640x480, and a rate below one is accepted.
    // The values in the loops must leave both as they are.
    frames.SetSize({641, 481});
    frames.SetRate(0.5);
    for (const CSize size : {CSize{0, 0}, CSize{-640, 480}, CSize{640, 100000}})
        frames.SetSize(size);
    for (const double rate : {0.0, -1.0, 1e9, std::nan("")})
        frames.SetRate(rate);
    EXPECT_EQ(frames.GetMode(), (OutputMode{{640, 480}, 0.5}));
}

TEST(FrameStore, NeverMixesFramesOfSeveralThreads)
{
    CFrameStore frames;
    // Declared after the store, so the threads are stopped and joined before it goes.
    std::vector<std::jthread> sources;
    for (const int n : {1, 2, 3}) {
        sources.emplace_back([&frames, n](std::stop_token stop) {
            const Rgb gray = {n * 60, n * 60, n * 60};
            // Each source has one gray, 60, 120 or 180, and the shape of the rendered frame, so
            // there are no black margins. A spread above 2 therefore means that two frames were
            // mixed.
            const COwnedImage picture = MakeTestPicture({n * 32, n * 24}, {gray, gray, gray, gray});
            while (!stop.stop_requested()) {
                frames.Submit(picture, n == 2);
                std::this_thread::yield();
            }
        });
    }
    for (int i = 0; i < 500; ++i) {
        const auto [darkest, brightest] = std::ranges::minmax(RenderFrame(frames, {64, 48}).pixels);
        ASSERT_LE(brightest - darkest, 2);
    }
}

TEST(VirtualCamera, WithNoWayOutSaysWhatToInstallAndStillHasItsFrames)
{
    if (FolderExists("/sys/module/v4l2loopback"))
        GTEST_SKIP() << "this machine has a way out";
    // Begins before the camera is built, to catch what its constructor prints. The pattern allows
    // one line, with both names in this order.
    testing::internal::CaptureStderr();
    const CVirtualCamera camera;
    const COwnedImage picture = MakeTestPicture({320, 240});
    ZQVirDev_SetOutputSize(640, 480);
    ZQVirDev_SubmitFrame(&picture, false);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("[^\n]*pipewire[^\n]*v4l2loopback[^\n]*\n"));
    EXPECT_EQ(RenderFrame(VirtualCameraFrames(), {320, 240}).GetQuarters(), kTestCameraQuarters);
}

} // namespace
