/*
 * Turns a model file into the sprites and points from which a face is animated. Load first
 * collects the file's records, pictures and numbers alike, and then brings the figure and its
 * points to the stage with one common scale, so that they still match. A file without a valid
 * figure or without points is refused, while the other pictures may be missing.
 */
#include "player/face/AvatarModel.h"

#include "content/ChunkFile.h"
#include "content/ContentKind.h"
#include "content/ModelRecords.h"
#include "imaging/ImageRecord.h"
#include "player/face/Pose.h"

#include <cmath>

namespace {

// Irises, teeth and tongues are never drawn larger than this.
constexpr int kLargestPart = 64;

struct ModelRecords {
    COwnedImage figure, mask, background, iris, teeth, tongue;
    ModelNumbers numbers;
};

// Pictures are told by their tags, and whatever is left goes to the numbers. A false result makes
// ReadRecords give up the whole file.
bool ReadRecord(CChunkFile& file, ChunkHeader& header, ModelRecords& records)
{
    const std::pair<std::string_view, ImageRecord*> pictures[] = {
        {"for", &records.figure}, {"msk", &records.mask},  {"bak", &records.background},
        {"eye", &records.iris},   {"tee", &records.teeth}, {"ton", &records.tongue},
    };
    for (const auto& [tag, picture] : pictures)
        if (header.Is(tag))
            return file.ReadImageRecord(header, picture);
    return header.Is("att") ? records.numbers.ReadAttributes(file, header) : records.numbers.ReadRecord(file, header);
}

bool ReadRecords(const std::string& path, ModelRecords& records)
{
    CChunkFile file;
    if (!file.OpenRead(path) || KindOfSignature(file.GetSignature()) != ContentKind::Model)
        return false;
    for (ChunkHeader header; file.NextRecord(header);)
        if (!ReadRecord(file, header, records))
            return false;
    return ImageIsValid(&records.figure) && records.numbers.points;
}

CSize Scaled(const ImageRecord& picture, float scale)
{
    // No side falls to 0: 3 pixels at a scale of 0.1 round to 0 and become 1.
    const auto side = [&](int length) { return std::max(static_cast<int>(std::lround(length * scale)), 1); };
    return {side(picture.width), side(picture.height)};
}

CSprite MakePart(ImageRecord& picture)
{
    // With kLargestPart among the candidates, parts are shrunk but never enlarged: 128 x 96
    // becomes 64 x 48, and 40 x 30 stays. It also keeps the divisor above 0 when there is no
    // picture.
    const int longest = std::max({picture.width, picture.height, kLargestPart});
    return CSprite::FromImage(picture, Scaled(picture, static_cast<float>(kLargestPart) / longest));
}

/// The middle of the picture fills the frame. A soft grey shows where there is none.
CSprite MakeBackground(const ImageRecord& picture)
{
    CSprite scenery;
    COwnedImage middle;
    if (ImageIsValid(&picture)) {
        // One side is cut and the other kept whole. From 1000 x 300 the width is 300 * 320 / 240 =
        // 400, the height would be 750 and is held to 300, and the cut starts at x = 300. The
        // products are 64-bit so that large pictures do not overflow them.
        const int width =
            std::clamp<int64_t>(int64_t{picture.height} * kFrameSize.cx / kFrameSize.cy, 1, picture.width);
        const int height =
            std::clamp<int64_t>(int64_t{picture.width} * kFrameSize.cy / kFrameSize.cx, 1, picture.height);
        if (ImageCreate(&middle, width, height, picture.format))
            ImageCopyRect(&middle, 0, 0, &picture, (picture.width - width) / 2, (picture.height - height) / 2, width,
                          height);
        scenery = CSprite::FromImage(middle, kFrameSize);
    }

    CSprite background(kFrameSize);
    for (int y = 0; y < kFrameSize.cy; ++y) {
        const Texel grey = Blend(0xFFDDE3EA, 0xFFA9B4C2, static_cast<float>(y) / kFrameSize.cy);
        for (int x = 0; x < kFrameSize.cx; ++x)
            background.Row(y)[x] = scenery.IsEmpty() ? grey : Over(scenery.Row(y)[x], grey);
    }
    return background;
}

// 0 counts as not given and leaves the motion whole; 50 gives 0.5, and anything from 120 on gives
// 1.2.
float MotionOf(uint32_t percent)
{
    return percent == 0 ? 1 : std::min(percent, 120u) / 100.0f;
}

} // namespace

std::optional<AvatarModel> AvatarModel::Load(const std::string& path)
{
    ModelRecords records;
    if (!ReadRecords(path, records))
        return std::nullopt;

    // The tighter side decides: 960 x 1440 gives min(0.5, 0.25), hence a figure of 240 x 360.
    const float scale = std::min(static_cast<float>(kStageSize.cx) / records.figure.width,
                                 static_cast<float>(kStageSize.cy) / records.figure.height);
    const CSize size = Scaled(records.figure, scale);
    std::array<Vec2, FacePoints::kCount> list;
    for (size_t i = 0; i < list.size(); ++i) {
        const PointBlock::Point point = records.numbers.points->points[i];
        list[i] = Vec2{static_cast<float>(point.x), static_cast<float>(point.y)} * (scale / kFixedOne);
    }
    const std::optional<FacePoints> points = FacePoints::FromList(list, size);
    if (!points)
        return std::nullopt;

    const AttributeBlock& attributes = records.numbers.attributes;
    AvatarModel model{
        .figure = CSprite::FromImage(records.figure, size, ImageIsValid(&records.mask) ? &records.mask : nullptr),
        .background = MakeBackground(records.background),
        .points = *points,
        .iris = MakePart(records.iris),
        .teeth = MakePart(records.teeth),
        .tongue = MakePart(records.tongue),
        .headMotion = MotionOf(attributes[kHeadMotionPercent]),
        .mouthMotion = MotionOf(attributes[kMouthMotionPercent]),
    };
    if (model.figure.IsEmpty())
        return std::nullopt;
    // 0 keeps the default colour, and any other is made opaque.
    if (attributes[kThroatColor] != 0)
        model.throat = attributes[kThroatColor] | kFullAlpha;
    return model;
}
