/*
 * Checks that scene objects keep their content and sharing when saved, loaded, copied and cloned,
 * and that damaged streams are refused. The fixture makes a new sample scene for each test. Two
 * trees are compared by listing the objects of both in the same order and matching their records
 * pair by pair, with the link IDs of one translated into those of the other. Other tests put
 * records together by hand, either as the expected end of what an object writes or as input for
 * the loader. The size table and these layouts describe the same bytes, so a change of format
 * touches both.
 */
#include "Near.h"
#include "SampleScene.h"
#include "imaging/object/StreamFile.h"
#include "scene/RegisterClasses.h"
#include "scene/control/BoneSkinControl.h"
#include "scene/control/ConnectControl.h"
#include "scene/control/EditNormalControl.h"
#include "scene/control/KeyframeClipControl.h"
#include "scene/control/MorphControl.h"
#include "scene/control/ParticleControl.h"
#include "scene/control/SkinBoneControl.h"
#include "scene/control/VectorKeyControls.h"
#include "scene/geometry/Shapes.h"
#include "scene/material/CompoundMaterials.h"
#include "scene/material/StandardMaterial.h"
#include "scene/material/Texture.h"
#include "scene/picture/Sprite.h"
#include "scene/tree/Camera.h"
#include "support/RecordBytes.h"

#include <cstring>
#include <malloc.h>
#include <map>
#include <set>

namespace {

// The scene is built with the fixture, before SetUp runs, so building it can't depend on the class
// registration; loading by class name comes later, in the test bodies.
class SceneStream : public testing::Test {
protected:
    // Runs before each test in the process, so the registration has to bear being repeated.
    void SetUp() override { RegisterAllClasses(); }

    // Only the pointer is const. Tests may alter the objects, since the next test gets a scene of
    // its own.
    const SmartPointer<CNode> m_scene = MakeSampleScene();
};

// Expected records ask for the ID at run time, because a link is written as the ID of the very
// object in memory and can't be spelled out as a constant.
uint32_t Id(const CObject* object)
{
    return ObjectStream::GetLinkId(object);
}

/// All that `root` owns, each once.
std::vector<CObject*> ObjectsOf(CObject* root)
{
    std::vector<CObject*> objects;
    // The walk can meet a shared object, such as a material of two meshes, more than once.
    root->GetAllObjectsByName(objects, nullptr, nullptr, false);
    std::set<CObject*> seen;
    // The first occurrence stays and the order is kept, which lets ExpectTwins pair two lists by
    // index.
    std::erase_if(objects, [&seen](CObject* object) { return !seen.insert(object).second; });
    return objects;
}

// Saves one object on its own, without those it links to. For a picture this also changes the
// object: it stays set to be stored without JPEG, so that its size and bytes can be compared.
Bytes RecordOf(CObject* object)
{
    // A copy of a picture starts as JPEG.
    if (CImage* image = DynamicCast<CImage>(object))
        image->SetStoredAsJpeg(false);
    ObjectStream stream;
    object->Save(stream);
    return stream.TakeOutput();
}

/// Whether two records differ only where `twin` has the link IDs that `ids` gives for those of `record`.
bool IsSameButForLinks(const Bytes& record, const Bytes& twin, const std::map<uint32_t, uint32_t>& ids)
{
    if (record.size() != twin.size())
        return false;
    // Goes byte by byte, since texts of any length stand before the links and leave them
    // unaligned.
    for (size_t at = 0; at < record.size(); ++at) {
        uint32_t word = 0, twinWord = 0;
        // Near the end fewer than four bytes remain; the copy is cut to these and the rest of the
        // word stays zero. With 10 bytes, offset 8 reads two.
        std::memcpy(&word, &record[at], std::min<size_t>(4, record.size() - at));
        std::memcpy(&twinWord, &twin[at], std::min<size_t>(4, record.size() - at));
        // A matched link spans four bytes, three skipped here and one by the loop. A word that
        // merely looks like a known ID falls through to the plain comparison, so equal data still
        // passes.
        if (ids.contains(word) && ids.at(word) == twinWord)
            at += 3;
        else if (record[at] != twin[at])
            return false;
    }
    return true;
}

// Expects `twin` to be a full second set of objects: the same number, none shared with `source`,
// and each record equal to its counterpart once the links are translated.
void ExpectTwins(CObject* source, CObject* twin)
{
    const std::vector<CObject*> objects = ObjectsOf(source), twins = ObjectsOf(twin);
    // Has to end the function on failure, as the loops below index `twins` by the positions of
    // `objects`.
    ASSERT_EQ(objects.size(), twins.size());
    std::map<uint32_t, uint32_t> ids;
    // The map must be complete before the first comparison, because a record can link to an object
    // that comes later in the list.
    for (size_t i = 0; i < objects.size(); ++i)
        ids[Id(objects[i])] = Id(twins[i]);
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_NE(objects[i], twins[i]) << objects[i]->GetRTTI()->name;
        EXPECT_TRUE(IsSameButForLinks(RecordOf(objects[i]), RecordOf(twins[i]), ids)) << objects[i]->GetRTTI()->name;
    }
}

