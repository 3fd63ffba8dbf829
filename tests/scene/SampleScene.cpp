/*
 * Builds the scene that the tests share, from small functions that each add one group of objects
 * below the root. The skeleton comes first, since the meshes look up its nodes to be skinned to
 * them. Textures, materials and seam data are used in several places on purpose, so that saving or
 * copying the scene has shared references to keep. Other tests expect many of these numbers
 * literally, and they also rely on the order in which children are attached.
 */
#include "SampleScene.h"

#include "imaging/object/CustomData.h"
#include "scene/control/AnmImageControl.h"
#include "scene/control/BoneSkinControl.h"
#include "scene/control/ConnectControl.h"
#include "scene/control/EditNormalControl.h"
#include "scene/control/KeyframeClipControl.h"
#include "scene/control/MeshSelControl.h"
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
#include "scene/tree/Light.h"

namespace {

// The node names and classes matter: AddMeshes finds the hip by its name and the knee by being the
// only billboard node.
void AddSkeleton(CNode* root)
{
    auto* hip = AddChild<CNode>(root, "hip");
    auto* keys = AddControl<CKeyframeControl>(hip);
    keys->m_iRepeatType = REPEAT_PING_PONG;
    keys->m_kStaticMatrix = Scaling(3);
    keys->m_afKeyTime = {0, 10};
    // The second key is a unit quaternion, as 0.8² + 0.6² = 1.
    keys->m_akRotKey = {CQuaternion::IDENTITY, {0.8f, 0, 0, 0.6f}};
    keys->m_akPosKey = {{0, 0, 0}, {5, 0, 1}};
    keys->m_akScaleKey = {{1, 1, 1}, {2, 1, 1}};

    auto* knee = AddChild<CBillboardNode>(hip, "knee");
    knee->m_iGrowBy = 3;
    knee->m_bSavedFlagB = false;
    auto* clips = AddControl<CKeyframeClipControl>(knee);
    clips->m_afPosTime = {0, 20};
    clips->m_akPosKey = {{0, 1, 0}, {0, 3, 2}};
    clips->m_uiParentMask = PARENT_POSITION_X | PARENT_ROTATION_Z;
    clips->m_akClip = {{.m_iClipID = 5, .m_fStart = 0, .m_fEnd = 4},
                       {.m_iClipID = kFillerClipID, .m_fStart = 10, .m_fEnd = 20}};
    clips->m_akSchedule = {{1, 0, 2}};
}

// The second frame is a single pixel placed at (1, 1), the last corner of the 2 by 2 picture. Its
// partial size makes the frame's offset matter.
SmartPointer<CTextureMap> MakeAnimatedTexture()
{
    const auto texture = MakeObject<CTextureMap>();
    texture->m_iUVWChannel = 1;
    texture->m_spkImage = MakePicture(2, 0);
    const auto animation = MakeObject<CAnmImage>();
    animation->AddFrame({.value = 7, .bytes = {1, 2, 3}, .image = MakePicture(2, 50)});
    animation->AddFrame({.delay = 1, .x = 1, .y = 1, .image = MakePicture(1, 200)});
    // The control hangs on the image and not on the texture, so the image must be set before this
    // line.
    AddControl<CAnmImageControl>(texture->m_spkImage)->m_spkAnmImage = animation;
    return texture;
}

// One texture serves as diffuse map, bump input and blend mask, and the standard material is used
// both directly and inside the blend. Sub-material 1 is left empty, so readers of the list must
// cope with a gap.
SmartPointer<CMultiMaterial> MakeMaterial()
{
    const auto texture = MakeAnimatedTexture();
    const auto sprite = MakeObject<CSprite>();
    sprite->m_spkImage = MakePicture(1, 9);
    sprite->m_iParam1 = 4;
    sprite->m_bFlag = true;
    const auto bump = MakeObject<CNormalBumpTex>();
    bump->m_abMapOn = {2, 0};
    bump->m_aspkMap[0] = texture;
    bump->m_aspkMap[1] = sprite;

    const auto standard = MakeObject<CStandardMaterial>();
    standard->m_bTwoSided = true;
    standard->m_fSoftThresh = 9;
    standard->m_aspkTexture[TT_Diffuse] = texture;
    standard->m_aspkTexture[TT_Bump] = bump;
    const auto blend = MakeObject<CBlendMaterial>();
    blend->m_fBlend = 0.25f;
    blend->SetMask(texture);
    // What is set at index 5 ends up in the second slot, m_aspkMtl[1], and the first one stays
    // empty. The page test expects both.
    blend->SetMaterial(5, standard);

    const auto multi = MakeObject<CMultiMaterial>();
    multi->SetSubMaterialCount(3);
    multi->SetSubMaterial(0, standard);
    multi->SetSubMaterial(2, blend);
    return multi;
}

/// A mesh with every array, morphed and skinned.
SmartPointer<CTriMesh> MakeBody(CNode* hip, CNode* knee)
{
    // The quad has four vertices and two triangles. Arrays for triangle corners therefore need six
    // entries, and those for whole triangles need two.
    const auto body = MakeQuad("body");
    body->m_kXYZMtl = {1, 2, 3, 4};
    body->m_kColor = {{1, 0.5f, 0}};
    body->m_kIndex1 = {5, 6};
    body->m_kIndex3 = {7, 8};
    body->m_bGeometryFlag = true;
    body->ColorTriIndexBuffer().SetQuantity(6);
    body->VertexTriIndexBuffer() = {9, 8, 7, 6, 5, 4};
    body->TriangleMtlID() = {0, 2};
    body->SmoothFlag() = {1, 0xFFFFFFFF};
    body->m_kAttributeRanges = {{2, 1, 1}};

    const auto map = MakeObject<CTriMeshUVWMap>();
    map->UVWBuffer() = {{0.5f, 0.25f, 0}, {1, 1, 0}};
    map->UVWTriIndexBuffer() = {0, 1, 1, 0, 1, 0};
    map->VertexUVWMap() = {0, 1, 1, 0};
    // The first map is missing on purpose, so an index into this list must be checked for null
    // before use.
    body->m_apkUVWMap = {nullptr, map};
    auto* flipBook = AddControl<CTriMeshUVWMapControl>(map);
    flipBook->m_afKeyTime = {0, 5};
    // Four keys make two for each key time, one for each of the map's two UVWs.
    flipBook->m_akKey = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};

