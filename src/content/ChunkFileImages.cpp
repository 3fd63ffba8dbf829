// Picture records: raw pixels, or a JPEG file that the picture library codes through a temporary file.
#include "content/ChunkFile.h"

#include "imaging/ImageFile.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImagePixels.h"

#include <cstring>

namespace {

// A record's type word packs four storage bits on top, four alpha bits, eight bits of quality and
// a 16-bit code. Storage bits aside, 0x01500007 says that alpha follows, that the quality is 0x50,
// or 80, and that the code is 7.
constexpr uint32_t kStorageBits = 0xF0000000;
constexpr uint32_t kAlphaBits = 0x0F000000;
constexpr uint32_t kAlphaFollows = 0x01000000;
constexpr int kQualityShift = 16;
constexpr uint32_t kCodeBits = 0xFFFF;

constexpr std::string_view kJpegPrefix = "ZQTJM";
constexpr int kAlphaByte = 3;

struct RawHeader {
    int32_t width;
    int32_t height;
    int32_t format;
};

/// Whether the data is a JPEG file that is long enough for the picture it announces. The picture library goes by
/// content, so anything else would reach decoders that have no business with a model.
bool IsPlausibleJpeg(ByteSpan data)
{
    // With 64 pixels to a block and 8 blocks to a byte, a file of 1000 bytes may announce up to
    // 512,000 pixels.
    constexpr size_t kMostPixelsPerByte = 8 * 8 * 8; // one bit for a block
    const auto word = [&](size_t at) -> size_t { return data[at] << 8 | data[at + 1]; };
    const auto startsFrame = [](uint8_t marker) { return marker >= 0xC0 && marker <= 0xC2; };

    if (data.size() < 2 || word(0) != 0xFFD8)
        return false;
    // Nine bytes must remain because a frame header is read up to its width, at offsets 7 and 8. A
    // segment's length counts its own two bytes but not the marker, hence the 2 added to each
    // step.
    for (size_t at = 2; at + 9 <= data.size() && data[at] == 0xFF; at += 2 + word(at + 2)) {
        const uint8_t marker = data[at + 1];
        if (startsFrame(marker))
            return word(at + 5) * word(at + 7) <= data.size() * kMostPixelsPerByte;
        // These may stand before the frame: Huffman and quantization tables, the restart interval,
        // application data and comments. Any other marker refuses the file, and so does a 0xFF
        // fill byte.
        const bool isTableOrNote =
            marker == 0xC4 || marker == 0xDB || marker == 0xDD || (marker >= 0xE0 && marker != 0xFF);
        if (!isTableOrNote)
            return false;
    }
    return false;
}

// Needs a picture with four bytes a pixel, which WriteJpegImage checks. JPEG has no alpha channel,
// so the alpha is repeated in three colour channels and becomes a grey picture.
bool SplitAlpha(const ImageRecord& image, ImageRecord* colour, ImageRecord* alpha)
{
    if (!ImageCreate(colour, image.width, image.height, IMAGE_BGR24) ||
        !ImageCreate(alpha, image.width, image.height, IMAGE_BGR24))
        return false;

    const CImagePixels from(image), toColour(*colour), toAlpha(*alpha);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::memcpy(toColour.At(x, y), from.At(x, y), 3);
            std::memset(toAlpha.At(x, y), from.At(x, y)[kAlphaByte], 3);
        }
    }
    return true;
}

// The conversion comes first so that each pixel has a fourth byte to fill. The alpha picture is
// grey, so its first channel is enough.
bool JoinAlpha(ImageRecord* image, const ImageRecord& alpha)
{
    if (alpha.width != image->width || alpha.height != image->height || !ImageConvert(image, IMAGE_BGRA32))
        return false;

    const CImagePixels to(*image), from(alpha);
    for (int y = 0; y < alpha.height; ++y)
        for (int x = 0; x < alpha.width; ++x)
            to.At(x, y)[kAlphaByte] = *from.At(x, y);
    return true;
}

} // namespace

bool CChunkFile::ReadImageRecord(ChunkHeader& header, ImageRecord* image)
{
    if (!image)
        return false;
    // The old picture goes before the read, so a failure cannot leave it looking like the result.
    ImageFree(image);
    return (header.type & kStorageBits) == kStoreJpeg ? ReadJpegImage(header, image) : ReadRawImage(header, image);
}

