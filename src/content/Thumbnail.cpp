#include "content/Thumbnail.h"

#include "common/Paths.h"
#include "content/ChunkFile.h"
#include "content/ContentIndex.h"
#include "content/ContentKind.h"
#include "imaging/ImageFile.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImageResize.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPaddingGrey = 200;
constexpr float kThreeQuarters = 0.75f;
/// A picture whose sides differ more would be a line in a huge field of padding.
constexpr int kThinnest = 50;

enum class Search { Found, Absent, Broken };

/// Stops in front of the data of the first "thm" among the counted records.
Search FindThumbnail(CChunkFile& file, ChunkHeader& header)
{
    for (uint32_t record = 0; record < file.GetRecordCount(); ++record) {
        if (!file.NextRecord(header))
            return Search::Broken;
        if (header.Is("thm"))
            return Search::Found;
        if (!file.SkipRecordData(header))
            return Search::Broken;
    }
    return Search::Absent;
}

bool OpenAs(CChunkFile& file, const std::string& path, ContentKind kind)
{
    return file.OpenRead(path) && KindOfSignature(ToLower(file.GetSignature())) == kind;
}

bool HasUsefulShape(const ImageRecord& picture)
{
    const auto [shorter, longer] = std::minmax(picture.width, picture.height);
    return shorter > 0 && longer <= int64_t(shorter) * kThinnest;
}

} // namespace

const CBitmapSet* CThumbnail::LoadData(const std::string& path, int width, int height)
{
    ReleaseData();
    m_bitmaps.emplace();
    return LoadThumbnail(path, {width, height}) ? &*m_bitmaps : nullptr;
}

void CThumbnail::ReleaseData()
{
    m_bitmaps.reset();
    ImageFree(&m_picture);
}

void CThumbnail::GetTipText(const std::string& path, std::string& tip)
{
    CContentInfo info;
    CContentIndex::ReadContentInfo(path, info);
    tip = info.m_strTipText;
}

bool CThumbnail::LoadThumbnail(const std::string& path, CSize size)
{
    const std::string extension = ToLower(ExtensionOf(path));
    const ContentKind kind = KindOfFileName(path);
    bool loaded = true;
    if (kind == ContentKind::Model || extension == ".tjm")
        loaded = LoadModelThumbnail(path);
    else if (kind == ContentKind::Script || extension == ".tps")
        loaded = LoadScriptThumbnail(path);
    else if (extension == ".pak")
        loaded = LoadPackThumbnail(path);
    else if (extension == ".bmp")
        loaded = LoadBmpFile(path);
    else if (extension == ".jpg")
        loaded = LoadJpgFile(path);
    return loaded && ScaleToBitmap(size);
}

bool CThumbnail::LoadModelThumbnail(const std::string& path)
{
    CChunkFile file;
    ChunkHeader header;
    return OpenAs(file, path, ContentKind::Model) && FindThumbnail(file, header) == Search::Found &&
           file.ReadImageRecord(header, &m_picture) && ConvertForScreen() && PadToFourByThree(m_picture);
}

bool CThumbnail::LoadScriptThumbnail(const std::string& path)
{
    CChunkFile file;
    ChunkHeader header;
    const Search search = OpenAs(file, path, ContentKind::Script) ? FindThumbnail(file, header) : Search::Broken;
    if (search == Search::Found && file.ReadImageRecord(header, &m_picture))
        return ConvertForScreen();
    return search != Search::Broken && LoadBmpFile(GetProgramFile("vvsthumb.bmp"));
}

bool CThumbnail::LoadPackThumbnail(const std::string& path)
{
    CChunkFile file;
    ChunkHeader header;
    if (!file.OpenRead(path) || !EqualsNoCase(file.GetSignature(), "pak") || !file.NextRecord(header))
        return false;
    return !header.Is("thm") ||
           (file.ReadImageRecord(header, &m_picture) && ConvertForScreen() && PadToSquare(m_picture));
}

bool CThumbnail::LoadBmpFile(const std::string& path)
{
    return ImageReadFile(&m_picture, path) && ConvertForScreen() && PadToSquare(m_picture);
}