// What the bases add to CObject's figures, on disk and in memory.
constexpr uint32_t kSpatialDisk = 69, kSpatialMemory = 156;
// The 45 bytes are what GeometryRecord writes for a geometry without vertices: a count of 4 bytes
// and 41 more.
constexpr uint32_t kGeometryDisk = kSpatialDisk + 45, kGeometryMemory = kSpatialMemory + 184;
// The 29 bytes can be counted in the keyframe clip layout below: 4 + four floats + 1 + 4 + 4.
constexpr uint32_t kControlDisk = 29, kControlMemory = 32;

/// The first object of each class in the sample scene: its sizes beyond CObject's, and how many objects its clone owns.
constexpr struct {
    // Compared with the run-time class name, so a derived class doesn't stand in for its base.
    std::string_view name;
    // Sums are left unfolded to show their parts. The CNode row is 10 fixed bytes and 4 for each
    // of 12 child slots, holes included, which makes 69 + 10 + 48 = 127 on disk.
    uint32_t disk, memory;
    // Does not count the clone itself; the test adds 1 for it.
    size_t ownedByClone;
} kClasses[] = {
    {"CNode", kSpatialDisk + 10 + 4 * 12, kSpatialMemory + 24 + 4 * 12, 0},
    {"CBillboardNode", kSpatialDisk + 10, kSpatialMemory + 24, 0},
    {"CCamera", kSpatialDisk + 70, kSpatialMemory + 96, 1},
    {"CCameraTarget", kSpatialDisk, kSpatialMemory, 0},
    {"CPointLight", kSpatialDisk + 29, kSpatialMemory + 48, 0},
    {"CTriMesh", kGeometryDisk + 140 + 36 + 112 + 8 + 12, kGeometryMemory + 236 + 128 + 112 + 8 + 12, 1},
    {"CTriMeshUVWMap", 24 + 64, 52 + 64, 0},
    {"CLine", kGeometryDisk + 24, kGeometryMemory + 48, 0},
    {"CCircle", kGeometryDisk + 12, kGeometryMemory + 24, 0},
    {"CRectangle", kGeometryDisk + 48, kGeometryMemory + 96, 0},
    {"CParticles", kGeometryDisk + 36 + 8, kGeometryMemory + 72 + 40 + 60 + 48, 0},
    {"CStandardMaterial", 1 + 92 + 48, 4 + 140 + 48, 0},
    {"CBlendMaterial", 1 + 16, 4 + 16, 0},
    {"CMultiMaterial", 1 + 4 + 12, 4 + 16 + 12, 0},
    {"CTextureMap", 1 + 8, 4 + 8, 0},
    {"CNormalBumpTex", 1 + 18, 4 + 20, 0},
    {"CImage", 6 + 27 + 12, 64 + 12, 0},
    {"CAnmImage", 8 + 48, 20, 2},
    {"CSprite", 17, 33 + 32 + 64 + 3, 1},
    {"CKeyframeControl", kControlDisk + 97 + 88, kControlMemory + 200 + 88, 0},
    {"CKeyframeClipControl", kControlDisk + 97 + 32 + 8 + 108, kControlMemory + 200 + 32 + 32 + 108, 0},
    {"CMorphControl", kControlDisk + 12 + 52, kControlMemory + 44 + 52, 0},
    {"CBoneSkinControl", kControlDisk + 4 + 96 + 80, kControlMemory + 48, 0},
    {"CSkinBoneControl", kControlDisk + 4 + 152 + 80, kControlMemory + 16, 0},
    {"CCameraControl", kControlDisk + 8 + 32, kControlMemory + 36 + 32, 0},
    {"CLightControl", kControlDisk + 8 + 32, kControlMemory + 36 + 32, 0},
    {"CTriMeshUVWMapControl", kControlDisk + 8 + 56, kControlMemory + 36 + 56, 0},
    {"CMeshSelControl", kControlDisk + 20, kControlMemory + 16 + 24, 0},
    {"CConnectControl", kControlDisk + 4, kControlMemory + 4, 1},
    {"CConnectData", 8 + 8 + 8 + 16 + 12, 36, 0},
    {"CEditNormalControl", kControlDisk + 4, kControlMemory + 4, 1},
    {"CEditNormalData", 9 + 2 * 20, 36 + 2 * 8, 0},
    {"CAnmImageControl", kControlDisk + 4, kControlMemory + 8, 0},
    {"CParticleControl", kControlDisk + 168, kControlMemory + 208, 0},
    {"CRawData", 16 + 8 + 3, 16 + 8 + 3, 0},
    {"CAuthorInfo", 16 + 20 + 2, 16 + 20 + 3, 0},
};

