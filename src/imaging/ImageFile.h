// Picture files and JPEG data, read and written through ImageMagick. Safe on any thread.
//
// A path is only ever the name of a file, and only common raster formats are handled. A picture
// with an alpha channel is read as IMAGE_BGRA32, any other as IMAGE_BGR24, top row first and with the
// resolution that it states (300 dpi when it states no unit). A picture is read into new pixels, which
// replace the record's only when all went well: a failed read changes no record, and one that wraps the
// caller's pixels (ImageAttach) takes none.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/base/Files.h"

#include <functional>

/// A picture that declares more pixels than this, over all frames read, is refused.
constexpr uint64_t kMaxPicturePixels = 100'000'000;

/// Any negative quality leaves the choice to the library; otherwise it is from 0 to 100.
constexpr int kDefaultQuality = -1;

/// Reads the first frame of a file.
bool ImageReadFile(ImageRecord* record, const std::string& path);

/// Writes a 24- or 32-bit record in the format that the extension names.
bool ImageWriteFile(const ImageRecord* record, const std::string& path, int quality = kDefaultQuality);

/// The same two for the bytes of a JPEG file; a failed encoding gives none.
bool ImageDecodeJpeg(ImageRecord* record, ByteSpan jpeg);
Bytes ImageEncodeJpeg(const ImageRecord* record, int quality);

/// What a file says about one of its frames.
struct ImageFrameInfo {
    int32_t delay; // in hundredths of a second
    int32_t x, y;  // its place on the animation's canvas
    uint32_t disposal;
    uint8_t background[3]; // blue, green, red
};

/// Reads the frames of a file in order: all of them, or the first `frameLimit` if that is above 0. For each one
/// `nextRecord` gives the record that receives it.
bool ImageReadFrames(const std::string& path, int frameLimit,
                     const std::function<ImageRecord*(const ImageFrameInfo&)>& nextRecord);

/// 0 for what is no file; at most UINT32_MAX.
uint32_t FileSize(const std::string& path);
inline void FileDelete(const std::string& path)
{
    RemoveFile(path);
}
