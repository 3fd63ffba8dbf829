/*
 * Tests how a scene tree holds its children, carries transforms, bounds and render states through
 * its levels, and what meshes and shapes compute from them. Most tests build a tiny tree by hand,
 * run a frame over it and compare world-space results with numbers that can be worked out on
 * paper. World values are read after RunFrame, since that call fills them from the local ones. A
 * render state that reveals which entry was chosen and a renderer that logs its calls make inner
 * choices visible.
 */
#include "Near.h"
#include "SampleScene.h"
#include "scene/Renderer.h"
#include "scene/geometry/Shapes.h"
#include "scene/tree/Camera.h"
#include "scene/tree/Light.h"

using testing::Each;
using testing::ElementsAre;

namespace {

/// Combining gives the oldest pushed state, which tells it from the newest that a kind without a default gives.
class CTestState : public CObjectClass<CTestState, CRenderState, "CTestState"> {
public:
    explicit CTestState(uint32_t kind) : m_uiKind(kind) {}
    uint32_t GetStateType() const override { return m_uiKind; }
    // Index 0 holds the kind's default, so index 1 is the first pushed state. Needs at least two
    // entries; a default that stands alone is used without combining.
    SmartPointer<CRenderState> Combine(std::span<CRenderState* const> states) override { return states[1]; }

private:
    uint32_t m_uiKind;
};

// Meshes log their names and other shapes their kind, so one string shows both what was drawn and
// in which order.
struct CLoggingRenderer : Renderer {
    void DrawRectangle(CRectangle&) override { log += "rectangle "; }
    void DrawCircle(CCircle&) override { log += "circle "; }
    void DrawLine(CLine&) override { log += "line "; }
    void DrawTriMesh(CTriMesh& mesh) override { log += mesh.GetName() + " "; }

    std::string log;
};

/// The children's names, with "-" for a hole.
std::string Slots(const CNode& node)
{
    std::string slots;
    for (int slot = 0; slot < node.GetChildQuantity(); ++slot)
        slots += node.GetChild(slot) ? node.GetChild(slot)->GetName() : "-";
    return slots;
}

} // namespace

TEST(Node, FillsHolesFirstAndNeverShrinks)
{
    CNode node;
    EXPECT_EQ(node.GetChildQuantity(), 0);
    // Held by a smart pointer, as the node gives up its reference when `a` is detached below.
    const SmartPointer<CNode> a = AddChild<CNode>(&node, "a");
    EXPECT_EQ(Slots(node), "a-");
    AddChild<CNode>(&node, "b");
    AddChild<CNode>(&node, "c");
    // The third child found no hole, so the node grew from 2 slots to 4.
    EXPECT_EQ(Slots(node), "abc-");

    EXPECT_TRUE(node.DetachChild(a));
    EXPECT_EQ(a->GetParent(), nullptr);
    AddChild<CNode>(&node, "d");
    // Gives back the slot's former child, here none. Slot 5 is past the end, so the node grows to
    // 6 slots and leaves holes at 3 and 4.
    EXPECT_FALSE(node.SetChild(5, a));
    EXPECT_EQ(Slots(node), "dbc--a");
    EXPECT_EQ(a->GetParent(), &node);

    AddChild<CNode>(&node, "e");
    // The removed "b" comes back without a parent, and "f" then takes its slot 1 although slot 4
    // is free too.
    EXPECT_EQ(node.SetChild(1, nullptr)->GetParent(), nullptr);
    AddChild<CNode>(&node, "f");
    EXPECT_EQ(Slots(node), "dfce-a");
    EXPECT_FALSE(node.AttachChild(nullptr));
    // Six slots end at index 5; reading past them gives null.
    EXPECT_FALSE(node.GetChild(6));
}