bool CChunkFile::ReadRawImage(const ChunkHeader& header, ImageRecord* image)
{
    RawHeader raw;
    // The test against the header's size also keeps the subtraction below from wrapping.
    if (header.size > BytesLeft() || header.size < sizeof raw || !Read(&raw, sizeof raw))
        return false;

    const uint64_t dataSize = header.size - sizeof raw;
    const uint64_t rowSize = uint64_t(raw.width) * ImageBytesPerPixel(raw.format);
    // Dividing cannot overflow, as height times row size could. A 10 by 4 picture with 3 bytes a
    // pixel has rows of 30 bytes; if 100 bytes are there, 100 / 30 gives 3 rows and the record is
    // refused.
    if (raw.width < 1 || raw.height < 1 || rowSize == 0 || uint64_t(raw.height) > dataSize / rowSize)
        return false;

    *image = {};
    if (!ImageCreate(image, raw.width, raw.height, raw.format) || !Read(image->data, rowSize * raw.height))
        return false;
    // Steps over surplus bytes behind the pixels, so that reading goes on at the end of the
    // record.
    m_nPosition += dataSize - rowSize * raw.height;
    return true;
}

bool CChunkFile::ReadJpegImage(ChunkHeader& header, ImageRecord* image, int* quality)
{
    // Kept because the caller gets the header back with its type cut down to the code, while the
    // alpha bits are still needed below.
    const uint32_t type = header.type;
    if (!image || (type & kStorageBits) == 0)
        return false;
    if (quality)
        *quality = uint8_t(type >> kQualityShift);
    header.type &= kCodeBits;

    if (!ReadOneJpeg(header, image))
        return false;
    if ((type & kAlphaBits) == 0)
        return true;

    ChunkHeader next;
    COwnedImage alpha;
    // The alpha must be the very next record, and it may not announce alpha of its own, so a pair
    // cannot grow into a chain. If this fails, the picture already holds the colours although the
    // result is false.
    return NextRecord(next) && (next.type & kStorageBits) != 0 && (next.type & kAlphaBits) == 0 &&
           ReadOneJpeg(next, &alpha) && JoinAlpha(image, alpha);
}

bool CChunkFile::ReadOneJpeg(const ChunkHeader& header, ImageRecord* image)
{
    Bytes data;
    if (!ReadRecordData(header, data) || !IsPlausibleJpeg(data))
        return false;
    // The temporary file has to outlive the decoding, so it is a named local and not part of the
    // expression below.
    const CTempFile file(kJpegPrefix, ".jpg");
    return file.Write(data) && ImageReadFile(image, file.Path());
}

bool CChunkFile::WriteImageRecord(std::string_view tag, const ImageRecord* image, uint32_t code, uint32_t storage,
                                  int quality)
{
    if (storage == kStoreJpeg)
        return WriteJpegImage(tag, image, code, quality);
    // A larger code would run into the quality, alpha and storage bits of the type word.
    if (code > kCodeBits)
        return false;
    // Having no picture counts as success and writes no record, which lets WritePackage pass a
    // null thumbnail.
    if (!image || !ImageIsValid(image))
        return true;

    const RawHeader raw{image->width, image->height, image->format};
    if (!WriteRecord(tag, BytesOf(raw), code))
        return false;
    // Rows are added one at a time without any padding, the tight layout that ReadRawImage
    // computes with. The record is finished after the last one.
    const CImagePixels pixels(*image);
    for (int y = 0; y < image->height; ++y)
        if (!WriteRaw({pixels.Row(y), size_t(image->width) * image->bytesPerPixel}))
            return false;
    return FinishRecord();
}

bool CChunkFile::WriteJpegImage(std::string_view tag, const ImageRecord* image, uint32_t code, int quality)
{
    if (code > kCodeBits)
        return false;
    if (!image || !ImageIsValid(image))
        return true;
    if (image->format != IMAGE_BGRA32)
        return WriteOneJpeg(tag, image, code, quality);

    // The colours go first and carry the flag, since ReadJpegImage looks for the alpha in the
    // record that follows. Both records share the tag and the code.
    COwnedImage colour, alpha;
    if (!SplitAlpha(*image, &colour, &alpha) || !WriteOneJpeg(tag, &colour, code | kAlphaFollows, quality) ||
        !WriteOneJpeg(tag, &alpha, code, quality))
        return false;
    --m_header.count; // the pair counts once
    return true;
}

bool CChunkFile::WriteOneJpeg(std::string_view tag, const ImageRecord* image, uint32_t type, int quality)
{
    const CTempFile file(kJpegPrefix, ".jpg");
    // The quality is cut to eight bits so that it cannot spill into the alpha and storage bits. A
    // quality of 80 adds 0x500000 to the type.
    return ImageWriteFile(image, file.Path(), uint8_t(quality)) &&
           WriteFileAsRecord(tag, file.Path(), type | kStoreJpeg | uint8_t(quality) << kQualityShift);
}