// The part that starts each record. Its six 4-byte words, two of them text lengths, are the 24
// that the size test adds to the class name; the object's own name is empty here. A `control` of 0
// links to no controller.
Bytes Head(const char* className, uint32_t id, uint32_t control = 0)
{
    return RecordBytes(className, id, "", control, 0, 0);
}

// Adds 69 bytes to the head, a matrix of 64, a flag of 1 and a word of 4, which is kSpatialDisk.
Bytes SpatialHead(const char* className, uint32_t id)
{
    return RecordBytes(Head(className, id), CMatrix4::IDENTITY, true, 0);
}

// A node with a growth step of 1 and a single child slot. `child` need not have a record of its
// own.
Bytes NodeRecord(uint32_t id, uint32_t child)
{
    return RecordBytes(SpatialHead("CNode", id), 1, true, true, 1, child);
}

/// The record of a geometry that has only these vertices.
Bytes GeometryRecord(const char* className, const Bytes& vertices)
{
    // `vertices` has to begin with the vertex count. The zeros after it leave out the other arrays
    // of a geometry.
    return RecordBytes(SpatialHead(className, 1), vertices, Bytes(41));
}

// Puts the three-word stream head, which ends in the number of records, before the records and
// loads the result. Gives null if the loader refuses it.
SmartPointer<CObject> LoadRecords(const std::vector<Bytes>& records)
{
    Bytes bytes = RecordBytes(1, 1, static_cast<uint32_t>(records.size()));
    for (const Bytes& record : records)
        bytes = RecordBytes(bytes, record);
    return LoadObjects(bytes, "");
}

} // namespace

// Holds three things together for each row: the size an object announces, the size it really
// writes, and the figure in the table.
TEST_F(SceneStream, EveryClassHasItsSizesAndItsClone)
{
    const std::vector<CObject*> objects = ObjectsOf(m_scene);
    for (const auto& [name, disk, memory, ownedByClone] : kClasses) {
        SCOPED_TRACE(name);
        // Takes the first match in walking order, so the figures in a row belong to that object
        // and not to a later one of the same class.
        const auto found = std::ranges::find(objects, name, [](CObject* object) { return object->GetRTTI()->name; });
        // Stops before the iterator is dereferenced if the sample scene has no such object.
        ASSERT_NE(found, objects.end());
        CObject* object = *found;
        EXPECT_EQ(object->GetDiskUsed(), 24 + name.size() + object->GetName().size() + disk);
        // Compares with real output, so that a table and a GetDiskUsed that agree on a wrong
        // number still fail.
        EXPECT_EQ(object->GetDiskUsed(), RecordOf(object).size());
        EXPECT_EQ(object->GetMemoryUsed(), 32 + TextMemoryUsed(object->GetName()) + memory);

        // The clone must be of the same class, and the objects reached from it are those it made
        // or shares, as counted in its row.
        const SmartPointer<CObject> clone = object->Clone();
        EXPECT_EQ(clone->GetRTTI(), object->GetRTTI());
        EXPECT_EQ(ObjectsOf(clone).size(), 1 + ownedByClone);
    }
}