TEST(Node, OnlyTheParentClearsAParentLink)
{
    auto parent = MakeObject<CNode>();
    CNode stranger;
    const SmartPointer<CNode> child = AddChild<CNode>(parent);
    // Reports success even though the child is not there, and must leave the link to the real
    // parent alone.
    EXPECT_TRUE(stranger.DetachChild(child));
    EXPECT_EQ(child->GetParent(), parent.Get());
    // Destroying the parent has to clear the link, or the surviving child would point to freed
    // memory.
    parent = nullptr;
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST(Node, CopyingTheSubtreeTakesOnlyNodes)
{
    const auto scene = MakeSampleScene();
    CCopyMap map;
    const auto skeleton = scene->CopySubtreeWithMap(map);
    // Children are attached afresh, so the copy has 2 slots where the scene's root has 12.
    EXPECT_EQ(Slots(*skeleton), "hip-");
    EXPECT_EQ(Find<CBillboardNode>(skeleton)->GetFirstControl(), nullptr);
    // The map remembers the first copy, and a second call with it returns the same tree.
    EXPECT_EQ(scene->CopySubtreeWithMap(map).Get(), skeleton.Get());
}

TEST(Tree, AFrameCarriesTransformsDownAndBoundsUp)
{
    CNode root;
    root.m_kMatrix = Translation({0, 5, 0});
    auto* group = AddChild<CNode>(&root);
    group->m_kMatrix = Scaling(2);
    auto* line = AddChild<CLine>(group);
    line->m_kXYZ = {{1, 0, 0}, {2, 0, 0}};
    AddChild<CLine>(&root)->m_kXYZ = {{-6, 0, 0}, {-4, 0, 0}};
    RunFrame(root, 0);
    // The group doubles x and the root adds 5 to y, so (1, 0, 0) becomes (2, 5, 0).
    EXPECT_THAT(line->m_kWorldXYZ, ElementsAre(Near(2, 5, 0), Near(4, 5, 0)));
    EXPECT_THAT(line->GetWorldCenter(), Near(3, 5, 0));
    EXPECT_THAT(line->GetModelCenter(), Near(1.5f, 0, 0));
    // The lines span x from 2 to 4 and from -6 to -4. The sphere around both reaches from -6 to 4:
    // centre -1, radius 5.
    EXPECT_THAT(root.m_kWorldBound.center, Near(-1, 5, 0));
    EXPECT_FLOAT_EQ(root.m_kWorldBound.radius, 5);

    auto* light = AddChild<CPointLight>(&root);
    auto* camera = AddChild<CCamera>(group);
    light->m_kLocation = camera->m_kLocation = {1, 0, 0};
    RunFrame(root, 0);
    EXPECT_THAT(light->m_kWorldLocation, Near(1, 5, 0));
    EXPECT_THAT(camera->m_kWorldLocation, Near(2, 5, 0));
}

TEST(Tree, DrawsEveryLeafButTheCulledOnes)
{
    const auto scene = MakeSampleScene();
    Find<CTriMesh>(scene, "skirt")->m_bForceCull = true;
    // Culling works on leaves; the flag on the root node doesn't hide what is below it.
    scene->m_bForceCull = true;
    CLoggingRenderer renderer;
    scene->Draw(renderer);
    EXPECT_EQ(renderer.log, "body cape line circle rectangle ");
}

TEST(RenderStates, ReachTheGeometryFromAllItsAncestors)
{
    CNode root;
    auto* group = AddChild<CNode>(&root);
    auto* inner = AddChild<CLine>(group);
    auto* outer = AddChild<CLine>(&root);
    // Returns a bare pointer for comparing; the owner holds the reference that keeps the state
    // alive.
    const auto state = [](CSpatial& owner, uint32_t kind) {
        CRenderState* made = new CTestState(kind);
        owner.SetRenderState(made);
        return made;
    };
    const CRenderState* replaced = state(root, 0);
    CRenderState* rootPlain = new CTestState(0);
    // Setting a second state of kind 0 hands back the first.
    EXPECT_EQ(root.SetRenderState(rootPlain).Get(), replaced);
    CRenderState* rootCombined = state(root, 1);
    CRenderState* groupPlain = state(*group, 0);
    state(*group, 1);
    // A reference to defaults shared by the whole process, which is why the test empties them
    // again further down.
    RenderStateSet& defaults = CRenderStateStack::DefaultStates();
    defaults = {nullptr, new CTestState(1), new CTestState(2)};

    // Starting at the leaf must still collect the states of its ancestors and match a pass from
    // the root.
    inner->PropagateRenderStates();
    const RenderStateSet fromLeaf = inner->m_aspkRenderState;
    root.PropagateRenderStates();
    // Kind 0 has no default and takes the nearest state, kind 1 is combined to the oldest, and
    // kind 2 has just its default.
    EXPECT_THAT(fromLeaf, ElementsAre(groupPlain, rootCombined, defaults[2].Get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(inner->m_aspkRenderState, fromLeaf);
    EXPECT_EQ(outer->m_aspkRenderState[0].Get(), rootPlain);
    defaults = {};

    CCopyMap map;
    const auto copy = map.Copy(&root);
    EXPECT_EQ(Find<CLine>(copy)->m_aspkRenderState[0].Get(), map.Remap(groupPlain));
    // Without this, two null pointers would satisfy the comparison above.
    EXPECT_NE(map.Remap(groupPlain), nullptr);
}

TEST(RenderStates, TheStackKeeps127OfAKindAndNoneOfNoKind)
{
    std::vector<SmartPointer<CRenderState>> states;
    CRenderStateStack stack;
    for (int i = 0; i < 130; ++i)
        stack.Push(*states.emplace_back(new CTestState(3)));
    // Kinds outside the valid range, from the first invalid one to the largest number, are
    // ignored.
    for (const uint32_t kind : {kRenderStateKinds, 0xFFFFFFFF}) {
        CTestState stray(kind);
        stack.Push(stray);
        stack.Pop(stray);
    }
    // Popping goes by kind, not by object. Pushes 127 to 129 were dropped without being counted,
    // so this removes states[126] and leaves states[125] on top.
    stack.Pop(*states.back());
    RenderStateSet current;
    stack.CopyCurrentStates(current);
    EXPECT_EQ(current[3].Get(), states[125].Get());
}

// Scaling y by 2 turns the first triangle's cross product into (0, 0, 4), and the second gives (0,
// 3, 0). Their sum (0, 3, 4) has length 5, hence (0, 0.6, 0.8) for normal 0; unscaled areas would
// give another direction.
TEST(Mesh, NormalsAreWeightedByAreaInWorldSpace)
{
    CTriMesh mesh;
    mesh.m_kMatrix = CMatrix4::FromRotationAndScale(CMatrix3::IDENTITY, {1, 2, 1});
    mesh.m_kXYZ = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    mesh.SetNormalQuantity(5);
    mesh.m_iTriangleQuantity = 4;
    // Two that share normal 0, and two that cancel in normal 3; none has normal 4.
    mesh.XYZTriIndexBuffer() = {0, 1, 2, 0, 3, 1, 1, 2, 3, 3, 2, 1};
    mesh.NormalTriIndexBuffer() = {0, 1, 1, 0, 2, 2, 3, 3, 3, 3, 3, 3};
    RunFrame(mesh, 0);
    EXPECT_THAT(mesh.m_kWorldNormal,
                ElementsAre(Near(0, 0.6f, 0.8f), Near(0, 0, 1), Near(0, 1, 0), Near(0, 0, 0), Near(0, 0, 0)));

    // With no normal indices, the old results must be cleared to zero and not left standing.
    mesh.NormalTriIndexBuffer().clear();
    RunFrame(mesh, 0);
    EXPECT_THAT(mesh.m_kWorldNormal, Each(CVector3::ZERO));
}

TEST(Mesh, EachOfManyTrianglesGivesItsOwnNormal)
{
    // Triangle t rises by its slope s along x, and so faces (-s, 0, 1).
    constexpr int kTriangles = 150;
    // Runs from -3 to 3 and repeats after seven, so neighbouring triangles differ and a mixed-up
    // result shows.
    const auto slope = [](int triangle) { return triangle % 7 - 3.0f; };
    CTriMesh mesh;
    mesh.SetNormalQuantity(kTriangles);
    mesh.m_iTriangleQuantity = kTriangles;
    for (int t = 0; t < kTriangles; ++t) {
        for (const CVector3& corner : {CVector3{0, 0, 0}, CVector3{1, 0, slope(t)}, CVector3{0, 1, 0}}) {
            mesh.XYZTriIndexBuffer().push_back(mesh.m_kXYZ.size());
            // Moving each triangle along x changes its position but not its normal.
            mesh.m_kXYZ.push_back(corner + CVector3{1.0f * t, 0, 0});
            mesh.NormalTriIndexBuffer().push_back(t);
        }
    }
    mesh.m_kWorldXYZ.resize(mesh.m_kXYZ.size());
    RunFrame(mesh, 0);
    for (int t = 0; t < kTriangles; ++t)
        EXPECT_THAT(mesh.m_kWorldNormal[t], Near(CVector3{-slope(t), 0, 1} * (1 / std::hypot(slope(t), 1.0f)))) << t;
}

TEST(Shapes, ContainThePointsInsideThem)
{
    // `dot` keeps its initial points and contains nothing, not even the origin.
    CLine line, dot;
    line.m_kXYZ = {{0, 0, 0}, {10, 0, 0}};
    CCircle circle;
    // The scale does not widen the hit area: with radius 2, the point at 2.5 is outside.
    circle.m_kMatrix = Scaling(3);
    circle.SetRadius(2);
    CRectangle square, reversed;
    square.m_kXYZ = MakeQuad()->m_kXYZ;
    // Opposite winding, which must not turn inside into outside.
    reversed.m_kXYZ.assign(square.m_kXYZ.rbegin(), square.m_kXYZ.rend());

    // The limits are exclusive: 4 from the line is inside and 5 is not, nor are its ends or a
    // square's edge. Height z is ignored for the square.
    const struct {
        CShape& shape;
        std::vector<CVector3> inside, outside;
    } cases[] = {
        {line, {{5, 4, 0}}, {{5, 6, 0}, {5, 5, 0}, {0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {-1, 0, 0}, {11, 0, 0}}},
        {dot, {}, {{0, 0, 0}, {1, 0, 0}}},
        {circle, {{2, 0, 0}}, {{2.5f, 0, 0}}},
        {square, {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 9}}, {{1, 0.5f, 0}, {2, 0.5f, 0}}},
        {reversed, {{0.5f, 0.5f, 0}}, {{1, 0.5f, 0}}},
    };
    for (const auto& [shape, inside, outside] : cases) {
        // Brings the world-space data up to date before the points are tested against it.
        RunFrame(shape, 0);
        for (const CVector3& point : inside)
            EXPECT_TRUE(shape.ContainsPoint(point)) << shape.GetRTTI()->name << WriteVectorText(point);
        for (const CVector3& point : outside)
            EXPECT_FALSE(shape.ContainsPoint(point)) << shape.GetRTTI()->name << WriteVectorText(point);
    }
    EXPECT_EQ(square.GetModelCenter(), (CVector3{0.5f, 0.5f, 0}));
}
