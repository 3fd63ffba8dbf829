/*
 * Converts a model in one pass over its records. CConversion reads each from the source and writes
 * pictures to the target at once, while ModelNumbers gathers points and attributes for the end.
 * The main picture sets the scale that later background records and the points share, so the order
 * of the records matters.
 */
#include "content/ModelConverter.h"

#include "content/ChunkFile.h"
#include "content/ModelRecords.h"
#include "imaging/ImagePixels.h"
#include "imaging/ImageResize.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kThumbnailSide = 96;

// The points that lie in the picture: the first ones, these eight, and the block's last two.
constexpr int kLeadingPoints = 50;
constexpr int kFurtherPoints[] = {123, 112, 225, 234, 64, 59, 174, 179, 244, 245};

// Scales a 16.16 number and rounds to the nearest unit, with negative halves going towards zero.
// At a scale of 0.5, 3 becomes 1.5 + 0.5 = 2, while -3 becomes -1.5 - 0.499, cut to -1. The clamp
// comes before the cast, which is undefined for values out of range.
int32_t ScaleCoordinate(int32_t value, float scale)
{
    const double scaled = value * (1.0 / kFixedOne) * scale;
    const double rounded = std::trunc(scaled * kFixedOne + (scaled >= 0 ? 0.5 : -double{0.499f}));
    return static_cast<int32_t>(std::clamp<double>(rounded, INT32_MIN, INT32_MAX));
}

// Points outside the leading run and the list keep their stored values.
void ScalePoints(PointBlock& block, float scale)
{
    const auto scalePoint = [&](int index) {
        PointBlock::Point& point = block.points[index];
        point = {ScaleCoordinate(point.x, scale), ScaleCoordinate(point.y, scale)};
    };
    for (int index = 0; index < kLeadingPoints; ++index)
        scalePoint(index);
    std::ranges::for_each(kFurtherPoints, scalePoint);
}

// Keeps the proportions and does not enlarge. With a limit of 400 by 200, 800 by 600 first becomes
// 400 by 300; that is still too high, so the width is worked out again from the original as 800 *
// 200 / 600 = 266. Starting from the original avoids adding up two roundings, the 64-bit products
// cannot overflow, and no side drops below 1.
CSize ShrunkToFit(CSize size, CSize limit)
{
    const auto side = [](int64_t length) { return static_cast<int>(std::max<int64_t>(length, 1)); };
    CSize fitted = size;
    if (fitted.cx > limit.cx)
        fitted = {side(limit.cx), side(int64_t{size.cy} * limit.cx / size.cx)};
    if (fitted.cy > limit.cy)
        fitted = {side(int64_t{size.cx} * limit.cy / size.cy), side(limit.cy)};
    return fitted;
}

/// The products are exact, so a factor that was rounded down loses a pixel.
bool ScalePicture(ImageRecord& picture, double factor, double rounding)
{
    const auto side = [&](int length) { return std::max(static_cast<int>(length * factor + rounding), 1); };
    return ImageResize(&picture, side(picture.width), side(picture.height));
}

/// Moves the alpha of a 32-bit picture into a grey one.
bool TakeMask(ImageRecord& picture, ImageRecord& mask)
{
    constexpr int kAlphaByte = 3;
    if (picture.format != IMAGE_BGRA32 || !ImageCreate(&mask, picture.width, picture.height, IMAGE_BGR24))
        return false;
    const CImagePixels from(picture), to(mask);
    // The exchange takes each alpha value and leaves 255 behind, so the picture stays 32-bit but
    // becomes opaque.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::memset(to.At(x, y), std::exchange(from.At(x, y)[kAlphaByte], 255), mask.bytesPerPixel);
    return true;
}

class CConversion {
public:
    CConversion(int quality, CSize limit, int extra) : m_iQuality(quality), m_limit(limit), m_iExtra(extra) {}