    auto* morph = AddControl<CMorphControl>(body);
    morph->m_akDelta = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
    morph->m_afWeight = {0, 1};
    morph->m_afKeyTime = {0, 10};

    // The hip moves vertices 0 and 1 alone and shares vertex 2 with the knee, 0.5 each, so the
    // weights of a skinned vertex add up to 1. Vertex 3 has no bone at all.
    auto* skin = AddControl<CBoneSkinControl>(body);
    skin->AddInfluence(knee, 2, 0.5f, Translation({0, -1, 0}));
    for (const uint32_t vertex : {0, 1, 2})
        skin->AddInfluence(hip, vertex, vertex == 2 ? 0.5f : 1, CMatrix4::IDENTITY);
    // The tables are built from the influences, so this has to follow the last AddInfluence.
    skin->RebuildVertexTables();

    CBitArray& selection = AddControl<CMeshSelControl>(body)->m_kSelection;
    // 33 bits are one more than a 32-bit word holds, and bit 31 is the last one before that
    // border.
    selection = CBitArray(33);
    selection.SetBit(31, true);
    return body;
}

// Both meshes get controls with the same seam and the same edit data, so a copy of the scene has
// to map each shared object once. The indices refer to the quads' vertices.
void JoinMeshes(CTriMesh* a, CTriMesh* b)
{
    const auto seam = MakeObject<CConnectData>();
    seam->m_pkMeshA = a;
    seam->m_pkMeshB = b;
    seam->m_aiIndexA = {1};
    seam->m_aiIndexB = {0};
    seam->m_akNormalGroupA = {{1, 2}};
    seam->m_akNormalGroupB = {{0}};

    const auto edit = MakeObject<CEditNormalData>();
    edit->m_fThreshold = 2;
    edit->m_bOption = true;
    for (CTriMesh* mesh : {a, b}) {
        // One bit for each of the quad's four vertices, of which the last is selected.
        edit->m_kEntries.push_back({mesh, CBitArray(4)});
        edit->m_kEntries.back().selection.SetBit(3, true);
        AddControl<CConnectControl>(mesh)->SetConnectData(seam);
        AddControl<CEditNormalControl>(mesh)->SetEditNormalData(edit);
    }
}

void AddMeshes(CNode* root)
{
    CNode* hip = Find<CNode>(root, "hip");
    CNode* knee = Find<CBillboardNode>(root);
    const auto body = MakeBody(hip, knee);
    const auto skirt = MakeQuad("skirt", 1);
    const auto cape = MakeQuad("cape", 2);
    body->m_spkMaterialBase = MakeMaterial();
    skirt->m_spkMaterialBase = body->m_spkMaterialBase;
    JoinMeshes(body, skirt);

    // Here the vertex comes before the bone, the other way round from CBoneSkinControl in
    // MakeBody. The influences are added out of vertex order, with vertex 0 split between two
    // bones and vertices 1 and 2 without one.
    auto* skin = AddControl<CSkinBoneControl>(cape);
    skin->AddInfluence(3, knee, 1, CMatrix4::IDENTITY);
    skin->AddInfluence(0, hip, 0.5f, Scaling(2));
    skin->AddInfluence(0, knee, 0.5f, CMatrix4::IDENTITY);
    // The body must be attached first: Find returns the first mesh it meets, and the page test
    // expects the body's arrays.
    for (CTriMesh* mesh : {body, skirt, cape})
        root->AttachChild(mesh);
}

