// The library never sees a path, in which it would find coder names, commands and frame lists, and never chooses a
// coder, some of which run scripts or open other files: it gets bytes, and the name of a coder from the table below.
#include "imaging/ImageFile.h"

#include "imaging/KernelSupport.h"
#include "imaging/Magick.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace std::string_view_literals;

/// More than the largest picture takes without compression.
constexpr uintmax_t kMaxFileSize = 5 * kMaxPicturePixels;
constexpr int kDpiWithoutUnit = 300;
constexpr float kCentimetersPerInch = 2.54f;

struct RasterFormat {
    const char* coder;
    std::string_view extension;
    std::string_view signature; // empty where the format has none to rely on
};

constexpr RasterFormat kJpeg = {"JPEG", ".jpg", "\xFF\xD8\xFF"};
// Searches by name and by content both return the first entry that fits, and each looks at its own
// column, so a row's extension and signature need not belong together: a .tif file that begins
// with "MM" is found through the .tiff row. The two TIFF signatures need the sv suffix because
// they contain a zero byte, at which a plain literal would be cut short.
constexpr RasterFormat kFormats[] = {
    kJpeg,
    {"JPEG", ".jpeg", kJpeg.signature},
    {"JPEG", ".jpe", kJpeg.signature},
    {"PNG", ".png", "\x89PNG"},
    {"GIF", ".gif", "GIF8"},
    {"BMP", ".bmp", "BM"},
    {"TIFF", ".tif", "II*\0"sv},
    {"TIFF", ".tiff", "MM\0*"sv},
    {"WEBP", ".webp", "RIFF"},
    {"PSD", ".psd", "8BPS"},
    {"ICO", ".ico"},
    {"PCX", ".pcx"},
    {"TGA", ".tga"},
    {"PBM", ".pbm"},
    {"PGM", ".pgm"},
    {"PPM", ".ppm"},
};

const RasterFormat* FindFormat(const std::function<bool(const RasterFormat&)>& fits)
{
    const auto* found = std::ranges::find_if(kFormats, fits);
    return found != std::end(kFormats) ? found : nullptr;
}

const RasterFormat* FormatOfName(const std::string& path)
{
    return FindFormat([&](const RasterFormat& format) { return EndsWithNoCase(path, format.extension); });
}

const RasterFormat* FormatOfContent(ByteSpan content)
{
    return FindFormat([&](const RasterFormat& format) {
        // Every text starts with the empty one, so without the first test a format that has no
        // signature would claim any content.
        return !format.signature.empty() && AsText(content).starts_with(format.signature);
    });
}

// A std::string can hold a zero byte, but a C string ends there. "a.txt", a zero and ".jpg" would
// pass for a JPEG name in FormatOfName while the system opened a.txt.
bool IsUsablePath(const std::string& path)
{
    return path.find('\0') == std::string::npos;
}

using MagickOptions = CHandle<ImageInfo, DestroyImageInfo>;

MagickOptions OptionsFor(const RasterFormat& format)
{
    MagickOptions options(AcquireImageInfo());
    CopyMagickString(options->magick, format.coder, MaxTextExtent);
    // The "JPEG:" form of a file name is how ImageMagick is told the coder explicitly.
    CopyMagickString(options->filename, Format("%s:", format.coder).c_str(), MaxTextExtent);
    return options;
}

// Adds up all frames, so that many small ones count like one large picture: 100 frames of 1000 x
// 1000 just pass, 101 do not. The sum is a double because a product of declared sizes could
// overflow an integer. A null list, from a failed ping, sums to 0 and is refused.
bool HasSensibleSize(const Image* frames)
{
    double pixels = 0;
    for (const Image* frame = frames; frame; frame = frame->next)
        pixels += static_cast<double>(frame->columns) * static_cast<double>(frame->rows);
    return pixels > 0 && pixels <= kMaxPicturePixels;
}

// Reads the data twice with the same options: first the sizes alone, then, if HasSensibleSize
// accepts them, the pixels. The result is null on failure, otherwise a list of frames linked by
// `next`.
MagickImage Decode(ByteSpan content, const RasterFormat& format, int frameLimit)
{
    if (content.empty())
        return nullptr;
    const MagickException exception = BeginMagickCall();
    const MagickOptions options = OptionsFor(format);
    // The field is unsigned, so a negative limit would turn into a huge number; 0 sets no limit.
    options->number_scenes = std::max(frameLimit, 0);

    // A ping reads the sizes and takes no memory for pixels.
    if (!HasSensibleSize(MagickImage(PingBlob(options.get(), content.data(), content.size(), exception.get())).get()))
        return nullptr;
    return MagickImage(BlobToImage(options.get(), content.data(), content.size(), exception.get()));
}

// The content decides the coder and the name is asked just when no signature fits, so a PNG file
// called x.jpg is read as PNG. A missing file needs no test of its own: its size counts as 0, its
// content is empty, and Decode returns null for that.
MagickImage DecodeFile(const std::string& path, int frameLimit)
{
    if (!IsUsablePath(path) || FileSize(path) > kMaxFileSize)
        return nullptr;
    const Bytes content = ReadFileBytes(path).value_or(Bytes());
    const RasterFormat* format = FormatOfContent(content);
    if (!format)
        format = FormatOfName(path);
    return format ? Decode(content, *format, frameLimit) : nullptr;
}

