/*
 * Checks how a controller turns scene time into key time, finds the keys around it and writes the
 * result to nodes, a camera, a light or texture coordinates. The tests go from the bare time
 * mapping and key search to whole transforms, clip schedules and vector keys. The key search keeps
 * an index between calls, so a result can depend on the time asked for before. Expected values are
 * small numbers that can be followed by hand.
 */
#include "Near.h"
#include "SampleScene.h"
#include "scene/control/KeyframeClipControl.h"
#include "scene/control/VectorKeyControls.h"
#include "scene/tree/Camera.h"
#include "scene/tree/Light.h"

using testing::ElementsAre;

namespace {

// The first component is w, the cosine of half the angle: 45 degrees here, for a turn of 90.
const CQuaternion kQuarterTurnAboutZ{std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)};

} // namespace

TEST(Control, MapsTimeByItsRepeatType)
{
    // Wrap takes 12 to 12 - 10 = 2 and -3 to 7. Ping-pong runs back from the end, so 12 becomes 8,
    // and 25 is 5 into the third pass. An unknown type such as 77 acts like ping-pong. A maximum
    // of 0 gives 0 in wrap, and with clamp a negative maximum wins over the lower bound of 0.
    const struct {
        int repeat;
        float maxTime, time, expected;
    } cases[] = {
        {REPEAT_CLAMP, 10, 12, 10},    {REPEAT_CLAMP, 10, -3, 0},     {REPEAT_CLAMP, -5, 1, -5},
        {REPEAT_WRAP, 10, 12, 2},      {REPEAT_WRAP, 10, -3, 7},      {REPEAT_WRAP, 0, 4, 0},
        {REPEAT_PING_PONG, 10, 12, 8}, {REPEAT_PING_PONG, 10, 25, 5}, {77, 10, -3, 3},
    };
    CKeyframeControl control;
    for (const auto& [repeat, maxTime, time, expected] : cases) {
        control.m_iRepeatType = repeat;
        control.m_fMaxTime = maxTime;
        EXPECT_NEAR(control.MapControlTime(time), expected, 1e-5) << repeat << " at " << time;
    }
    control.m_fFrequency = 2;
    control.m_fPhase = 1;
    // 3 * 2 + 1 = 7 lies within the range left by the last case, so the repeat type does not alter
    // it.
    EXPECT_FLOAT_EQ(control.MapControlTime(3), 7);
}

TEST(Control, FindsKeysFromTheKeptIndex)
{
    const float keys[] = {0, 1, 2};
    // Time 1 lies on a key, and the kept index decides which interval is reported: from 0 it is
    // the start of 1 to 2, from 2 the end of 0 to 1, and from 1 the key alone. Times outside the
    // range give an end key twice, a kept index past the end does no harm, and NAN gives the first
    // key.
    const struct {
        float time;
        size_t kept;
        std::tuple<float, size_t, size_t, size_t> fractionKeysAndKept;
    } cases[] = {
        {1.5f, 0, {0.5f, 1, 2, 1}}, {0.25f, 1, {0.25f, 0, 1, 1}}, {1, 2, {1, 0, 1, 1}},
        {1, 0, {0, 1, 2, 1}},       {1, 1, {0, 1, 1, 1}},         {-1, 2, {0, 0, 0, 0}},
        {9, 0, {0, 2, 2, 2}},       {1.5f, 99, {0.5f, 1, 2, 1}},  {NAN, 1, {0, 0, 0, 0}},
    };
    // The case is taken by value because the search writes the new index into kept.
    for (auto [time, kept, expected] : cases) {
        const KeyInterval at = CControl::FindKeyInterval(time, keys, kept);
        EXPECT_EQ(std::tuple(at.fraction, at.first, at.second, kept), expected) << time;
    }
}

TEST(Keyframes, ScaleThenTurnThenMove)
{
    CNode node;
    auto* keys = AddControl<CKeyframeControl>(&node);
    keys->m_akRotKey = {CQuaternion::IDENTITY, kQuarterTurnAboutZ};
    keys->m_akScaleKey = {{1, 1, 1}, {3, 5, 1}};
    keys->m_akPosKey = {{0, 0, 0}, {0, 0, 8}};
    keys->m_afKeyTime = {0, 10};
    // Shared key times go before a channel's own. While they exist the position at time 5 is half
    // of 8, and once they are cleared these times give 5 / 20 * 8 = 2.
    keys->m_afPosTime = {0, 20};
    node.UpdateWorldTransform(5);
    // The scale is 2 along x halfway, and the turn of 45 degrees then spreads that over x and y.
    // Turning first would let the y scale of 3 show in the result.
    EXPECT_THAT(node.m_kWorldMatrix.TransformPoint({1, 0, 0}), Near(std::sqrt(2.0f), std::sqrt(2.0f), 4));
    EXPECT_EQ(node.GetChangeCount(), 1u);

    // Without shared times only the position has any.
    keys->m_afKeyTime.clear();
    node.UpdateWorldTransform(5);
    EXPECT_THAT(node.m_kWorldMatrix, Near(Translation({0, 0, 2})));
}

