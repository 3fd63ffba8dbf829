/*
 * Runs the controllers that change vertices and normals on small quads and compares world
 * positions with values worked out by hand. The fixture keeps the meshes and bones under one root,
 * so a single frame updates transforms first and then lets the controllers write the world arrays.
 * Controllers on a mesh run in the order in which they were added, which decides whether a morph
 * works on local or on already skinned vertices. Change counts show whether an update really wrote
 * something. The last test plays a whole sample scene from its source, a reloaded stream and a
 * copy.
 */
#include "Near.h"
#include "SampleScene.h"
#include "imaging/object/StreamFile.h"
#include "scene/RegisterClasses.h"
#include "scene/control/BoneSkinControl.h"
#include "scene/control/ConnectControl.h"
#include "scene/control/EditNormalControl.h"
#include "scene/control/MorphControl.h"
#include "scene/control/SkinBoneControl.h"
#include "scene/math/Quaternion.h"
#include "scene/tree/Light.h"

#include <random>

using testing::Each;
using testing::ElementsAre;

namespace {

/// A quad under a root, whose vertex 1 is at (1, 0, 0).
class Deform : public testing::Test {
protected:
    Deform() { m_root.AttachChild(m_mesh); }

    // The root stays at identity in these tests, so the offset is also the bone's world position.
    CNode* AddBone(const CVector3& offset, const char* name = "")
    {
        CNode* bone = AddChild<CNode>(&m_root, name);
        bone->m_kMatrix = Translation(offset);
        return bone;
    }

    // There is one delta for each vertex from 0 on, and the weight rises from 0 to 1 over ten time
    // units. At time 5 vertex 1 moves by 0.5 * 2 = 1 along x.
    CMorphControl* AddMorph()
    {
        auto* morph = AddControl<CMorphControl>(m_mesh);
        morph->m_akDelta = {{0, 0, 0}, {2, 0, 0}};
        morph->m_afWeight = {0, 1};
        morph->m_afKeyTime = {0, 10};
        return morph;
    }

    // This runs a whole frame, so each call can also raise the mesh's change count.
    CVector3 VertexAt(float time)
    {
        RunFrame(m_root, time);
        return m_mesh->m_kWorldXYZ[1];
    }

    /// A second quad that stands at a right angle on the first one's edge, `gap` away, and faces -x.
    CTriMesh* AddWall(float gap)
    {
        const auto wall = MakeQuad("wall");
        wall->m_kXYZ = {{1 + gap, 0, 0}, {1 + gap, 0, 1}, {1 + gap, 1, 1}, {1 + gap, 1, 0}};
        m_root.AttachChild(wall);
        return wall;
    }

    CNode m_root;
    const SmartPointer<CTriMesh> m_mesh = MakeQuad("floor");
};

// One flag drives both answers, so exactly one of the two kinds of deformation is skipped.
struct CFilter : CUpdateFilter {
    bool SkipsMorphing() const override { return morphing; }
    bool SkipsSkinning() const override { return !morphing; }

    bool morphing = false;
};

/// All that the sample scene's controllers write for the body and the skirt.
std::vector<CVector3> PoseAt(CNode* scene, float time)
{
    RunFrame(*scene, time);
    CImage* canvas = Find<CImage>(scene);
    canvas->Update(time);
    const CColorRGB& light = Find<CPointLight>(scene)->m_kRGB;
    // The light's colour and a canvas byte are packed as vectors, so that one comparison covers
    // them along with the vertices.
    std::vector<CVector3> pose{{light.r, light.g, light.b}, CVector3::ONE * canvas->GetData()[9]};
    for (const char* name : {"body", "skirt"})
        std::ranges::copy(Find<CTriMesh>(scene, name)->m_kWorldXYZ, std::back_inserter(pose));
    return pose;
}

} // namespace

TEST_F(Deform, MorphsAddUpAndAWeightOfZeroCountsNoChange)
{
    CMorphControl* morph = AddMorph();
    EXPECT_THAT(VertexAt(0), Near(1, 0, 0));
    EXPECT_EQ(m_mesh->GetChangeCount(), 0u);
    EXPECT_THAT(VertexAt(5), Near(2, 0, 0));
    AddMorph();
    // Each morph adds 1 to x at time 5: 1 + 1 + 1 = 3.
    EXPECT_THAT(VertexAt(5), Near(3, 0, 0));

    morph->SetDeltaQuantity(5);
    EXPECT_FALSE(morph->Update(5)) << "more deltas than vertices";
    morph->m_afKeyTime.clear();
    EXPECT_TRUE(morph->Update(5));
    // One change came from the frame with one morph and two from the frame with both. The refused
    // update and the one without key times add none, although the latter returns true.
    EXPECT_EQ(m_mesh->GetChangeCount(), 3u);
}