bool CThumbnail::ConvertForScreen()
{
    const ImageFormat format = ScreenFormat();
    return HasUsefulShape(m_picture) && format != IMAGE_GRAY8 &&
           (m_picture.format == format || ImageConvert(&m_picture, format));
}

bool CThumbnail::ScaleToBitmap(CSize size)
{
    if (!ImageIsValid(&m_picture))
        return true;
    const auto resize = m_screenDepth() <= 16 ? ImageResizeNearest : ImageResize;
    return resize(&m_picture, size.cx, size.cy, &m_bitmaps->front());
}

ImageFormat CThumbnail::FormatForDepth(int bits)
{
    return bits == 32 ? IMAGE_BGRA32 : bits == 24 ? IMAGE_BGR24 : bits == 16 ? IMAGE_RGB565 : IMAGE_GRAY8;
}

bool CThumbnail::SetPixel(ImageRecord* picture, int index, int red, int green, int blue, int alpha)
{
    if (!picture || !picture->data || index < 0 || index >= int64_t(picture->width) * picture->height)
        return false;

    const uint8_t bytes[] = {uint8_t(blue), uint8_t(green), uint8_t(red), uint8_t(alpha)};
    const uint16_t word = (bytes[2] >> 3) << 11 | (bytes[1] >> 2) << 5 | bytes[0] >> 3;
    uint8_t* pixel = picture->data + size_t(index) * picture->bytesPerPixel;
    if (picture->format == IMAGE_BGRA32 || picture->format == IMAGE_BGR24)
        std::memcpy(pixel, bytes, picture->bytesPerPixel);
    else if (picture->format == IMAGE_RGB565)
        std::memcpy(pixel, &word, sizeof word);
    else
        return false;
    return true;
}

bool CThumbnail::DrawBorder(ImageRecord* picture)
{
    const auto blacken = [&](int x, int y) { return SetPixel(picture, y * picture->width + x, 0, 0, 0, kOpaque); };
    if (!picture || !blacken(0, 0))
        return false;
    for (int x = 0; x < picture->width; ++x) {
        blacken(x, 0);
        blacken(x, picture->height - 1);
    }
    for (int y = 0; y < picture->height; ++y) {
        blacken(0, y);
        blacken(picture->width - 1, y);
    }
    return true;
}

bool CThumbnail::FillPicture(ImageRecord* picture, int red, int green, int blue, int alpha) const
{
    if (!picture || picture->format != ScreenFormat() || !SetPixel(picture, 0, red, green, blue, alpha))
        return false;
    const size_t size = size_t(picture->width) * picture->height * picture->bytesPerPixel;
    for (size_t filled = picture->bytesPerPixel; filled < size; filled *= 2)
        std::memcpy(picture->data + filled, picture->data, std::min(filled, size - filled));
    return true;
}

bool CThumbnail::PadToFourByThree(COwnedImage& picture) const
{
    if (!HasUsefulShape(picture))
        return false;
    const float ratio = float(picture.height) / float(picture.width);
    if (ratio < kThreeQuarters)
        return PadTo(picture, {picture.width, int(picture.height * (double(kThreeQuarters) / ratio))});
    return PadTo(picture, {int(picture.width * (ratio / double(kThreeQuarters))), picture.height});
}

bool CThumbnail::PadToSquare(COwnedImage& picture) const
{
    const int side = std::max(picture.width, picture.height);
    return HasUsefulShape(picture) && PadTo(picture, {side, side});
}

bool CThumbnail::PadTo(COwnedImage& picture, CSize size) const
{
    if (picture.format != ScreenFormat() || uint64_t(size.cx) * size.cy > kMaxPicturePixels)
        return false;
    if (size == CSize{picture.width, picture.height})
        return true;

    COwnedImage padded;
    if (!ImageCreate(&padded, size.cx, size.cy, picture.format) ||
        !FillPicture(&padded, kPaddingGrey, kPaddingGrey, kPaddingGrey, kOpaque))
        return false;
    ImageCopyRect(&padded, (size.cx - picture.width) / 2, (size.cy - picture.height) / 2, &picture, 0, 0, picture.width,
                  picture.height);
    picture = std::move(padded);
    return true;
}