Bytes Encode(const ImageRecord* record, const RasterFormat& format, int quality)
{
    const MagickImage image = CreateMagickImage(record);
    if (!image)
        return {};
    const MagickException exception = BeginMagickCall();
    const MagickOptions options = OptionsFor(format);
    // A negative quality leaves the library's defaults in both structures.
    if (quality >= 0)
        options->quality = image->quality = quality;
    CopyMagickString(image->magick, format.coder, MaxTextExtent);

    size_t size = 0;
    // The library allocated this buffer, so its own function must release it; the caller gets a
    // copy.
    const CHandle<uint8_t, RelinquishMagickMemory> bytes(
        ImageToBlob(options.get(), image.get(), &size, exception.get()));
    return bytes ? Bytes(bytes.get(), bytes.get() + size) : Bytes();
}

int32_t DpiOf(double resolution, ResolutionType unit)
{
    if (unit == UndefinedResolution)
        return kDpiWithoutUnit;
    // The cast cuts off the fraction, and a resolution per centimetre rarely converts to a whole
    // number: 118.11 x 2.54 is 299.9994, which would become 299 without the added half.
    const double dpi = unit == PixelsPerCentimeterResolution ? resolution * kCentimetersPerInch + 0.5 : resolution;
    // A value outside the range of int32_t must not reach the cast, whose result would be
    // undefined. Such values, negative ones and NaN give 0.
    return dpi > 0 && dpi < INT32_MAX ? static_cast<int32_t>(dpi) : 0;
}

// Accepts null for either argument, so callers pass on the result of a failed decoding, or of a
// callback that gave no record, without a test. The frame itself may be changed here, as its
// colours are transformed in place.
bool TakeFrame(Image* frame, ImageRecord* record)
{
    if (!frame || !record)
        return false;
    // Printers' JPEG and TIFF files hold other channels than red, green and blue.
    const bool isRgb = frame->colorspace == sRGBColorspace || frame->colorspace == RGBColorspace ||
                       frame->colorspace == GRAYColorspace;
    if (!isRgb && !TransformImageColorspace(frame, sRGBColorspace))
        return false;
    // Into a new record, which replaces this one only when all of the frame is in it.
    return ImageProduce(record, nullptr, static_cast<int>(frame->columns), static_cast<int>(frame->rows),
                        frame->matte ? IMAGE_BGRA32 : IMAGE_BGR24, [frame](ImageRecord& read) {
                            read.dpiX = DpiOf(frame->x_resolution, frame->units);
                            read.dpiY = DpiOf(frame->y_resolution, frame->units);
                            return ExportMagickImage(*frame, read);
                        });
}

ImageFrameInfo InfoOf(const Image& frame)
{
    const PixelPacket& background = frame.background_color;
    return {.delay = static_cast<int32_t>(frame.delay),
            .x = static_cast<int32_t>(frame.page.x),
            .y = static_cast<int32_t>(frame.page.y),
            .disposal = frame.dispose,
            .background = {ScaleQuantumToChar(background.blue), ScaleQuantumToChar(background.green),
                           ScaleQuantumToChar(background.red)}};
}

} // namespace

bool ImageReadFile(ImageRecord* record, const std::string& path)
{
    return TakeFrame(DecodeFile(path, 1).get(), record);
}

// The picture is encoded completely in memory before the file is touched, so an unknown extension
// or a failed encoding leaves an existing file as it was.
bool ImageWriteFile(const ImageRecord* record, const std::string& path, int quality)
{
    const RasterFormat* format = IsUsablePath(path) ? FormatOfName(path) : nullptr;
    const Bytes content = format ? Encode(record, *format, quality) : Bytes();
    return !content.empty() && ReplaceFile(path, content);
}

bool ImageDecodeJpeg(ImageRecord* record, ByteSpan jpeg)
{
    return TakeFrame(Decode(jpeg, kJpeg, 1).get(), record);
}

Bytes ImageEncodeJpeg(const ImageRecord* record, int quality)
{
    return Encode(record, kJpeg, quality);
}

// Stops at the first frame that fails, and the records filled before it keep their new pictures:
// false after frame 3 means that frames 1 and 2 were delivered. A file that yields no frame is a
// failure too.
bool ImageReadFrames(const std::string& path, int frameLimit,
                     const std::function<ImageRecord*(const ImageFrameInfo&)>& nextRecord)
{
    const MagickImage frames = DecodeFile(path, frameLimit);
    int count = 0;
    for (Image* frame = frames.get(); frame && (frameLimit <= 0 || count < frameLimit); frame = frame->next, ++count) {
        if (!TakeFrame(frame, nextRecord(InfoOf(*frame))))
            return false;
    }
    return count > 0;
}

uint32_t FileSize(const std::string& path)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    // The error must be looked at first: on failure file_size returns the largest uintmax_t, which
    // the limit would turn into UINT32_MAX instead of 0.
    return error ? 0 : static_cast<uint32_t>(std::min<uintmax_t>(size, UINT32_MAX));
}