TEST_F(SceneStream, EveryClassComesBackFromAStreamAndFromACopy)
{
    const SmartPointer<CObject> loaded = LoadObjects(SaveObjects(*m_scene), "");
    ASSERT_TRUE(loaded);
    ExpectTwins(m_scene, loaded);
    // This mesh hangs directly from the root, so its parent has to be the new root and not the
    // saved scene.
    EXPECT_EQ(Find<CTriMesh>(loaded)->GetParent(), loaded.Get());

    CCopyMap map;
    ExpectTwins(m_scene, m_scene->Copy(map));
}

// A stream may name an abstract class. Such a name is known to the factory, but leads to the null
// creator.
TEST_F(SceneStream, AbstractClassesAreRegisteredWithoutACreator)
{
    for (const char* name :
         {"CObject", "CSpatial", "CGeometry", "CShape", "CLight", "CMaterialBase", "CMaterial", "CTexture", "CMultiTex",
          "CBlendTex", "CRenderState", "CControl", "CModifier", "CCustomData"})
        EXPECT_EQ(ClassFactoryMap::Find(name), &ClassFactoryMap::NullCreator) << name;
    // A class that was not registered gives a null pointer instead, which keeps the two cases
    // apart.
    EXPECT_EQ(ClassFactoryMap::Find(CBoneMesh::RTTI.name), nullptr);
    EXPECT_EQ(CLightControl::RTTI.base, &CControl::RTTI);
    EXPECT_EQ(CControl::RTTI.base, &CObject::RTTI);
}

// Sharing must survive both ways of duplicating, and no cycle of strong references may keep an
// object alive afterwards.
TEST_F(SceneStream, ACopyKeepsWhatIsSharedAndEverythingIsFreed)
{
    // Declared outside the block so that the weak pointers outlast the objects they watch.
    std::vector<WeakPointer<CObject>> watched;
    {
        const auto scene = MakeSampleScene();
        CCopyMap map;
        const auto copy = map.Copy(scene.Get());
        copy->BroadcastEx(map);
        // In the sample both meshes use one material. A copy that duplicated it for each mesh
        // would look right but fail here.
        EXPECT_EQ(Find<CTriMesh>(copy, "body")->m_spkMaterialBase.Get(),
                  Find<CTriMesh>(copy, "skirt")->m_spkMaterialBase.Get());
        // The camera has to aim at the target in its own tree, not at the one in the source scene.
        EXPECT_EQ(Find<CCamera>(copy)->m_spkTarget.Get(), Find<CCameraTarget>(copy));

        // One UVW map in two meshes, through a stream and then a copy.
        Find<CTriMesh>(scene, "cape")->m_apkUVWMap.push_back(Find<CTriMeshUVWMap>(scene));
        // `scene` is still alive here, so the loaded objects have addresses of their own and the
        // map can serve for a second copy.
        const auto loaded = LoadObjects(SaveObjects(*scene), "");
        const auto loadedCopy = loaded->Copy(map);
        EXPECT_EQ(Find<CTriMesh>(loadedCopy, "cape")->m_apkUVWMap[0].Get(), Find<CTriMeshUVWMap>(loadedCopy));

        // Lists the objects while their roots are still held; at the closing brace the last strong
        // pointers go, and each weak pointer must then read null.
        for (CObject* root : std::initializer_list<CObject*>{scene, copy, loaded, loadedCopy})
            std::ranges::copy(ObjectsOf(root), std::back_inserter(watched));
    }
    EXPECT_THAT(watched, testing::Each(testing::Property(&WeakPointer<CObject>::Get, nullptr)));
}

