/*
 * Checks filtered resizing against ImageMagick's own output, then the smaller pieces beneath it.
 * ImageResize is tried at many sizes, with formats it cannot filter, and with a library limit that
 * makes it fail midway. The Zoom and MemoryPictures tests go lower, to a single row worked out by
 * hand and to the way stored bytes become RGBA and back.
 */
#include "imaging/ImageResize.h"
#include "TestImages.h"
#include "imaging/Magick.h"
#include "imaging/picture/Zoom.h"
#include "platform/base/Text.h"
#include "support/Sandbox.h"

using testing::ElementsAre;

TEST_IN_EVERY_LAYOUT(FilteredResize);

TEST_P(FilteredResize, AgreesWithImageMagickDownAndUp)
{
    const CTempFolder folder;
    for (const int format : {IMAGE_BGR24, IMAGE_BGRA32}) {
        for (const auto& [width, height] : {std::pair(17, 10), {74, 50}, {5, 61}, {1, 1}, {37, 7}}) {
            COwnedImage image = Noise(37, 21, format);
            // The file is raw bytes without a header, so the command has to state size and depth.
            const std::string path = folder.Write("noise", AsText(PackedRows(image)));
            const bool isTent = format == IMAGE_BGR24;
            // The bytes are really blue first, but the colour channels are filtered alike and come
            // out in the order they went in. Only the place of alpha matters, and it is last in
            // both.
            const char* map = isTent ? "rgb" : "rgba";
            const Bytes expected = Convert(Format("-size 37x21 -depth 8 %s:%s %s-resize %dx%d! %s:-", map, path.c_str(),
                                                  isTent ? "-filter triangle " : "", width, height, map));
            ASSERT_TRUE(ImageResize(&image, width, height));
            EXPECT_LE(LargestDifference(PackedRows(image), expected), 1) << map << " " << width << "x" << height;
        }
    }
}

TEST_P(FilteredResize, OtherFormatsCanOnlyKeepTheirSize)
{
    COwnedImage image = Noise(3, 2, IMAGE_RGB565), dst = Empty();
    const Bytes before = PackedRows(image);
    EXPECT_FALSE(ImageResize(&image, 6, 4));
    EXPECT_FALSE(ImageResize(&image, 0, 4, &dst));
    EXPECT_FALSE(ImageResize(&image, 6, 4, &dst));
    // The refused resize still gave the destination its new shape, 6 by 4 pixels of two bytes, all
    // zero.
    EXPECT_EQ(PackedRows(dst), Bytes(48));
    EXPECT_TRUE(ImageResize(&image, 3, 2, &dst));
    EXPECT_EQ(PackedRows(dst), before);
}

TEST_P(FilteredResize, ASeparateDestinationThatCannotBeFilledIsLeftCleared)
{
    // The library refuses to make the resized picture.
    BeginMagickCall();
    const MagickSizeType widest = GetMagickResourceLimit(WidthResource);
    // The 4-pixel source fits this limit and the 16-pixel result does not. The limit holds for the
    // whole process, so it must be put back before the test ends.
    SetMagickResourceLimit(WidthResource, 8);
    COwnedImage image = Noise(4, 4, IMAGE_BGRA32), dst = Noise(16, 2, IMAGE_BGRA32, 2);
    EXPECT_FALSE(ImageResize(&image, 16, 2, &dst));
    EXPECT_EQ(PackedRows(dst), Bytes(128));
    EXPECT_FALSE(ImageResize(&image, 16, 2));
    // The same seed makes the same noise again, which shows that a failed resize in place leaves
    // the pixels alone.
    EXPECT_EQ(PackedRows(image), PackedRows(Noise(4, 4, IMAGE_BGRA32)));
    SetMagickResourceLimit(WidthResource, widest);
    EXPECT_TRUE(ImageResize(&image, 16, 2, &dst));
}

TEST(Zoom, WeighsGreyRowsWithATentAndRefusesWhatItCannotDo)
{
    // Halving the width stretches the tent to two source pixels each side. Pixel 3 has its centre
    // at 3.5; the targets centred at 3 and 5 weigh it 0.75 and 0.25 out of a total of 2, so 80
    // gives 30 and 10.
    const Bytes grey = {0, 0, 0, 80, 0, 0, 0, 0};
    Bytes result(4);
    ASSERT_TRUE(ZoomPicture(8, 1, 1, grey.data(), 4, 1, result.data()));
    EXPECT_THAT(result, ElementsAre(0, 30, 10, 0));

    EXPECT_FALSE(ZoomPicture(2, 1, 4, grey.data(), 1, 1, result.data()));
    EXPECT_FALSE(ZoomPicture(8, 1, 1, nullptr, 4, 1, result.data()));
    const Picture source = PictureOpen(8, 1, 1, grey.data(), PictureMode::Read);
    const Picture target = PictureOpen(4, 1, 1, nullptr, PictureMode::Write);
    EXPECT_FALSE(Zoom(source, PictureGetBox(source), target, {0, 0, 3, 0}, kTriangleFilter, "unknown"));
}

TEST(MemoryPictures, ReadStoredPixelsAsRgba)
{
    const struct {
        Bytes stored;
        PictureRgba pixel;
    } cases[] = {{{1, 2, 3}, {3, 2, 1, 255}}, {{1, 2, 3, 4}, {3, 2, 1, 255}}, {{0x03, 0x7E}, {255, 132, 25, 255}}};
    // The two-byte case is 0x7E03, low byte first, with five bits a channel: 31, 16 and 3 scale by
    // 255/31 to 255, 132 and 25.
    for (const auto& [stored, pixel] : cases) {
        const Picture picture = PictureOpen(1, 1, stored.size(), stored.data(), PictureMode::Read);
        // With three channels asked for, the stored fourth byte is ignored and alpha reads as 255.
        picture.device->SetChannelCount(3);
        PictureRgba row[1]{};
        picture.device->ReadRowRgba(0, 0, row);
        EXPECT_EQ(row[0], pixel);
    }
}

TEST(MemoryPictures, TakeOnlyRowsThatFitAndHaveNoBoxBeforeTheFirst)
{
    const Picture picture = PictureOpen(2, 1, 3, nullptr, PictureMode::Write);
    const PictureRgba row[] = {{1, 2, 3, 4}};
    PictureSetBox(picture, {0, 0, 8, 8});
    // The arguments are row, then column: row 1 and column 2 both lie outside a 2 by 1 picture,
    // and the single byte written after them is too short for a row.
    picture.device->WriteRowRgba(1, 0, row);
    picture.device->WriteRowRgba(0, 2, row);
    picture.device->WriteRow(0, 0, Bytes{1});
    EXPECT_EQ(picture.device->GetBox(), (PictureBox{-239, -239, -239, -239}));

    // The first accepted row makes the box set earlier visible.
    picture.device->WriteRowRgba(0, 1, row);
    EXPECT_EQ(PictureGetBox(picture), (PictureWindow{0, 0, 8, 8}));
    Bytes pixels(6);
    EXPECT_FALSE(PictureCopyOut(picture, 2, 2, 3, pixels.data()));
    EXPECT_TRUE(PictureCopyOut(picture, 2, 1, 3, pixels.data()));
    // The pixel that was not written stays zero, and the written one is stored blue first without
    // its alpha.
    EXPECT_THAT(pixels, ElementsAre(0, 0, 0, 3, 2, 1));
}