TEST_F(Deform, AMorphAfterSkinningIsTurnedButNotMoved)
{
    m_mesh->m_kMatrix = Scaling(2) * Translation({100, 0, 0});
    // A skin without bones leaves the whole weight to the geometry, so it just puts the vertices
    // into world space before the morph runs.
    AddControl<CBoneSkinControl>(m_mesh)->RebuildVertexTables();
    AddMorph();
    // The vertex lands at 1 * 2 + 100 = 102. The delta of 2 is scaled to 4 but does not get the
    // 100 again, which gives 106.
    EXPECT_THAT(VertexAt(10), Near(106, 0, 0));
}

TEST_F(Deform, UpdateExLeavesOutWhatTheFilterSkips)
{
    AddMorph();
    auto* skin = AddControl<CBoneSkinControl>(m_mesh);
    skin->AddInfluence(AddBone({0, 5, 0}), 1, 1, CMatrix4::IDENTITY);
    skin->RebuildVertexTables();
    // Brings the bone's world matrix up to date before the filtered updates use it.
    m_root.UpdateWorldTransform(0);

    CFilter filter;
    m_root.UpdateEx(filter, 10);
    EXPECT_THAT(m_mesh->m_kWorldXYZ[1], Near(3, 0, 0));
    filter.morphing = true;
    m_root.UpdateEx(filter, 10);
    // The morphed x of 3 is gone, so skinning starts from the mesh's own vertices and not from the
    // last result.
    EXPECT_THAT(m_mesh->m_kWorldXYZ[1], Near(1, 5, 0));
}

TEST_F(Deform, BoneSkinLeavesTheRestOfAWeightToTheGeometry)
{
    m_mesh->m_kMatrix = Translation({0, 0, 8});
    CNode* const bones[] = {AddBone({0, 5, 0}), AddBone({0, 1, 0})};
    auto* skin = AddControl<CBoneSkinControl>(m_mesh);
    // Both bones use an identity offset, so their share ignores the mesh's z of 8. A weight of 0.5
    // gives half of (1, 5, 0) plus half of (1, 0, 8), that is (1, 2.5, 4). Two weights of 0.75 sum
    // to (1.5, 4.5, 0) with w = 1.5, and dividing by w gives (1, 3, 0).
    const std::pair<std::vector<float>, CVector3> cases[] = {
        {{1}, {1, 5, 0}},
        {{0.5f}, {1, 2.5f, 4}},
        {{0}, {1, 0, 8}},
        {{0.75f, 0.75f}, {1, 3, 0}}, // the projective divide takes the excess out again
    };
    for (const auto& [weights, expected] : cases) {
        skin->ClearBones();
        for (size_t i = 0; i < weights.size(); ++i)
            skin->AddInfluence(bones[i], 1, weights[i], CMatrix4::IDENTITY);
        // The tables have to be rebuilt after the influences change and before the next frame.
        skin->RebuildVertexTables();
        EXPECT_THAT(VertexAt(0), Near(expected));
        // Vertex 0 has no influence and follows the mesh's own matrix in each case.
        EXPECT_THAT(m_mesh->m_kWorldXYZ[0], Near(0, 0, 8));
    }
}

TEST_F(Deform, BoneSkinRebindsByNameAndDropsBonesThatAreNotFound)
{
    CNode elsewhere;
    auto* skin = AddControl<CBoneSkinControl>(m_mesh);
    skin->AddInfluence(AddChild<CNode>(&elsewhere, "arm"), 1, 0.5f, Translation({2, 0, 0}));
    skin->AddInfluence(AddChild<CNode>(&elsewhere, "tail"), 1, 0.5f, Scaling(9));
    AddBone({0, 4, 0}, "arm");

    // Without a root to search, the call fails and keeps both bones.
    EXPECT_FALSE(skin->Broadcast(nullptr));
    EXPECT_EQ(skin->GetBones().size(), 2u);
    m_root.Broadcast(&m_root);
    // The new arm takes (1, 0, 0) to (3, 4, 0) with weight 0.5. The half that belonged to the
    // dropped tail falls to the geometry at (1, 0, 0), so the result is (2, 2, 0).
    EXPECT_THAT(VertexAt(0), Near(2, 2, 0));
}

