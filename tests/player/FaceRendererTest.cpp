/*
 * Renders avatar models in many poses and compares the frames pixel by pixel. ExpectAlive is the
 * common check for shipped, converted and photograph-like models: one renderer draws the face at
 * rest, then speaking, winking, looking aside and turning, and at last at rest again. Small
 * differences in colour do not count, so the limits speak of pixels that plainly changed. The last
 * tests cover gaps at extreme poses and files that must not load.
 */
#include "player/face/FaceRenderer.h"

#include "content/ContentFiles.h"
#include "content/ModelConverter.h"
#include "player/LipTrack.h"
#include "support/TestModels.h"

using enum Channel;

namespace {

int Difference(Texel a, Texel b)
{
    // Takes the channel that differs most and leaves out the fourth byte, at shift 24.
    int largest = 0;
    for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return largest;
}

/// The number of pixels that differ plainly.
int CountChanges(const CSprite& a, const CSprite& b, const CRect& area = CRect::At({}, kFrameSize))
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += Difference(a.Row(y)[x], b.Row(y)[x]) > 48;
    return count;
}

CRect InFrame(const CRect& stage)
{
    // The frame has two thirds of the stage's size. Integer division cuts off the rest, so 100
    // becomes 66.
    return {stage.left * 2 / 3, stage.top * 2 / 3, stage.right * 2 / 3, stage.bottom * 2 / 3};
}

/// Like a photograph: the figure fills its picture, and there are no separate parts.
void MakePhoto(const ChunkHeader& header, ImageRecord& picture)
{
    if (!header.Is("for"))
        ImageFree(&picture);
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.data[4 * i + 3] = 255;
}

/// Speech changes the mouth and no more, each viseme in its own way; so do gaze and lids with the eyes.
void ExpectAlive(const std::string& path)
{
    SCOPED_TRACE(path);
    const std::optional<AvatarModel> model = AvatarModel::Load(path);
    ASSERT_TRUE(model);
    CFaceRenderer renderer(*model);
    const CSprite rest = renderer.Render({});
    // From the top of the frame down to the lower edge of the first eye, where speech must not
    // change anything.
    const CRect aboveNose = InFrame({0, 0, kStageSize.cx, model->points.eyes[0].opening.Bounds().bottom});

    std::vector<CSprite> mouths;
    for (int viseme = 0; viseme < kVisemeCount; ++viseme) {
        const CSprite frame = renderer.Render(PoseOfViseme(viseme, 1));
        EXPECT_EQ(CountChanges(frame, rest, aboveNose), 0) << viseme;
        // Comparing with the frames kept so far covers each pair of visemes once.
        for (const CSprite& other : mouths)
            EXPECT_GT(CountChanges(frame, other), 15) << viseme;
        mouths.push_back(frame);
    }

    const CRect left = InFrame(model->points.eyes[0].socket.Bounds().Inflated(4, 4));
    const CSprite wink = renderer.Render({{LeftLid, 1}});
    EXPECT_GT(CountChanges(wink, rest, left), 150);
    // Equal counts for the whole frame and for the area around the eye mean that nothing outside
    // it has changed.
    EXPECT_EQ(CountChanges(wink, rest), CountChanges(wink, rest, left));
    // A model without an iris has nothing to show for a gaze, so the check is left out.
    if (!model->iris.IsEmpty()) {
        EXPECT_GT(CountChanges(renderer.Render({{GazeX, 1}}), rest, left), 60);
    }
    EXPECT_GT(CountChanges(renderer.Render({{Yaw, 1}}), rest), 1000);
    // Compares exactly, not by plain changes, so even a faint remainder of the poses before would
    // fail.
    EXPECT_TRUE(renderer.Render({}) == rest) << "an earlier pose left a trace";
}

TEST(FaceRenderer, AnimatesEveryShippedModel)
{
    const std::vector<std::string> models = ListFiles(ProgramFolderPath("vvm"));
    EXPECT_GE(models.size(), 5u);
    std::ranges::for_each(models, ExpectAlive);
    ExpectAlive(ProgramFolderPath("empty.vvm"));
}

TEST(FaceRenderer, AConvertedModelLooksAndPlaysLikeItsSource)
{
    const CTempFolder folder;
    ASSERT_TRUE(WriteFirstGenerationModel(folder.Path("first")));
    ASSERT_TRUE(ConvertModelForImport(folder.Path("first"), folder.Path("second"), 98, 320, 240, 0));
    ExpectAlive(folder.Path("second"));

    const CPose pose{{Open, 1}, {Yaw, 0.5f}, {GazeX, -1}};
    CFaceRenderer first(AvatarModel::Load(folder.Path("first")).value());
    CFaceRenderer second(AvatarModel::Load(folder.Path("second")).value());
    // The two files need not match exactly: up to 299 plainly different pixels are accepted.
    EXPECT_LT(CountChanges(first.Render(pose), second.Render(pose)), 300);
}

TEST(FaceRenderer, APhotographTalksAndNeverTears)
{
    const CTempFolder folder;
    ASSERT_TRUE(WriteFirstGenerationModel(folder.Path("photo"), "Mia", MakePhoto));
    ExpectAlive(folder.Path("photo"));

    constexpr Texel kBehind = 0xFFFF00FF;
    AvatarModel model = AvatarModel::Load(folder.Path("photo")).value();
    // A background in a glaring colour shows through wherever the picture fails to cover the
    // frame.
    model.background = CSprite(kFrameSize, kBehind);
    CFaceRenderer renderer(model);
    // Six channels at either end make 64 combinations, one bit for each channel in the order of
    // the list. With signs = 5, binary 101, Yaw and Roll are 1 and the other four -1.
    for (int signs = 0; signs < 64; ++signs) {
        CPose pose{{Open, 1}};
        int bit = 0;
        for (Channel channel : {Yaw, Pitch, Roll, Lean, Lift, Brows})
            pose[channel] = signs >> bit++ & 1 ? 1 : -1;
        const Texel* frame = renderer.Render(pose).Row(0);
        // Reads the frame as one run of pixels from its first row; a single one in the
        // background's colour is a tear.
        EXPECT_EQ(std::count(frame, frame + kFrameSize.cx * kFrameSize.cy, kBehind), 0) << signs;
    }
}

TEST(AvatarModel, RefusesFilesThatAreNoFace)
{
    const CTempFolder folder;
    const std::string path = folder.Path("model.vvm");
    EXPECT_FALSE(AvatarModel::Load(path));
    EXPECT_FALSE(AvatarModel::Load(ProgramFolderPath("vvs/Wink.vvs")));

    // The first round writes a picture with no points at all, the second one with points that are
    // all at their defaults. Neither describes a face.
    for (const std::optional<PointBlock>& points : {std::optional<PointBlock>(), std::optional(PointBlock{})}) {
        CChunkFile file;
        COwnedImage picture = PlainImage(64, 48, IMAGE_BGRA32, {1, 2, 3, 255});
        ASSERT_TRUE(file.Create(path, "xm0") && file.WriteImageRecord("for", &picture) &&
                    (!points || WritePointBlock(file, *points)) && file.Close());
        EXPECT_FALSE(AvatarModel::Load(path));
    }

    CopyFile(ProgramFolderPath("vvm/Mia.vvm"), path);
    // The model loads when whole, so a refusal now is due to the missing end.
    CutOff(path, 1);
    EXPECT_FALSE(AvatarModel::Load(path));
}

} // namespace