TEST(Keyframes, AnInactiveOneWritesItsStaticMatrixOrNothingAndTwoWritersFreezeTheWorldMatrix)
{
    CNode node;
    auto* keys = AddControl<CKeyframeControl>(&node);
    keys->m_bActive = false;
    keys->m_kStaticMatrix = Scaling(2);
    EXPECT_FALSE(keys->UpdateTransform(0));
    EXPECT_EQ(node.GetChangeCount(), 0u);

    keys->m_bUseStaticMatrix = true;
    node.UpdateWorldTransform(0);
    // The second controller has no keys and writes identity last, so the local matrix loses the
    // scale. With two writers the world matrix is not recomputed and keeps the scale from the
    // update before.
    AddControl<CKeyframeControl>(&node);
    node.UpdateWorldTransform(0);
    EXPECT_EQ(node.m_kMatrix, CMatrix4::IDENTITY);
    EXPECT_EQ(node.m_kWorldMatrix, Scaling(2));
}

TEST(Keyframes, TheMaskCancelsChannelsOfTheParent)
{
    CNode parent;
    auto* child = AddChild<CNode>(&parent);
    auto* parentKeys = AddControl<CKeyframeClipControl>(&parent);
    auto* keys = AddControl<CKeyframeControl>(child);
    parentKeys->m_afKeyTime = keys->m_afKeyTime = {0};
    parentKeys->m_akPosKey = {{5, 6, 7}};
    parentKeys->m_akRotKey = {kQuarterTurnAboutZ};
    parentKeys->m_akScaleKey = {{2, 4, 0}};
    keys->m_akPosKey = {{0, 0, 1}};

    // The parent's position is taken off first, then its turn or scale. With the x position and
    // the z turn masked, (0, 0, 1) becomes (-5, 0, 1), and turning that back by 90 degrees gives
    // (0, 5, 1). With the x scale instead, -5 / 2 gives -2.5. The parent's z scale is 0 and cannot
    // be undone, so that case drops the whole mask, the position included.
    const struct {
        uint32_t mask;
        CVector3 xAxis, translation;
    } cases[] = {
        {0, {1, 0, 0}, {0, 0, 1}},
        {7, {1, 0, 0}, {-5, -6, -6}},
        {PARENT_POSITION_Y, {1, 0, 0}, {0, -6, 1}},
        {PARENT_ROTATION_X, {1, 0, 0}, {0, 0, 1}},
        {PARENT_ROTATION_Z | PARENT_POSITION_X, {0, -1, 0}, {0, 5, 1}},
        {PARENT_SCALE_X | PARENT_POSITION_X, {0.5f, 0, 0}, {-2.5f, 0, 1}},
        {PARENT_SCALE_Z | PARENT_POSITION_X, {1, 0, 0}, {0, 0, 1}}, // no inverse
    };
    for (const auto& [mask, xAxis, translation] : cases) {
        keys->m_uiParentMask = mask;
        parent.UpdateWorldTransform(0);
        EXPECT_THAT(child->m_kMatrix.GetRow(0), Near(xAxis)) << mask;
        EXPECT_THAT(child->m_kMatrix.GetTranslation(), Near(translation)) << mask;
    }
}