    bool Run(const std::string& source, const std::string& target);

private:
    bool ConvertRecord(ChunkHeader& header);
    bool WriteFigure(ImageRecord& picture);
    bool WritePoints();

    int m_iQuality;
    CSize m_limit;
    int m_iExtra;
    CChunkFile m_source;
    CChunkFile m_target;
    ModelNumbers m_numbers;
    // Stays 1 unless WriteFigure shrinks the main picture.
    float m_fScale = 1;
};

bool CConversion::Run(const std::string& source, const std::string& target)
{
    // The comparison comes first because creating the target over the source would destroy what is
    // to be read.
    if (IsSameFile(source, target) || !m_source.OpenRead(source) || !m_target.Create(target, "xm0") ||
        !EqualsNoCase(m_source.GetSignature(), "cm0"))
        return false;

    bool ok = true;
    for (ChunkHeader header; ok && m_source.NextRecord(header);)
        ok = ConvertRecord(header);
    // The points wait until here because the scale is settled only after the records have gone by.
    // They are written even if a record failed, but the attributes are not.
    return WritePoints() && ok && m_target.WriteRecord("att", BytesOf(m_numbers.attributes)) && m_target.Close();
}

bool CConversion::ConvertRecord(ChunkHeader& header)
{
    COwnedImage picture;
    const auto read = [&] { return m_source.ReadImageRecord(header, &picture); };

    // Brings the longer side to about 96, enlarging small pictures too. For 200 by 100 the factor
    // 96 / 200 is a float just under 0.48, so the result is cut to 95 by 47.
    if (header.Is("thm"))
        return read() && ScalePicture(picture, kThumbnailSide / std::max(picture.width, picture.height), 0) &&
               m_target.WriteImageRecord("thm", &picture);
    if (header.Is("for"))
        return read() && WriteFigure(picture);
    // A background that comes before the "for" record is still scaled by 1.
    if (header.Is("bak"))
        return read() && ScalePicture(picture, m_fScale, 0.5) &&
               m_target.WriteJpegImage("bak", &picture, 0, m_iQuality);
    for (std::string_view tag : {"tee", "ton", "eye"})
        if (header.Is(tag))
            return read() && m_target.WriteImageRecord(tag, &picture, 0, kStoreJpeg, m_iQuality);
    return m_numbers.ReadRecord(m_source, header);
}

bool CConversion::WriteFigure(ImageRecord& picture)
{
    COwnedImage mask;
    // A main picture that is not 32-bit has no mask to give and fails the conversion.
    if (!TakeMask(picture, mask))
        return false;

    const CSize original{picture.width, picture.height};
    const CSize size = ShrunkToFit(original, m_limit);
    if (size != original) {
        // The ratio of the widths serves both directions. If 800 by 600 shrinks to 266 by 200,
        // background and points are scaled by 0.3325, although the heights give 0.3333.
        m_fScale = static_cast<float>(size.cx) / original.cx;
        if (!ImageResize(&picture, size.cx, size.cy) || !ImageResize(&mask, size.cx, size.cy))
            return false;
    }
    return m_target.WriteJpegImage("for", &picture, 0, m_iQuality) &&
           m_target.WriteJpegImage("msk", &mask, 0, m_iQuality) &&
           m_target.WriteRecord("psc", BytesOf(MakeSizeBlock(size, m_iExtra)));
}

bool CConversion::WritePoints()
{
    if (!m_numbers.points)
        return true;
    PointBlock& block = *m_numbers.points;
    ScalePoints(block, m_fScale);
    // The block is stamped with the current version in any case. If it was older, it is still
    // written, but the conversion reports failure.
    const bool current = std::exchange(block.version, PointBlock::kVersion) >= PointBlock::kVersion;
    return WritePointBlock(m_target, block) && current;
}

} // namespace

bool ConvertModelForImport(const std::string& source, const std::string& target, int quality, int maxWidth,
                           int maxHeight, int extra)
{
    return CConversion(quality, {maxWidth, maxHeight}, extra).Run(source, target);
}