TEST_F(Deform, SkinBoneSumsPositionsAndSendsOtherVerticesToTheOrigin)
{
    auto* skin = AddControl<CSkinBoneControl>(m_mesh);
    skin->AddInfluence(1, AddBone({0, 2, 0}), 0.5f, CMatrix4::IDENTITY);
    skin->AddInfluence(1, AddBone({0, 4, 0}), 0.5f, CMatrix4::IDENTITY);
    skin->AddInfluence(2, AddBone({0, 0, 1}), 2, CMatrix4::IDENTITY);
    RunFrame(m_root, 0);
    // Vertex 1 is half of (1, 2, 0) plus half of (1, 4, 0). Vertex 2 has a weight of 2 and becomes
    // 2 * (1, 1, 1): here nothing divides the excess out, unlike in the bone skin.
    EXPECT_THAT(m_mesh->m_kWorldXYZ, ElementsAre(Near(0, 0, 0), Near(1, 3, 0), Near(2, 2, 2), Near(0, 0, 0)));

    // Each change counts from the next update on.
    skin->AddInfluence(3, AddBone({0, 0, 1}), 1, CMatrix4::IDENTITY);
    RunFrame(m_root, 0);
    EXPECT_THAT(m_mesh->m_kWorldXYZ[3], Near(0, 1, 1));
    skin->Clear();
    RunFrame(m_root, 0);
    EXPECT_THAT(m_mesh->m_kWorldXYZ, Each(Near(0, 0, 0)));
}

TEST_F(Deform, SkinningWritesNothingWithoutItsBoneOrAnInverse)
{
    CNode* bone = AddBone({0, 5, 0});
    auto* byBone = AddControl<CBoneSkinControl>(m_mesh);
    auto* byVertex = AddControl<CSkinBoneControl>(m_mesh);
    byBone->AddInfluence(bone, 1, 1, CMatrix4::IDENTITY);
    byBone->RebuildVertexTables();
    byVertex->AddInfluence(1, bone, 1, CMatrix4::IDENTITY);

    // With the vertices already marked as world ones, skinning needs the inverse of the world
    // matrix, and a scale of 0 has none.
    m_mesh->m_kWorldMatrix = Scaling(0);
    m_mesh->m_bWorldVertices = true;
    EXPECT_FALSE(byBone->Update(0));
    EXPECT_FALSE(byVertex->Update(0));
    m_root.DetachChild(bone);
    // The frame recomputes the world matrix, so from here on the missing bone alone is what stops
    // the skinning.
    EXPECT_THAT(VertexAt(0), Near(1, 0, 0));
    m_mesh->m_bWorldVertices = false;
    EXPECT_FALSE(byVertex->Update(0));
    // A refused update must not mark the vertices as world ones either.
    EXPECT_FALSE(m_mesh->m_bWorldVertices);
    EXPECT_EQ(m_mesh->GetChangeCount(), 0u);
}

TEST_F(Deform, TheTwoSkinningsAgreeOnNormalisedWeights)
{
    std::mt19937 random(5);
    const auto number = [&random] { return std::uniform_real_distribution<float>(0, 1)(random); };
    const auto pose = [&] {
        const float angle = 3 * number();
        // This is a unit quaternion for any angle, because 0.6 and 0.8 squared add up to 1.
        const CQuaternion turn{std::cos(angle), 0.6f * std::sin(angle), 0, 0.8f * std::sin(angle)};
        return CMatrix4::FromRotationAndScale(turn.ToRotationMatrix(), {1, 1 + number(), 1}) *
               Translation({number(), 1, number()});
    };
    const auto twin = MakeQuad();
    m_root.AttachChild(twin);
    m_mesh->m_kMatrix = twin->m_kMatrix = pose();
    auto* byBone = AddControl<CBoneSkinControl>(m_mesh);
    auto* byVertex = AddControl<CSkinBoneControl>(twin);

    float left[4] = {1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        CNode* bone = AddBone({});
        bone->m_kMatrix = pose();
        // One offset is drawn for both controllers, since a second draw would give them different
        // poses.
        const CMatrix4 offset = pose();
        for (uint32_t vertex = 0; vertex < 4; ++vertex) {
            // The last bone takes what the others left, so the weights of a vertex sum to 1. The
            // two methods differ for other sums: one gives the rest to the geometry, the other
            // does not.
            const float weight = i == 2 ? left[vertex] : left[vertex] * number();
            left[vertex] -= weight;
            byBone->AddInfluence(bone, vertex, weight, offset);
            byVertex->AddInfluence(vertex, bone, weight, offset);
        }
    }
    byBone->RebuildVertexTables();
    RunFrame(m_root, 0);
    EXPECT_THAT(m_mesh->m_kWorldXYZ, Near(twin->m_kWorldXYZ));
    EXPECT_EQ(m_mesh->GetChangeCount() + twin->GetChangeCount(), 2u);
}

