#include "video/media/VideoFramer.h"
#include "imaging/ImageFitting.h"

#include <gmock/gmock.h>

namespace {

Bytes WhiteFrame(CSize size)
{
    return Bytes(ImageStride(size.cx, IMAGE_BGR24, true) * size.cy, 255);
}

CRect WhiteAreaOf(const ImageRecord& image)
{
    CRect area = {image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.data[y * image.stride + x * 3])
                area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1};
        }
    }
    return area;
}

TEST(VideoFramer, AVideoIsCentredOnA43Canvas)
{
    const struct {
        CSize video, canvas;
        CRect picture;
    } cases[] = {
        {{640, 360}, {640, 480}, {0, 60, 640, 420}}, {{480, 640}, {853, 640}, {186, 0, 666, 640}},
        {{640, 480}, {640, 480}, {0, 0, 640, 480}},  {{500, 400}, {500, 375}, {0, 0, 500, 375}},
        {{33, 33}, {43, 33}, {5, 0, 38, 33}},
    };
    CVideoFramer framer;
    for (const auto& [video, canvas, picture] : cases) {
        const Bytes pixels = WhiteFrame(video);
        framer.Reset(video);
        const ImageRecord sent = framer.Compose(pixels, video).value();
        EXPECT_EQ(SizeOf(sent), canvas) << video.cx;
        EXPECT_EQ(WhiteAreaOf(sent), picture) << video.cx;
    }
}

TEST(VideoFramer, ShortAndEmptyFramesAreDropped)
{
    const Bytes pixels = WhiteFrame({6, 4});
    CVideoFramer framer;
    framer.Reset({6, 4});
    EXPECT_FALSE(framer.Compose(ByteSpan(pixels).subspan(1), {6, 4}));
    EXPECT_FALSE(framer.Compose(pixels, {0, 0}));
    framer.Reset({0, 0});
    EXPECT_FALSE(framer.Compose(pixels, {6, 4}));
}

TEST(VideoFramer, EachTakenFrameMovesTheDueTimeOnByAStep)
{
    CVideoFramer framer;
    framer.SetFrameStep(0.1f);
    const auto take = [&](std::vector<double> times) {
        std::erase_if(times, [&](double time) { return !framer.TakeFrame(time); });
        return times;
    };
    EXPECT_THAT(take({0, 0.04, 0.08, 0.12, 0.16, 0.5, 0.54}), testing::ElementsAre(0.04, 0.12, 0.5, 0.54));
    EXPECT_FLOAT_EQ(framer.GetPosition(), 0.54f);
    framer.MoveTo(30);
    EXPECT_THAT(take({29.96, 30, 30.04, 30.08}), testing::ElementsAre(30.04));
}

// A resume starts from the position; were it the frame taken last, seconds of sound would be heard twice.
TEST(VideoFramer, ThePositionIsThatOfTheNewestFrameTakenOrNot)
{
    CVideoFramer framer;
    framer.SetFrameStep(4);
    std::vector<int> taken;
    for (int frame = 1; frame <= 162; ++frame) {
        if (framer.TakeFrame(frame / 25.0))
            taken.push_back(frame);
    }
    EXPECT_THAT(taken, testing::ElementsAre(1, 101));
    EXPECT_FLOAT_EQ(framer.GetPosition(), 6.48f);
}

} // namespace
