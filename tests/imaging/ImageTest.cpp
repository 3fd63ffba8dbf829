/*
 * Checks how a CImage is saved, cloned and linked by comparing the bytes of its stream and loading
 * them again. The tests that run in every layout compare only the image's own bytes, because the
 * part before them holds an ID that differs from object to object. The tests of linked images
 * follow when two loads share one object and when the link is given up.
 */
#include "imaging/Image.h"
#include "TestImages.h"
#include "imaging/object/StreamFile.h"
#include "support/Sandbox.h"

TEST_IN_EVERY_LAYOUT(Images);

namespace {

/// The three words before the first record, and CObject's part of an unnamed image's record.
constexpr size_t kStreamHeaderSize = 12;
// Six words of four bytes (length of the class name, ID, length of the name, three links) and the
// six letters of "CImage". A name would add its length, so OwnPart suits only unnamed images.
constexpr size_t kObjectPartSize = 24 + 6;

SmartPointer<CImage> Load(ByteSpan stream, const std::string& folder = {})
{
    // Records are turned into objects by their class name, so the class must be registered before
    // the load.
    CImage::RegisterClassFactory();
    return DynamicCast<CImage>(LoadObjects(stream, folder));
}

Bytes OwnPart(const Bytes& stream)
{
    return Bytes(stream.begin() + kStreamHeaderSize + kObjectPartSize, stream.end());
}

Bytes SaveLinkTo(const std::string& name)
{
    CImage image;
    image.SetName("sky");
    image.SetLinkFile(name);
    const Bytes stream = SaveObjects(image);
    EXPECT_EQ(stream.size(), kStreamHeaderSize + image.GetDiskUsed());
    return stream;
}

} // namespace

TEST_P(Images, RawPixelsSurviveAStreamAsTheyLie)
{
    CImage image(GetParam().storage);
    image.GetImageRecord()->align = GetParam().align;
    image.GetImageRecord()->dpiY = 72;
    image.SetStoredAsJpeg(false);
    const COwnedImage pixels = Holding(1, 2, IMAGE_BGR24, {1, 2, 3, 4, 5, 6});
    ImageCopy(image.GetImageRecord(), &pixels);

    const Bytes stream = SaveObjects(image);
    Bytes expected = {0, 0, 0, 0, uint8_t(GetParam().storage), 0, 0};
    expected.insert(expected.end(),
                    {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, GetParam().align, 0, 96, 0, 0, 0, 72, 0, 0, 0, 1, 0, 0, 0});
    std::ranges::copy(GetParam().align ? Bytes{1, 2, 3, 0, 4, 5, 6, 0} : PackedRows(pixels),
                      std::back_inserter(expected));
    EXPECT_EQ(OwnPart(stream), expected);
    EXPECT_EQ(image.GetDiskUsed(), kObjectPartSize + expected.size());

    const SmartPointer<CImage> loaded = Load(stream);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(OwnPart(SaveObjects(*loaded)), expected);

    // Every cut, and a height or format that the bytes cannot back, fails the load.
    for (size_t size = 0; size < stream.size(); ++size)
        EXPECT_FALSE(Load(ByteSpan(stream).first(size))) << size;
    // The width lies at 7 to 10, the height at 11 to 14, and the format starts at 15. In a top
    // byte, 0x7F makes the size huge and 0xFF makes it negative.
    for (const size_t field : {10, 14, 15}) {
        for (const uint8_t value : {0x7F, 0xFF}) {
            Bytes damaged = stream;
            damaged[kStreamHeaderSize + kObjectPartSize + field] = value;
            EXPECT_FALSE(Load(damaged)) << field;
        }
    }
}

TEST_P(Images, TheJpegBlockHoldsThePixelsAtTheTimeOfSaving)
{
    CImage image(GetParam().storage);
    EXPECT_EQ(OwnPart(SaveObjects(image)), (Bytes{0, 0, 0, 0, uint8_t(GetParam().storage), 0, 1, 0, 0, 0, 0}));

    image.Create(2, 2, IMAGE_BGR24);
    // Sizes the record while the image is still 2 x 2; a JPEG block kept from this call would be
    // out of date at the save.
    image.GetDiskUsed();
    const COwnedImage pixels = Noise(13, 7, IMAGE_BGR24);
    ImageCopy(image.GetImageRecord(), &pixels);
    const Bytes stream = SaveObjects(image);
    EXPECT_EQ(stream.size(), kStreamHeaderSize + image.GetDiskUsed());

    const SmartPointer<CImage> loaded = Load(stream);
    ASSERT_TRUE(loaded);
    EXPECT_LE(LargestDifference(PackedRows(*loaded->GetImageRecord()), PackedRows(pixels)), 4);
    EXPECT_EQ(loaded->GetImageRecord()->storage, GetParam().storage);
}

TEST_P(Images, ACloneHasItsOwnPixelsOnTheHeapAndNoLink)
{
    CImage image(GetParam().storage);
    const COwnedImage pixels = Noise(3, 2, IMAGE_BGRA32);
    ImageCopy(image.GetImageRecord(), &pixels);
    image.GetImageRecord()->dpiX = 300;
    image.SetName("sky");
    image.SetLinkFile("a.png");
    // 24 is 3 x 2 pixels of four bytes, the same in every layout as rows of 12 need no padding; 5
    // is the length of "a.png".
    EXPECT_EQ(image.GetMemoryUsed(), 36 + 24 + 5 + 64u);

    const SmartPointer<CImage> clone = DynamicCast<CImage>(image.Clone());
    // Changes the original after cloning, so shared pixels would show up in the clone.
    image.Mirror(true);
    EXPECT_EQ(PackedRows(*clone->GetImageRecord()), PackedRows(pixels));
    EXPECT_EQ(std::tuple(clone->GetName(), clone->GetLinkFile(), clone->GetImageRecord()->dpiX),
              std::tuple("sky", "", 96));
    EXPECT_TRUE(clone->GetData());
}

TEST(LinkedImages, ShareAFileForAsLongAsTheImageThatLoadedItLinksToIt)
{
    const CTempFolder folder;
    const std::string path = folder.Write("a.png", AsText(Convert("-size 3x2 xc:red png:-")));
    SmartPointer<CImage> first = Load(SaveLinkTo("pics\\a.png"), folder.Path());
    ASSERT_TRUE(first);
    EXPECT_EQ(std::pair(first->GetLinkFile(), first->GetWidth()), std::pair(path, 3));

    SaveLinkTo(path); // another image with that link comes and goes
    // The old folder is gone, but the name resolves to the same path, so the load returns the
    // first image itself.
    EXPECT_EQ(Load(SaveLinkTo("D:\\old\\a.png"), folder.Path()).Get(), first.Get());

    // Giving up the link ends the sharing: the next load has to make a new image.
    first->SetLinkFile("b.png");
    SmartPointer<CImage> second = Load(SaveLinkTo("a.png"), folder.Path());
    EXPECT_NE(second.Get(), first.Get());
    second = nullptr;
    EXPECT_FALSE(ImageLinkRegistry::Find(path));
}

TEST(LinkedImages, AMissingFileLeavesAnEmptyImageAndANote)
{
    const CTempFolder folder;
    const SmartPointer<CImage> image = Load(SaveLinkTo("gone.png"), folder.Path());
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->GetData());
    // The first line of the note holds the image's name, not the link as it was stored.
    EXPECT_EQ(ReadFileText(folder.Path("ImageLoadFailed.txt")),
              "LinkFileName = sky\r\nLocalLinkFileName = " + folder.Path("gone.png") + "\r\n");
}