TEST_F(Deform, ASeamClosesOnceBothMeshesHaveTheSameTime)
{
    CTriMesh* wall = AddWall(2);
    const auto seam = MakeObject<CConnectData>();
    seam->m_pkMeshA = m_mesh.Get();
    seam->m_pkMeshB = wall;
    seam->m_aiIndexA = {1};
    // Entries with the same position in the two index lists form a pair: vertex 1 of the floor and
    // vertex 0 of the wall. The normal groups name the normals to be joined at that pair.
    seam->m_aiIndexB = {0};
    seam->m_akNormalGroupA = {{1}};
    seam->m_akNormalGroupB = {{0}};
    AddControl<CConnectControl>(m_mesh)->SetConnectData(seam);
    AddControl<CConnectControl>(wall)->SetConnectData(seam);

    // The times 1 and 2 differ, so the wall's vertex stays at x = 3.
    m_mesh->Update(1);
    wall->Update(2);
    EXPECT_THAT(wall->m_kWorldXYZ[0], Near(3, 0, 0));
    // The pair meets in the middle of x = 1 and x = 3. A second frame at the same time must not
    // move it further.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_THAT(VertexAt(2), Near(2, 0, 0));
        EXPECT_THAT(wall->m_kWorldXYZ[0], Near(2, 0, 0));
    }
    // The floor's normal (0, 0, 1) and the wall's (-1, 0, 0) are added and brought to length 1.
    EXPECT_THAT(m_mesh->m_kWorldNormal[1], Near(-0.7071068f, 0, 0.7071068f));
    EXPECT_EQ(m_mesh->m_kWorldNormal[1], wall->m_kWorldNormal[0]);

    // A copy of one mesh has no partner, until it finds one by name.
    CCopyMap map;
    const auto copy = map.Copy(m_mesh.Get());
    copy->Broadcast(&m_root);
    EXPECT_EQ(Find<CConnectData>(copy)->m_pkMeshB.Get(), wall);
    // The map knows the copied floor but holds no copy of the wall, so this replaces the first
    // pointer and clears the second. An update without a partner still succeeds.
    copy->BroadcastEx(map);
    EXPECT_EQ(Find<CConnectData>(copy)->m_pkMeshA.Get(), copy.Get());
    EXPECT_EQ(Find<CConnectData>(copy)->m_pkMeshB.Get(), nullptr);
    EXPECT_TRUE(copy->Update(-1));
}

TEST_F(Deform, EditedNormalsBlendWithNearSelectedOnesOfOtherMeshes)
{
    CTriMesh* wall = AddWall(0.25f);
    const auto edit = MakeObject<CEditNormalData>();
    edit->m_kEntries = {{m_mesh.Get(), CBitArray(4)}, {wall, CBitArray(4)}};
    for (const int normal : {1, 2})
        edit->m_kEntries[0].selection.SetBit(normal, true);
    edit->m_kEntries[1].selection.SetBit(0, true);
    AddControl<CEditNormalControl>(wall)->SetEditNormalData(edit);
    EXPECT_FALSE(edit->Update(0));

    const auto up = Near(0, 0, 1), blended = Near(-0.7071068f, 0, 0.7071068f);
    // The selected vertices at x = 1 and x = 1.25 are exactly 0.25 apart, so a distance equal to
    // the threshold does not count as near.
    edit->m_fThreshold = 0.25f;
    RunFrame(m_root, 0);
    EXPECT_THAT(m_mesh->m_kWorldNormal, testing::Each(up));
    edit->m_fThreshold = 0.5f;
    RunFrame(m_root, 0);
    // Normal 2 is selected too, but the wall's vertex next to it is not, and the wall's selected
    // one is more than 1 away. It therefore keeps pointing up.
    EXPECT_THAT(m_mesh->m_kWorldNormal, ElementsAre(up, blended, up, up));
    EXPECT_THAT(wall->m_kWorldNormal[0], blended);
}

TEST(Animation, PlaysAlikeAfterALoadAndAfterACopyThatThenIgnoresItsSource)
{
    RegisterAllClasses();
    const auto source = MakeSampleScene();
    const SmartPointer<CNode> loaded = DynamicCast<CNode>(LoadObjects(SaveObjects(*source), ""));
    CCopyMap map;
    const auto copy = map.Copy(source.Get());
    // Points the copy's links at the copied objects. A link left on the source would show up once
    // the source is moved below.
    copy->BroadcastEx(map);

    std::vector<CVector3> pose;
    for (const float time : {0.0f, 2.5f, 7.0f, 12.0f}) {
        // Each pose must differ from the one before, or the comparisons below would also pass for
        // a scene that stands still.
        EXPECT_THAT(PoseAt(source, time), testing::Not(Near(pose)));
        pose = PoseAt(source, time);
        EXPECT_THAT(PoseAt(loaded, time), Near(pose)) << time;
        EXPECT_THAT(PoseAt(copy, time), Near(pose)) << time;
    }

    source->m_kMatrix = Translation({50, 0, 0});
    EXPECT_THAT(PoseAt(source, 12), testing::Not(Near(pose)));
    EXPECT_THAT(PoseAt(copy, 12), Near(pose));
}