// Pins down the byte layouts. Only the end of a record is compared, which leaves out the class
// name, the object's name and other leading fields.
TEST_F(SceneStream, RecordsEndInTheirLayouts)
{
    const auto expectEnd = [](CObject* object, const Bytes& end) {
        const Bytes record = RecordOf(object);
        // Guards the subtraction below from reaching before the start. A failure leaves just this
        // lambda, so the remaining classes are still checked.
        ASSERT_GE(record.size(), end.size());
        EXPECT_EQ(Bytes(record.end() - end.size(), record.end()), end) << object->GetRTTI()->name;
    };
    // Lets whole numbers be written as floats; passed directly, 1 would go out as an integer with
    // different bytes.
    const auto floats = [](auto... values) { return RecordBytes(static_cast<float>(values)...); };
    const CMatrix4 identity = CMatrix4::IDENTITY;
    const uint32_t hip = Id(Find<CNode>(m_scene, "hip")), knee = Id(Find<CBillboardNode>(m_scene));
    const uint32_t texture = Id(Find<CTextureMap>(m_scene));

    // Two child slots follow the growth step and the flags: the knee and then a hole, which is
    // written as link 0.
    expectEnd(Find<CNode>(m_scene, "hip"), RecordBytes(identity, true, 0, 1, true, true, 2, knee, 0));
    // Sixteen floats, two flags and one link make 64 + 2 + 4 = 70 bytes, the figure in the
    // camera's row.
    expectEnd(Find<CCamera>(m_scene), RecordBytes(floats(1, 2, 1, 0, 1, 0, 1), floats(1, 2, 3), floats(0, 1, 0),
                                                  floats(0, 0, -1), false, true, Id(Find<CCameraTarget>(m_scene))));
    // Two triangles, 0-1-2 and 0-2-3, with a 1 before them. At 28 bytes, four such arrays give the
    // 112 in the CTriMesh row.
    const Bytes corners = RecordBytes(1, 0, 1, 2, 0, 2, 3);
    expectEnd(Find<CTriMesh>(m_scene),
              RecordBytes(4, floats(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0), 1, 1, 2, 3, 4,    // vertices, their materials
                          4, 1, Bytes(48), 1, 1, floats(1, 0.5, 0),                        // normals, colours
                          2, 1, 5, 6, 0, 1, 7, 8, Id(Find<CMultiMaterial>(m_scene)), true, // three index arrays
                          2, corners, corners, 1, Bytes(24), 1, 9, 8, 7, 6, 5, 4,          // triangles
                          1, 0, 2, 1, 1, -1,                                               // their materials and flags
                          2, 0, Id(Find<CTriMeshUVWMap>(m_scene)), 1, 2, 1, 1));
    expectEnd(Find<CTriMeshUVWMap>(m_scene),
              RecordBytes(2, 1, floats(0.5, 0.25, 0, 1, 1, 0), 2, 1, 0, 1, 1, 0, 1, 0, 4, 1, 0, 1, 1, 0));
    // Ends in 12 texture links: the texture map in slot 1, the bump map in slot 8 after six empty
    // ones, and three more empty.
    expectEnd(Find<CStandardMaterial>(m_scene),
              RecordBytes(true, floats(0.2, 0.2, 0.2, 0.8, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0),
                          floats(0.5, 1, 0, 1, 0, 0, 0, 0, 0, 9), 12, 0, texture, Bytes(24),
                          Id(Find<CNormalBumpTex>(m_scene)), Bytes(12)));
    expectEnd(Find<CBlendMaterial>(m_scene),
              RecordBytes(false, 0.25f, texture, 0, Id(Find<CStandardMaterial>(m_scene))));
    expectEnd(Find<CNormalBumpTex>(m_scene),
              RecordBytes(Bytes{2, 0}, floats(1, 1), texture, Id(Find<CSprite>(m_scene))));
    expectEnd(Find<CKeyframeClipControl>(m_scene),
              RecordBytes(0, floats(0, 100, 0, 1), true, knee, 0,             // the controller's part
                          identity, false, 0, 2, floats(0, 1, 0, 0, 3, 2), 0, // keys
                          0, 0, 2, floats(0, 20), 0, 33,                      // times, mask
                          2, Bytes(32), -1, 5, floats(0, 4), Bytes(32), -1, 2, floats(10, 20), 1, 1.0f, 0, 2));
    // Grouped by bone: each entry is a link, a matrix and a count, 72 bytes, followed by 8 bytes
    // per influence. Two entries and four influences with the leading count give 4 + 144 + 32 =
    // 180.
    expectEnd(Find<CBoneSkinControl>(m_scene), RecordBytes(2, hip, identity, 3, 0, 1.0f, 1, 1.0f, 2, 0.5f, //
                                                           knee, Translation({0, -1, 0}), 1, 2, 0.5f));
    // Grouped by vertex instead, so the matrix is repeated in each influence: 4 + 2 * 8 + 3 * 72 =
    // 236 bytes.
    expectEnd(Find<CSkinBoneControl>(m_scene),
              RecordBytes(2, 0, 2, hip, 0.5f, Scaling(2), knee, 0.5f, identity, 3, 1, knee, 1.0f, identity));
    expectEnd(Find<CConnectData>(m_scene),
              RecordBytes(Id(Find<CTriMesh>(m_scene, "body")), Id(Find<CTriMesh>(m_scene, "skirt")), 1, 1, 1, 0, 1, 2,
                          1, 2, 1, 1, 0));
    expectEnd(Find<CParticleControl>(m_scene),
              RecordBytes(3, floats(2, 0, 0, -1), floats(0, 0, 0, 0), 1.0f, floats(1, 1, 1, -1, -1, 0),
                          floats(1, 1, 0, 1, 1, 0), floats(1, 1, 1, 1, 0, 0, 0, 1), floats(2, 10, 2, -2, 0, -2),
                          floats(150, 30, 0, 0, 0, 40)));
}