TEST(Clips, PlayByTheSchedule)
{
    // The node's x is the key time.
    CNode node;
    auto* clips = AddControl<CKeyframeClipControl>(&node);
    clips->m_afKeyTime = {0, 100};
    clips->m_akPosKey = {{0, 0, 0}, {100, 0, 0}};
    const auto clip = [](int id, float start, float end) {
        return KeyframeClip{.m_iClipID = id, .m_fStart = start, .m_fEnd = end};
    };
    // Schedule entries name clips by their position in this list, not by id, which is why two
    // clips can share the id 5.
    clips->m_akClip = {clip(5, 10, 20), clip(kFillerClipID, 50, 60), clip(kHoldClipID, 30, 40), clip(5, 70, 70)};
    const auto keyTimeAt = [&](float time) {
        node.UpdateWorldTransform(time);
        return node.m_kMatrix.GetTranslation().x;
    };

    // An entry holds a start time, a clip position and a number of plays. Clip 0 started at 1
    // gives 10 + 5 = 15 at time 6 and starts over at 11. The filler runs before, between and after
    // entries and repeats every 10. Just before a change the key time leads up to the next clip:
    // 0.99 gives 10 - 0.01. Entries count in list order, so at 4 the entry for 5 still holds back
    // the one for 3. A hold clip stays at its start for its whole length.
    const struct {
        std::vector<ClipScheduleEntry> schedule;
        std::vector<std::pair<float, float>> keyTimes;
    } cases[] = {
        {{{1, 0, 2}},
         {{0.5, 50.5},
          {0.99, 9.99},
          {1, 10},
          {6, 15},
          {11, 10},
          {20.9, 19.9},
          {20.99, 49.99},
          {21, 50},
          {26, 55},
          {31, 50}}},
        {{{1, 0, 1}, {5, 2, 1}, {3, 3, 1}}, {{4, 13}, {6, 70}}},
        {{{1, 2, 1}}, {{8, 30}, {12, 51}}},
        {{{1, 0, 0}}, {{3, 52}}},
        {{}, {{1e6 + 3, 53}, {0x1p100, 56}}},
    };
    for (const auto& [schedule, keyTimes] : cases) {
        clips->m_akSchedule = schedule;
        for (const auto& [time, keyTime] : keyTimes)
            EXPECT_NEAR(keyTimeAt(time), keyTime, 1e-3) << "at " << time;
    }

    clips->m_akSchedule = {{1, 0, 1}};
    clips->m_fFrequency = 2;
    clips->m_fPhase = 3;
    // The frequency scales the time since the entry's start: 10 + (3 - 1) * 2 = 14. The phase of 3
    // does not enter here.
    EXPECT_NEAR(keyTimeAt(3), 14, 1e-3);
    clips->m_akClip[1].m_fEnd = 50;
    EXPECT_NEAR(keyTimeAt(40), 50, 1e-3) << "a filler of no length";
    clips->m_akClip[1].m_iClipID = 9;
    EXPECT_NEAR(keyTimeAt(40), 0, 1e-3) << "no filler";
    clips->m_fFrequency = 0;
    // At frequency 0 the key time is the phase itself.
    EXPECT_NEAR(keyTimeAt(40), 3, 1e-3);
}

TEST(VectorKeys, DriveACameraAndALightAndNothingElse)
{
    const auto scene = MakeSampleScene();
    auto* camera = Find<CCamera>(scene);
    auto* light = Find<CPointLight>(scene);
    RunFrame(*scene, 2.5f);
    EXPECT_THAT(camera->m_kAnimatedVector, Near(0.75f, 0, 0.25f));
    EXPECT_EQ(light->m_kRGB, (CColorRGB{0.75f, 0, 0.25f}));

    // Without key times the camera's controller still writes a vector, while the light's refuses
    // and leaves the colour as it was.
    Find<CCameraControl>(scene)->m_afKeyTime.clear();
    Find<CLightControl>(scene)->m_afKeyTime.clear();
    // A light controller on a camera has nothing that it can drive and must leave the camera
    // alone.
    AddControl<CLightControl>(camera);
    EXPECT_FALSE(Find<CLightControl>(light)->Update(5));
    camera->Update(5);
    EXPECT_THAT(camera->m_kAnimatedVector, Near(0, 0, 1));
    EXPECT_EQ(light->m_kRGB, (CColorRGB{0.75f, 0, 0.25f}));
    EXPECT_EQ(light->GetChangeCount(), 2u);
    EXPECT_EQ(camera->GetChangeCount(), 2u);
}

TEST(VectorKeys, FlipWholeSetsOfUVWs)
{
    CTriMeshUVWMap map;
    map.SetUVWQuantity(2);
    auto* flipBook = AddControl<CTriMeshUVWMapControl>(&map);
    flipBook->m_afKeyTime = {0, 5, 10};
    for (float key = 0; key < 6; ++key)
        flipBook->m_akKey.push_back({key, 0, 0});

    // Reached backwards, time 5 still shows the set before it.
    for (const auto& [time, first] : {std::pair{4.9f, 0.0f}, {5, 2}, {10, 4}, {5, 0}}) {
        EXPECT_TRUE(flipBook->Update(time));
        EXPECT_THAT(map.UVWBuffer(), ElementsAre(Near(first, 0, 0), Near(first + 1, 0, 0))) << time;
    }
}
