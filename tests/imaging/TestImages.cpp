/*
 * Builds test pictures in the layout of the running test and reads them back without padding, so
 * that one expected byte list serves all layouts. Empty sets the layout, Holding creates and fills
 * the rows, and Noise feeds Holding with repeatable bytes.
 */
#include "TestImages.h"

#include "platform/base/Text.h"
#include "support/Process.h"

#include <random>
#include <sys/resource.h>

COwnedImage CLayoutTest::Empty()
{
    COwnedImage image;
    image.storage = GetParam().storage;
    image.align = GetParam().align;
    return image;
}

COwnedImage CLayoutTest::Noise(int width, int height, int format, unsigned seed)
{
    return Holding(width, height, format, NoiseBytes(width * height * ImageBytesPerPixel(format), seed));
}

// packedRows must hold height times rowSize bytes. They are copied row by row because the target's
// rows may be padded.
COwnedImage CLayoutTest::Holding(int width, int height, int format, const Bytes& packedRows)
{
    COwnedImage image = Empty();
    EXPECT_TRUE(ImageCreate(&image, width, height, format));
    const CImagePixels pixels(image);
    const int rowSize = width * image.bytesPerPixel;
    for (int y = 0; y < height; ++y)
        std::copy_n(&packedRows.at(y * rowSize), rowSize, pixels.Row(y));
    return image;
}

std::string LayoutName(const testing::TestParamInfo<Layout>& info)
{
    // The mapped layout also has align set, so the storage must be asked first.
    return info.param.storage == STORAGE_MAPPED ? "Mapped" : info.param.align ? "Padded" : "Packed";
}

Bytes NoiseBytes(size_t count, unsigned seed)
{
    // The standard fixes the output of mt19937, so a seed gives the same bytes with every library.
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

Bytes PackedRows(const ImageRecord& record)
{
    Bytes rows;
    const CImagePixels pixels(record);
    for (int y = 0; ImageIsValid(&record) && y < record.height; ++y)
        rows.insert(rows.end(), pixels.Row(y), pixels.At(record.width, y));
    return rows;
}

int LargestDifference(const Bytes& a, const Bytes& b)
{
    // 256 lies above any difference of two bytes, so it fails every sensible bound.
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return usage.ru_maxrss / 1024;
}

Bytes Convert(const std::string& arguments)
{
    const std::optional<std::string> output = RunCommand(Split("convert " + arguments, ' '));
    EXPECT_TRUE(output) << arguments;
    return output ? Bytes(output->begin(), output->end()) : Bytes();
}
