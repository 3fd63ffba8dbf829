/*
 * Checks picture files in both directions against an independent reader and writer driven by
 * ImageMagick arguments through Convert. A test makes noise or a crafted file in a temporary
 * folder, passes it through the write, read or JPEG calls, and compares packed rows, so row
 * padding and storage do not matter. The PictureFiles tests repeat for the record layouts, while
 * the PictureReading tests run once and look at resolution, frames and refusals. A refused read
 * has to leave the caller's record as it was, which several tests check by filling in the record
 * first.
 */
#include "imaging/ImageFile.h"
#include "TestImages.h"
#include "platform/base/Folders.h"
#include "support/Sandbox.h"

#include <deque>
#include <filesystem>
#include <sys/stat.h>

using testing::ElementsAre;

TEST_IN_EVERY_LAYOUT(PictureFiles);

TEST_P(PictureFiles, LosslessFormatsKeepEveryPixel)
{
    const CTempFolder folder;
    // The upper-case extension in b.PNG shows that the format is chosen without regard to case.
    const std::pair<const char*, int> cases[] = {
        {"a.png", IMAGE_BGRA32}, {"b.PNG", IMAGE_BGR24}, {"c.bmp", IMAGE_BGR24},
        {"d.tif", IMAGE_BGRA32}, {"e.tga", IMAGE_BGR24}, {"f.pcx", IMAGE_BGR24},
        {"g.ppm", IMAGE_BGR24},  {"h.psd", IMAGE_BGR24}, {"i.ico", IMAGE_BGRA32}};
    for (const auto& [name, format] : cases) {
        const COwnedImage image = Noise(23, 13, format);
        ASSERT_TRUE(ImageWriteFile(&image, folder.Path(name))) << name;
        // The reader under test takes no part here, so a mistake shared by writer and reader
        // cannot hide. The [0] picks the first picture of formats that can hold several, and the
        // raw output has the records' own channel order.
        EXPECT_EQ(Convert(folder.Path(name) + (format == IMAGE_BGR24 ? "[0] bgr:-" : "[0] bgra:-")), PackedRows(image))
            << name;

        COwnedImage read = Empty();
        ASSERT_TRUE(ImageReadFile(&read, folder.Path(name))) << name;
        EXPECT_EQ(read.format, format) << name;
        EXPECT_EQ(PackedRows(read), PackedRows(image)) << name;
    }
}

TEST_P(PictureFiles, JpegBytesAreThoseOfTheFileAndFollowTheQuality)
{
    const CTempFolder folder;
    const COwnedImage image = Noise(23, 13, IMAGE_BGR24);
    const Bytes jpeg = ImageEncodeJpeg(&image, 100);
    ASSERT_TRUE(ImageWriteFile(&image, folder.Path("a.jpg"), 100));
    EXPECT_EQ(ReadFileBytes(folder.Path("a.jpg")), jpeg);
    EXPECT_LT(ImageEncodeJpeg(&image, kDefaultQuality).size(), jpeg.size());
    EXPECT_LT(ImageEncodeJpeg(&image, 20).size(), ImageEncodeJpeg(&image, kDefaultQuality).size());

    COwnedImage read = Empty();
    ASSERT_TRUE(ImageDecodeJpeg(&read, jpeg));
    // JPEG loses a little even at quality 100, so the channels may be off by up to 4.
    EXPECT_LE(LargestDifference(PackedRows(read), PackedRows(image)), 4);
    // These are sound picture bytes but PNG, and the decoder takes JPEG alone.
    EXPECT_FALSE(ImageDecodeJpeg(&read, Convert("xc:red png:-")));
    EXPECT_FALSE(ImageDecodeJpeg(&read, {}));
}

TEST_P(PictureFiles, APathIsOnlyAFileName)
{
    const CTempFolder folder;
    const auto before = std::filesystem::current_path();
    // Characters such as | and @ are special to ImageMagick at the start of a name, so a folder in
    // front would hide them. The working folder belongs to the whole process; the checks below are
    // EXPECT, which carry on after a failure and so reach the line that restores it.
    std::filesystem::current_path(folder.Path());
    const COwnedImage image = Noise(2, 2, IMAGE_BGR24);
    const std::vector<std::string> names = {"gif:a.png", "|touch b.png", "@c.png", "d[1].png",
                                            "e%d.png",   "*.png",        "~.png"};
    COwnedImage read;
    for (const std::string& name : names) {
        EXPECT_TRUE(ImageWriteFile(&image, name) && ImageReadFile(&read, name)) << name;
        EXPECT_TRUE(FileExists(name)) << name;
    }
    // Several of these would work if they were parsed: @c.png exists by now, so a format prefix, a
    // frame index or a wildcard would lead to it. As plain file names they match nothing.
    for (const char* name : {"rose:", "xc:red", "png:@c.png", "@c.png[0]", "?c.png", "-", ""})
        EXPECT_FALSE(ImageReadFile(&read, name)) << name;
    for (const char* name : {"a.svg", "a.pdf", "a.msl", "a", "missing/a.png"})
        EXPECT_FALSE(ImageWriteFile(&image, name)) << name;
    // The explicit length of 6 keeps the zero byte inside the string; a C string would end after
    // the "a".
    EXPECT_FALSE(ImageWriteFile(&image, std::string("a\0.png", 6)));
    // One file for each accepted name, so no refused write left a file and no command in a name
    // made one.
    EXPECT_EQ(ListFiles(folder.Path()).size(), names.size());
    std::filesystem::current_path(before);
}

