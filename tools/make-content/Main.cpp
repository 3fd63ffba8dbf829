// Builds one file of the shipped content from its art. docs/formats.md describes both.
#include "Description.h"
#include "Drawing.h"
#include "Synthesizer.h"
#include "content/ChunkFile.h"
#include "content/ModelRecords.h"
#include "content/Package.h"
#include "imaging/ImageFile.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImageResize.h"
#include "platform/base/Text.h"
#include "player/EmotionScript.h"
#include "player/LipTrack.h"
#include "player/face/FaceRenderer.h"

#include <cmath>

namespace {

constexpr const char* kUsage = "usage: make-content model TARGET ART MOUTH.svg [EMOTION...]\n"
                               "                    script TARGET ART\n"
                               "                    picture TARGET FILE.svg WIDTH HEIGHT\n"
                               "                    package TARGET MODEL\n"
                               "                    sheet TARGET.png MODEL\n"
                               "ART.svg is the drawing, and ART.txt describes it.";

constexpr CSize kModelThumbnail{96, 72};
constexpr CSize kScriptThumbnail{96, 96};

/// The lines that mark a face, and how many points each has, in the order of the point block.
constexpr std::pair<std::string_view, size_t> kPointLines[] = {{"head", 4}, {"face", 4},    {"nose", 1},   {"brows", 6},
                                                               {"eyes", 8}, {"sockets", 8}, {"irises", 4}, {"mouth", 5},
                                                               {"lips", 2}, {"hairline", 1}};

constexpr std::pair<std::string_view, Attribute> kAttributeLines[] = {
    {"turning", kHeadMotionPercent}, {"opening", kMouthMotionPercent}, {"throat", kThroatColor}};

/// In the order of Channel.
constexpr std::string_view kChannelNames[kChannelCount] = {
    "yaw",    "pitch", "roll",  "lean", "lift", "gazex", "gazey", "cross", "leftlid", "rightlid",
    "squint", "brows", "worry", "open", "wide", "smile", "round", "teeth", "tongue"};

int32_t ToFixed(double value)
{
    return static_cast<int32_t>(std::lround(value * kFixedOne));
}

/// The content ID follows from the file's name, so that every build gives the same one.
bool WriteIdentity(CChunkFile& file, const std::string& target)
{
    const std::string name = FileNameOf(target);
    std::string id;
    uint64_t hash = 0xCBF29CE484222325;
    while (id.size() < 32) {
        for (unsigned char letter : name)
            hash = (hash ^ letter) * 0x100000001B3;
        id += Format("%08X", static_cast<uint32_t>(hash >> 24));
    }
    return file.WriteTextRecord("s00", id) && file.WriteTextRecord("s03", name.substr(0, name.rfind('.')));
}

AvatarModel LoadModel(const std::string& path)
{
    std::optional<AvatarModel> model = AvatarModel::Load(path);
    Require(model.has_value(), path + " does not play: do its points form a face?");
    return std::move(*model);
}

/// A close-up of the face, as the player shows it.
COwnedImage Portrait(const std::string& path)
{
    CFaceRenderer renderer(LoadModel(path));
    const ImageRecord frame = renderer.Render({{Channel::Smile, 0.4f}}).AsImage();

    constexpr CRect kCloseUp = CRect::At({32, 12}, {256, 192});
    COwnedImage portrait;
    Require(ImageCreate(&portrait, kCloseUp.Width(), kCloseUp.Height(), frame.format) &&
                ImageCopyRect(&portrait, 0, 0, &frame, kCloseUp.left, kCloseUp.top, portrait.width, portrait.height) &&
                ImageConvert(&portrait, IMAGE_BGR24) && ImageResize(&portrait, kModelThumbnail.cx, kModelThumbnail.cy),
            "cannot make the portrait of " + path);
    return portrait;
}

ModelNumbers ReadModelDescription(const std::string& path)
{
    const std::vector<DescriptionLine> lines = ReadDescription(path);
    ModelNumbers numbers{PointBlock{.version = PointBlock::kVersion}};
    auto point = numbers.points->points.begin();
    for (const auto& [keyword, count] : kPointLines) {
        const auto line = std::ranges::find(lines, keyword, &DescriptionLine::keyword);
        const std::vector<double> values = line == lines.end() ? std::vector<double>() : line->Numbers();
        Require(values.size() == 2 * count, Format("%s: \"%s\" needs %zu points", path.c_str(), keyword.data(), count));
        for (size_t i = 0; i < count; ++i)
            *point++ = {ToFixed(values[2 * i]), ToFixed(values[2 * i + 1])};
    }
    for (const DescriptionLine& line : lines)
        for (const auto& [keyword, attribute] : kAttributeLines)
            if (line.keyword == keyword && !line.words.empty())
                numbers.attributes[attribute] = std::strtoul(line.words.front().c_str(), nullptr, 0);
    return numbers;
}

void MakeModel(const std::string& target, const std::string& art, const std::string& mouthArt,
               std::span<const std::string> emotions)
{
    const CDrawing drawing(art + ".svg");
    const CDrawing mouth(mouthArt);
    const ModelNumbers numbers = ReadModelDescription(art + ".txt");

    const auto coordinate = [](int32_t value) { return static_cast<double>(value) / kFixedOne; };
    const PointBlock::Point pupil = numbers.points->points[FacePoints::kFirstPupil];
    const double radius = coordinate(numbers.points->points[FacePoints::kFirstPupil + 1].x - pupil.x);
    const CDrawing::Area iris{coordinate(pupil.x) - radius, coordinate(pupil.y) - radius, 2 * radius, 2 * radius};
    const CDrawing::Area stage{0, 0, kStageSize.cx, kStageSize.cy};
    const auto mouthPart = [&](const std::string& id, double top) {
        return (drawing.HasLayer(id) ? drawing : mouth).Layer(id, {0, top, 120, 80}, {60, 40});
    };
    std::pair<std::string_view, COwnedImage> pictures[] = {
        {"thm", COwnedImage()},
        {"for", drawing.Layer("figure", stage, kStageSize)},
        {"bak", drawing.Layer("background", stage, kFrameSize)},
        {"eye", drawing.Layer("iris", iris, {40, 40})},
        {"tee", mouthPart("teeth", 0)},
        {"ton", mouthPart("tongue", 100)},
    };

    const auto write = [&] {
        CChunkFile file;
        bool ok = file.Create(target, emotions.empty() ? "xm0" : "xm1") && WriteIdentity(file, target);
        for (auto& [tag, picture] : pictures)
            ok = ok && file.WriteImageRecord(tag, &picture);
        ok = ok && file.WriteRecord("psc", BytesOf(MakeSizeBlock(kStageSize, 0))) &&
             WritePointBlock(file, *numbers.points) && file.WriteRecord("att", BytesOf(numbers.attributes));
        for (const std::string& emotion : emotions)
            ok = ok && WriteEmbeddedFile(file, emotion);
        Require(ok && file.Close(), "cannot write " + target);
    };
    // The thumbnail is a frame of the finished model, which also proves that it plays.
    write();
    pictures[0].second = Portrait(target);
    write();
}

/// Percentages at times, between a rest at the start and one at the end.
std::vector<CEmotionScript::Key> KeysOf(const std::vector<double>& values, uint32_t length)
{
    std::vector<CEmotionScript::Key> keys{{0, 0}};
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        keys.push_back({static_cast<uint32_t>(values[i]), ToFixed(values[i + 1] / 100)});
    keys.push_back({length, 0});
    return keys;
}

void MakeScript(const std::string& target, const std::string& art)
{
    CEmotionScript script;
    CSynthesizer synthesizer;
    uint32_t length = 0;
    for (const DescriptionLine& line : ReadDescription(art + ".txt")) {
        const std::vector<double> values = line.Numbers();
        const auto setKeys = [&](Channel channel) { return script.SetKeys(channel, KeysOf(values, length)); };
        const auto channel = std::ranges::find(kChannelNames, line.keyword);
        bool ok = true;
        if (line.keyword == "length" && values.size() == 1)
            length = static_cast<uint32_t>(values[0]);
        else if (line.keyword == "lids")
            ok = setKeys(Channel::LeftLid) && setKeys(Channel::RightLid);
        else if (channel != std::end(kChannelNames))
            ok = setKeys(static_cast<Channel>(channel - kChannelNames));
        else
            ok = values.size() == 4 && synthesizer.AddNote(line.keyword, values[0], values[1], values[2], values[3]);
        Require(ok, art + ".txt: cannot use the line \"" + line.keyword + "\"");
    }
    script.SetSound(synthesizer.Mix());

    COwnedImage thumbnail = CDrawing(art + ".svg").Whole(kScriptThumbnail);
    CChunkFile file;
    Require(file.Create(target, "xs0") && WriteIdentity(file, target) && file.WriteImageRecord("thm", &thumbnail) &&
                script.WriteRecords(file) && file.Close(),
            "cannot write " + target);
}

void MakePicture(const std::string& target, const std::string& art, CSize size)
{
    COwnedImage picture = CDrawing(art).Whole(size);
    Require(ImageWriteFile(&picture, target), "cannot write " + target);
}

void MakePackage(const std::string& target, const std::string& model)
{
    COwnedImage thumbnail = Portrait(model);
    Require(WritePackage(target, model, &thumbnail), "cannot write " + target);
}

/// For the artist: a row each of mouth shapes, eyes, expressions and extreme turns of the head.
void MakeSheet(const std::string& target, const std::string& model)
{
    using enum Channel;
    std::vector<CPose> poses;
    for (int viseme = 0; viseme < kVisemeCount; ++viseme)
        poses.push_back(PoseOfViseme(viseme, 1));
    poses.insert(poses.end(), {
                                  {{LeftLid, 0.5f}, {RightLid, 0.5f}},
                                  {{LeftLid, 1}, {RightLid, 1}},
                                  {{GazeX, -1}, {GazeY, -1}},
                                  {{GazeX, 1}, {GazeY, 1}},
                                  {{Cross, 1}, {Open, 0.5f}, {Tongue, 1}},
                                  {{RightLid, 1}, {Squint, 0.25f}, {Smile, 1}},
                                  {{Squint, 1}, {Smile, 1}, {Open, 1}, {Teeth, 0.8f}, {Brows, 0.5f}},
                                  {{Brows, 1}, {Open, 1}, {Round, 0.9f}, {Wide, -0.55f}},
                                  {{Worry, 1}, {Smile, -1}, {LeftLid, 0.35f}, {RightLid, 0.35f}},
                                  {{Worry, -1},
                                   {Brows, -0.7f},
                                   {Smile, -0.8f},
                                   {Open, 0.34f},
                                   {Teeth, 1},
                                   {LeftLid, 0.35f},
                                   {RightLid, 0.35f}},
                                  {{Round, 1}, {Wide, -1}, {Open, 0.25f}, {Lean, 1}},
                                  {{Lift, -1}, {Lean, -1}, {Brows, -1}},
                                  {{Yaw, -1}},
                                  {{Yaw, 1}, {Open, 1}},
                                  {{Pitch, -1}, {Lift, 1}},
                                  {{Pitch, 1}, {Open, 1}},
                                  {{Yaw, -1}, {Pitch, -1}, {Roll, -1}},
                                  {{Yaw, 1}, {Pitch, 1}, {Roll, 1}},
                              });

    constexpr int kColumns = 6;
    const int count = static_cast<int>(poses.size());
    CFaceRenderer renderer(LoadModel(model));
    COwnedImage sheet;
    bool ok =
        ImageCreate(&sheet, kColumns * kFrameSize.cx, (count + kColumns - 1) / kColumns * kFrameSize.cy, IMAGE_BGRA32);
    for (int i = 0; ok && i < count; ++i) {
        const ImageRecord frame = renderer.Render(poses[i]).AsImage();
        ok = ImageCopyRect(&sheet, i % kColumns * frame.width, i / kColumns * frame.height, &frame, 0, 0, frame.width,
                           frame.height);
    }
    Require(ok && ImageWriteFile(&sheet, target), "cannot write " + target);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    Require(args.size() >= 3, kUsage);
    const std::string& kind = args[0];
    const std::string& target = args[1];
    CreateFolders(FolderOf(target));

    if (kind == "model" && args.size() >= 4)
        MakeModel(target, args[2], args[3], std::span(args).subspan(4));
    else if (kind == "script")
        MakeScript(target, args[2]);
    else if (kind == "picture" && args.size() == 5)
        MakePicture(target, args[2], {ParseInt(args[3]), ParseInt(args[4])});
    else if (kind == "package")
        MakePackage(target, args[2]);
    else if (kind == "sheet")
        MakeSheet(target, args[2]);
    else
        Require(false, kUsage);
}