// Saving writes the damaged scene as it is, so the loader has to find the mismatch. The undamaged
// scene loads in an earlier test, which ties each refusal to its damage.
TEST_F(SceneStream, AnIndexOutOfRangeFailsTheLoad)
{
    using Damage = void (*)(CNode*);
    // Many values lie just beyond the last valid one: the mesh has 4 vertices, so index 4 is the
    // first that fails, and with one colour index 1 does.
    const std::pair<const char*, Damage> cases[] = {
        {"vertex index", [](CNode* s) { Find<CTriMesh>(s)->XYZTriIndexBuffer()[5] = 4; }},
        {"normal index", [](CNode* s) { Find<CTriMesh>(s)->NormalTriIndexBuffer()[0] = -1; }},
        {"colour index", [](CNode* s) { Find<CTriMesh>(s)->ColorTriIndexBuffer()[0] = 1; }},
        {"UVW index", [](CNode* s) { Find<CTriMeshUVWMap>(s)->UVWTriIndexBuffer()[0] = 2; }},
        {"corners of a shape", [](CNode* s) { Find<CRectangle>(s)->SetVertexQuantity(3); }},
        {"keys", [](CNode* s) { Find<CKeyframeControl>(s)->m_akScaleKey.pop_back(); }},
        {"keys of a channel", [](CNode* s) { Find<CKeyframeClipControl>(s)->m_afPosTime.push_back(30); }},
        {"clip", [](CNode* s) { Find<CKeyframeClipControl>(s)->m_akSchedule[0].m_iClip = 2; }},
        {"weights", [](CNode* s) { Find<CMorphControl>(s)->m_afWeight.pop_back(); }},
        {"deltas", [](CNode* s) { Find<CMorphControl>(s)->SetDeltaQuantity(5); }},
        {"vertex of a bone", [](CNode* s) { Find<CBoneSkinControl>(s)->AddInfluence(s, 4, 1, {}); }},
        {"skinned vertex", [](CNode* s) { Find<CSkinBoneControl>(s)->AddInfluence(4, s, 1, {}); }},
        {"colours", [](CNode* s) { Find<CLightControl>(s)->m_akKey.pop_back(); }},
        {"UVW sets", [](CNode* s) { Find<CTriMeshUVWMapControl>(s)->m_akKey.pop_back(); }},
        {"seam vertex", [](CNode* s) { Find<CConnectData>(s)->m_aiIndexB[0] = 4; }},
        {"seam normal", [](CNode* s) { Find<CConnectData>(s)->m_akNormalGroupA[0][1] = 4; }},
        {"seam groups", [](CNode* s) { Find<CConnectData>(s)->m_akNormalGroupB.clear(); }},
    };
    for (const auto& [name, damage] : cases) {
        // A new scene each time, or the first damage would make the later cases fail for the wrong
        // reason.
        const auto scene = MakeSampleScene();
        damage(scene);
        EXPECT_FALSE(LoadObjects(SaveObjects(*scene), "")) << name;
    }
}