void AddCameraAndLight(CNode* root)
{
    auto* camera = AddChild<CCamera>(root);
    camera->m_kLocation = {1, 2, 3};
    camera->m_bSavedFlagA = false;
    camera->m_spkTarget = AddChild<CCameraTarget>(root);
    Find<CCameraTarget>(root)->m_kMatrix = Translation({0, 0, -9});

    auto* light = AddChild<CPointLight>(root);
    light->m_kLocation = {1, 0, 0};
    light->m_kRGB = {1, 0.5f, 0};
    light->m_fIntensity = 2;

    // The two controls share the base class that holds the keys, so one loop can fill both. The
    // light's first key equals the location set above, so time 0 leaves it there.
    CVectorKeyControl* const controls[] = {AddControl<CCameraControl>(camera), AddControl<CLightControl>(light)};
    for (CVectorKeyControl* control : controls) {
        control->m_afKeyTime = {0, 10};
        control->m_akKey = {{1, 0, 0}, {0, 0, 1}};
    }
}

void AddShapesAndParticles(CNode* root)
{
    AddChild<CLine>(root)->m_kXYZ[1] = {10, 0, 0};
    AddChild<CCircle>(root)->m_kXYZ[0] = {1, 1, 0};
    // The corners are copied out of a temporary quad, which is gone at the end of the statement.
    AddChild<CRectangle>(root)->m_kXYZ = MakeQuad()->m_kXYZ;

    auto* particles = AddChild<CParticles>(root);
    particles->SetParticleQuantity(3);
    particles->m_uiParam = 6;
    auto* emitter = AddControl<CParticleControl>(particles);
    // The corners are not sorted: x runs from 1 down to -1 and z from 1 down to 0, while y rises.
    emitter->SetEmitBox({1, -1, 1}, {-1, 1, 0});
    emitter->m_fGravity = 2;
    emitter->m_fTurbulence = 40;
}

} // namespace

SmartPointer<CNode> MakeSampleScene()
{
    const auto root = MakeObject<CNode>();
    root->SetName("root");
    root->m_kMatrix = Translation({0, 0, 2});
    root->m_bSavedFlag = false;
    // This must run before AddMeshes, whose lookups would otherwise find no bones to pass to the
    // skins.
    AddSkeleton(root);
    AddMeshes(root);
    AddCameraAndLight(root);
    AddShapesAndParticles(root);

    const auto raw = MakeObject<CRawData>();
    raw->m_bytes = {1, 2, 3};
    const auto author = MakeObject<CAuthorInfo>();
    author->m_texts[4] = "me";
    root->AttachCustomData(raw);
    root->AttachCustomData(author);
    return root;
}

SmartPointer<CTriMesh> MakeQuad(const char* name, float x)
{
    const auto quad = MakeObject<CTriMesh>();
    quad->SetName(name);
    // The world copy starts equal to the model's vertices, so the quad has usable world positions
    // before any frame has run.
    quad->m_kWorldXYZ = quad->m_kXYZ = {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}};
    quad->SetNormalQuantity(4);
    // This count must agree with the index buffers below, three indices for each triangle. The two
    // triangles share the diagonal from vertex 0 to vertex 2.
    quad->m_iTriangleQuantity = 2;
    quad->NormalTriIndexBuffer() = quad->XYZTriIndexBuffer() = {0, 1, 2, 0, 2, 3};
    return quad;
}

SmartPointer<CImage> MakePicture(int size, uint8_t grey)
{
    const auto picture = MakeObject<CImage>();
    picture->Create(size, size, IMAGE_BGR24);
    // JPEG would lose exact grey levels, so a picture that is stored and loaded could differ from
    // this one.
    picture->SetStoredAsJpeg(false);
    // Three bytes for each pixel, so a picture of size 2 fills 12 bytes.
    std::fill_n(picture->GetData(), size * size * 3, grey);
    return picture;
}

CMatrix4 Translation(const CVector3& offset)
{
    CMatrix4 matrix = CMatrix4::IDENTITY;
    matrix.SetTranslation(offset);
    return matrix;
}

CMatrix4 Scaling(float factor)
{
    return CMatrix4::FromRotationAndScale(CMatrix3::IDENTITY, CVector3::ONE * factor);
}

// Both passes must get the same time. The bounds come last, so that they are taken from where the
// first two passes leave the objects.
void RunFrame(CSpatial& root, float time)
{
    root.UpdateWorldTransform(time);
    root.Update(time);
    root.UpdateBound();
}