TEST(PictureReading, GivesResolutionInDpiAndColoursAsRgb)
{
    const CTempFolder folder;
    // 28 pixels per centimetre times 2.54 is 71.12, read as 71. The last two cases give no
    // resolution and are read as 300.
    const std::pair<std::string, int> cases[] = {{"-units PixelsPerCentimeter -density 28 png:", 71},
                                                 {"-units PixelsPerInch -density 150 -colorspace CMYK jpg:", 150},
                                                 {"gif:", 300},
                                                 {"webp:", 300}};
    for (const auto& [options, dpi] : cases) {
        // The extension says BMP in all cases, so the reader has to go by the content.
        Convert("xc:#204080 " + options + folder.Path("misnamed.bmp"));
        COwnedImage image;
        ASSERT_TRUE(ImageReadFile(&image, folder.Path("misnamed.bmp"))) << options;
        EXPECT_EQ(std::pair(image.dpiX, image.dpiY), std::pair(dpi, dpi));
        EXPECT_LE(LargestDifference(PackedRows(image), {0x80, 0x40, 0x20}), 2) << options;
    }
}

TEST(PictureReading, GivesTheFirstFrameOrEachWithItsTimeAndPlace)
{
    const CTempFolder folder;
    const std::string path = folder.Path("a.gif");
    Convert("-delay 5 -size 4x4 xc:red -delay 20 -page +1+2 -size 2x1 xc:lime xc:blue " + path);
    COwnedImage first;
    ASSERT_TRUE(ImageReadFile(&first, path));
    EXPECT_EQ(first.width, 4);

    // A limit of 0 means no limit and gives all three frames; a limit of 2 stops after the second.
    for (const auto& [limit, count] : {std::pair(0, 3), {2, 2}}) {
        // The callback hands out addresses of elements, and a deque keeps them valid while it
        // grows at the end. A vector could move its elements.
        std::deque<COwnedImage> frames;
        std::vector<ImageFrameInfo> infos;
        ASSERT_TRUE(ImageReadFrames(path, limit, [&](const ImageFrameInfo& info) {
            infos.push_back(info);
            return &frames.emplace_back();
        }));
        ASSERT_EQ(std::ssize(frames), count);
        // The second frame comes as its own 2 by 1 pixels, not drawn onto the 4 by 4 canvas; its
        // place is only in the info.
        EXPECT_THAT(PackedRows(frames[1]), ElementsAre(0, 255, 0, 0, 255, 0));
        EXPECT_EQ(std::tuple(infos[0].delay, infos[1].delay, infos[1].x, infos[1].y), std::tuple(5, 20, 1, 2));
    }
}

TEST(PictureReading, RefusesScriptsDamageAndAbsurdSizesAndKeepsTheRecord)
{
    const CTempFolder folder;
    Bytes huge = Convert("-size 8x8 xc:red jpg:-");
    // The marker takes two bytes, the segment length two and the sample precision one, so height
    // and width start at offset 5, high byte first.
    const auto frameHeader = std::ranges::search(huge, Bytes{0xFF, 0xC0}).begin();
    std::ranges::copy(Bytes{0x2A, 0xF8, 0x2A, 0xF8}, frameHeader + 5); // 11000 by 11000
    // Opening a pipe that has no writer normally blocks, so the reader must refuse it before such
    // an open or the test would hang.
    mkfifo(folder.Path("pipe.png").c_str(), 0600);
    const std::string paths[] = {
        folder.Write("huge.jpg", AsText(huge)),
        folder.Write("drawing.png", "push graphic-context\nviewbox 0 0 4 4\npop graphic-context\n"),
        folder.Write("drawing.svg",
                     "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"),
        folder.Write("cut.png", AsText(Convert("rose: png:-")).substr(0, 400)),
        folder.Write("empty.tga", ""),
        folder.Path("pipe.png"),
        folder.Path(),
    };
    COwnedImage image;
    ImageCreate(&image, 3, 3, IMAGE_GRAY8);
    const long peak = PeakMegabytes();
    for (const std::string& path : paths) {
        EXPECT_FALSE(ImageReadFile(&image, path)) << path;
        EXPECT_EQ(std::pair(image.width, image.dpiX), std::pair(3, 0));
    }
    // Decoded at three bytes a pixel, 11000 by 11000 would need 363 MB. Staying below 100 shows
    // that the size is refused before the pixels are allocated.
    EXPECT_LT(PeakMegabytes() - peak, 100);
}

TEST(PictureReading, AReadThatFailsAfterDecodingKeepsTheRecordAsItWas)
{
    const CTempFolder folder;
    const std::string path =
        folder.Write("a.png", AsText(Convert("-size 6x5 xc:red -units PixelsPerInch -density 150 png:-")));
    // The mapped store can make no file where its folder should be.
    const std::string store = PrivateTempFolder() + "ZQTmp";
    ASSERT_TRUE(ReplaceFile(store, ""));
    COwnedImage image;
    image.storage = STORAGE_MAPPED;
    image.dpiX = image.dpiY = 72;
    EXPECT_FALSE(ImageReadFile(&image, path));
    // The file holds 150 dpi, so the 72 shows that nothing read from it reached the record before
    // the store failed.
    EXPECT_EQ(std::tuple(image.width, image.stride, image.dpiX, image.storage), std::tuple(0, 0, 72, STORAGE_MAPPED));

    RemoveFile(store);
    ASSERT_TRUE(ImageReadFile(&image, path));
    EXPECT_EQ(std::tuple(image.width, image.dpiX, image.storage), std::tuple(6, 150, STORAGE_MAPPED));

    // The 90 bytes have room for 6 by 5 pixels of this format, so the refusal is not for lack of
    // space.
    Bytes pixels(6 * 5 * 3);
    ImageRecord attached;
    ImageAttach(&attached, 6, 5, IMAGE_BGR24, false, pixels.data());
    EXPECT_FALSE(ImageReadFile(&attached, path));
    EXPECT_EQ(attached.data, pixels.data());
}