TEST_F(SceneStream, BadCountsAndLinksFailTheLoad)
{
    // Has one slot, and that links to ID 2, the material itself.
    const Bytes multi = RecordBytes(Head("CMultiMaterial", 2), false, 1, 2);
    // The counts are picked to slip past simple checks. 0x55555556 triangles times 3 corners is
    // 0x100000002, which wraps to 2 in 32 bits. The two UVW maps make a stream of 136 bytes, so a
    // count of 100 fits singly, while both together do not.
    const std::pair<const char*, std::vector<Bytes>> cases[] = {
        {"a child that is its own ancestor", {NodeRecord(1, 2), NodeRecord(2, 1)}},
        {"a material in itself", {multi}},
        {"a child that is no spatial object", {NodeRecord(1, 2), RecordBytes(Head("CMultiMaterial", 2), false, 0)}},
        {"more vertices than bytes", {GeometryRecord("CLine", RecordBytes(0x7FFFFFFF))}},
        {"more particles than bytes", {RecordBytes(GeometryRecord("CParticles", RecordBytes(0)), 0x7FFFFFFF, 0)}},
        {"more corners than bytes",
         {RecordBytes(GeometryRecord("CTriMesh", RecordBytes(0)), 0x55555556, 1, Bytes(36))}},
        {"more UVWs than bytes in all",
         {RecordBytes(Head("CTriMeshUVWMap", 1), 100, 0, Bytes(16)),
          RecordBytes(Head("CTriMeshUVWMap", 2), 100, 0, Bytes(16))}},
        {"more UVWs than bytes", {RecordBytes(Head("CTriMeshUVWMap", 1), 0x7FFFFFFF, 0, Bytes(16))}},
        {"a growth step beyond the bytes", {RecordBytes(SpatialHead("CNode", 1), 0xFFFFFFFF, true, true, 0)}},
    };
    // The same builders with harmless values must load, or the cases below could fail through
    // malformed records alone. Here link 3 has no record, which is accepted.
    ASSERT_TRUE(LoadRecords({NodeRecord(1, 2), NodeRecord(2, 3)}));
    ASSERT_TRUE(LoadRecords({RecordBytes(SpatialHead("CNode", 1), 16, true, true, 0)}));
    ASSERT_TRUE(LoadRecords({RecordBytes(GeometryRecord("CParticles", RecordBytes(0)), 10, 0)}));
    for (const auto& [name, records] : cases)
        EXPECT_FALSE(LoadRecords(records)) << name;
}

TEST_F(SceneStream, OddRecordsThatDoNoHarmLoad)
{
    // A negative vertex count is not an error for a line, which ends up with its two points.
    const auto line = LoadRecords({GeometryRecord("CLine", RecordBytes(-5))});
    EXPECT_EQ(Find<CLine>(line)->m_kXYZ.size(), 2u);

    // The flag byte 2 counts as true and the slot count -1 as none. Saving writes the tidy form, 1
    // and 0.
    const auto multi = LoadRecords({RecordBytes(Head("CMultiMaterial", 1), uint8_t{2}, -1)});
    EXPECT_EQ(RecordOf(multi), RecordBytes(Head("CMultiMaterial", Id(multi)), true, 0));

    // Announces 14 textures where the class has 12 slots. After 11 empty ones, the same texture is
    // linked from slots 11, 12 and 13.
    const auto surplus =
        LoadRecords({RecordBytes(Head("CStandardMaterial", 1), false, Bytes(88), 14, Bytes(44), 2, 2, 2),
                     RecordBytes(Head("CTextureMap", 2), false, 0, 0)});
    // One reference shows that just slot 11 holds the texture and the two surplus links were
    // dropped.
    EXPECT_EQ(Find<CStandardMaterial>(surplus)->m_aspkTexture[TT_Displacement]->GetReferenceCount(), 1);
    EXPECT_EQ(surplus->GetDiskUsed(), CStandardMaterial().GetDiskUsed());

    // Neither a morph without key times nor a schedule whose first values fall from 5 to 3 stops
    // the load.
    Find<CMorphControl>(m_scene)->m_afKeyTime.clear();
    Find<CKeyframeClipControl>(m_scene)->m_akSchedule = {{5, 0, 1}, {3, 1, 1}};
    EXPECT_TRUE(LoadObjects(SaveObjects(*m_scene), ""));
}

// An entry with no influences loads but isn't cloned. By bone it takes 68 bytes and a count of 4,
// so the clone is 72 smaller; by vertex it takes 4 + 4 = 8.
TEST_F(SceneStream, AClonedSkinLeavesOutItsEntriesWithoutInfluences)
{
    const auto skinRecord = [](const char* className, const Bytes& entry) {
        return RecordBytes(Head(className, 1), Bytes(kControlDisk), 1, entry, 0);
    };
    const auto byBone = LoadRecords({skinRecord("CBoneSkinControl", Bytes(68))});
    EXPECT_EQ(byBone->Clone()->GetDiskUsed(), byBone->GetDiskUsed() - 72);
    const auto byVertex = LoadRecords({skinRecord("CSkinBoneControl", Bytes(4))});
    EXPECT_EQ(byVertex->Clone()->GetDiskUsed(), byVertex->GetDiskUsed() - 8);
}

// Memory after loading and cloning has to grow with the stream, not with vertices times skins or
// slots. A 12-byte vector per vertex for each of the 500 skins would alone take 300 million bytes.
TEST_F(SceneStream, ManySkinsAndUVWSlotsDoNotMultiplyALargeMesh)
{
    constexpr int kVertices = 50000;
    const auto mesh = MakeObject<CTriMesh>();
    mesh->SetVertexQuantity(kVertices);
    // All 500 slots hold the same map, so sizing it through slot 0 sizes it for the others.
    mesh->m_apkUVWMap.assign(500, MakeObject<CTriMeshUVWMap>());
    mesh->m_apkUVWMap[0]->SetUVWQuantity(kVertices);
    for (int skin = 0; skin < 500; ++skin)
        AddControl<CBoneSkinControl>(mesh);
    const Bytes bytes = SaveObjects(*mesh);

    // Large arrays are mapped outside the main heap and appear in `hblkhd` only, so both figures
    // are needed.
    const auto heapUsed = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    // Measured after `bytes` was made, so the stream itself is not charged against the limit.
    const size_t limit = heapUsed() + 10 * bytes.size();
    const auto loaded = LoadObjects(bytes, "");
    ASSERT_TRUE(loaded);
    // `loaded` and its clone are both still held when the heap is measured.
    const auto clone = loaded->Clone();
    EXPECT_LT(heapUsed(), limit);
}

// The limit lies on emitters times particles: 11 * 5000 = 55,000 passes and 100 * 5000 = 500,000
// doesn't. Emitters without a target count as well.
TEST_F(SceneStream, EmittersThatWouldMultiplyTheParticlesFailTheLoad)
{
    const auto loads = [](int emitters, bool bound) {
        CParticles particles;
        particles.SetParticleQuantity(5000);
        while (emitters--)
            AddControl<CParticleControl>(&particles)->SetObject(bound ? &particles : nullptr);
        return LoadObjects(SaveObjects(particles), "") != nullptr;
    };
    EXPECT_TRUE(loads(11, true));
    EXPECT_FALSE(loads(100, true));
    EXPECT_FALSE(loads(100, false)) << "a copy would bind them";
}

// The result speaks for the picture too: the second sprite is new and joins the save list, yet it
// gives false because its picture was already there.
TEST_F(SceneStream, RegisterTellsWhetherTheSpritesPictureIsNewToo)
{
    CSprite first, second;
    first.m_spkImage = second.m_spkImage = MakePicture(1, 0);
    ObjectStream stream;
    EXPECT_TRUE(first.Register(stream));
    EXPECT_FALSE(second.Register(stream));
    EXPECT_THAT(stream.GetSaveList(), testing::ElementsAre(&first, first.m_spkImage.Get(), &second));
}

// Each mesh is reachable only through the edited normals of the next, so registering the last one
// walks a chain of 40,000. One level of recursion per mesh could exhaust the stack.
TEST_F(SceneStream, SavesAnyChainOfMeshesThatOnlyEditedNormalsName)
{
    std::vector<SmartPointer<CTriMesh>> meshes{new CTriMesh};
    while (meshes.size() < 40000) {
        const auto edit = MakeObject<CEditNormalData>();
        // Must read the newest mesh before the next line appends another, or the mesh would name
        // itself.
        edit->m_kEntries = {{meshes.back().Get(), CBitArray()}};
        AddControl<CEditNormalControl>(meshes.emplace_back(new CTriMesh))->SetEditNormalData(edit);
    }
    ObjectStream stream;
    meshes.back()->Register(stream);
    // The first mesh counts once and each later one brings a control and its data: 1 + 3 * (n - 1)
    // = 3n - 2, or 119,998 here.
    EXPECT_EQ(stream.GetSaveList().size(), 3 * meshes.size() - 2);
}
