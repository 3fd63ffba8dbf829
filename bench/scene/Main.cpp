// How the scene library's work grows: ten times the elements may cost at most fifteen times as much, and a work that
// moves a mesh's bytes may grow at most one and a half times as fast as a plain copy of those bytes.
#include "Bench.h"
#include "imaging/object/StreamFile.h"
#include "platform/base/Text.h"
#include "scene/RegisterClasses.h"
#include "scene/control/BoneSkinControl.h"
#include "scene/control/MorphControl.h"
#include "scene/control/ParticleControl.h"
#include "scene/control/SkinBoneControl.h"
#include "scene/geometry/TriMesh.h"

#include <cstdlib>

namespace {

constexpr int kGrowth = 10;
constexpr double kLimit = 15;
constexpr int kVertices = 3000;
constexpr int kNodes = 500;
constexpr int kBones = 20;

using Scene = SmartPointer<CNode>;

/// A root with one strip of triangles.
Scene MakeMesh(int vertices)
{
    const auto mesh = MakeObject<CTriMesh>();
    mesh->SetVertexQuantity(vertices);
    mesh->SetNormalQuantity(vertices);
    mesh->m_iTriangleQuantity = vertices - 2;
    for (int vertex = 0; vertex < vertices; ++vertex)
        mesh->m_kXYZ[vertex] = {0.5f * vertex, 1.0f * (vertex % 2), 0};
    for (int corner = 0; corner < 3 * mesh->m_iTriangleQuantity; ++corner)
        mesh->XYZTriIndexBuffer().push_back(corner / 3 + corner % 3);
    mesh->NormalTriIndexBuffer() = mesh->XYZTriIndexBuffer();

    const auto root = MakeObject<CNode>();
    root->AttachChild(mesh);
    return root;
}

/// All under one root, which is the worst case for its slots.
Scene MakeNodes(int nodes)
{
    const auto root = MakeObject<CNode>();
    for (int node = 0; node < nodes; ++node)
        root->AttachChild(new CNode);
    return root;
}

/// Puts a controller on the mesh, and turns the normals off so that they do not hide its cost.
template <class Control>
Control* Deform(CNode* root)
{
    CTriMesh* mesh = DynamicCast<CTriMesh>(root->GetChild(0));
    mesh->m_bNormalsWanted = false;
    auto* control = new Control;
    mesh->AttachControl(control);
    return control;
}

/// Adds the bones, and gives each vertex two of them.
void ForEachInfluence(CNode* root, int vertices, const std::function<void(CNode*, int)>& add)
{
    std::vector<CNode*> bones;
    for (int bone = 0; bone < kBones; ++bone)
        root->AttachChild(bones.emplace_back(new CNode));
    for (int vertex = 0; vertex < vertices; ++vertex)
        for (const int bone : {vertex, vertex + 1})
            add(bones[bone % kBones], vertex);
}

Scene MakeMorph(int vertices)
{
    const Scene root = MakeMesh(vertices);
    auto* morph = Deform<CMorphControl>(root);
    morph->m_akDelta.assign(vertices, CVector3::ONE);
    morph->m_afWeight = morph->m_afKeyTime = {0.5f};
    return root;
}

Scene MakeBoneSkin(int vertices)
{
    const Scene root = MakeMesh(vertices);
    auto* skin = Deform<CBoneSkinControl>(root);
    ForEachInfluence(root, vertices,
                     [skin](CNode* bone, int v) { skin->AddInfluence(bone, v, 0.5f, CMatrix4::IDENTITY); });
    skin->RebuildVertexTables();
    return root;
}

Scene MakeSkinBone(int vertices)
{
    const Scene root = MakeMesh(vertices);
    auto* skin = Deform<CSkinBoneControl>(root);
    ForEachInfluence(root, vertices,
                     [skin](CNode* bone, int v) { skin->AddInfluence(v, bone, 0.5f, CMatrix4::IDENTITY); });
    return root;
}

/// An emitter that refills every slot as soon as it is free.
Scene MakeParticles(int count)
{
    const auto particles = MakeObject<CParticles>();
    particles->SetParticleQuantity(count);
    auto* emitter = new CParticleControl;
    emitter->m_iRepeatType = REPEAT_WRAP;
    emitter->m_fEmitRate = count;
    emitter->m_fTurbulence = 100;
    particles->AttachControl(emitter);

    const auto root = MakeObject<CNode>();
    root->AttachChild(particles);
    return root;
}

using Work = std::function<void()>;

Work Update(CNode& root)
{
    return [&root, time = 0.0f]() mutable {
        root.UpdateWorldTransform(++time);
        root.Update(time);
        root.UpdateBound();
    };
}

Work Save(CNode& root)
{
    return [&root] { SaveObjects(root); };
}

Work Load(CNode& root)
{
    return [bytes = SaveObjects(root)] {
        if (!LoadObjects(bytes, ""))
            std::abort();
    };
}

Work Copy(CNode& root)
{
    return [&root] {
        CCopyMap map;
        root.Copy(map);
    };
}

/// A fresh buffer filled with the bytes, as any program pays to move them.
Work CopyOf(const Bytes& bytes)
{
    return [bytes, copy = Bytes()]() mutable { copy = Bytes(bytes); };
}

} // namespace

int main()
{
    RegisterAllClasses();
    const struct {
        const char* name;
        const char* elements;
        int count;
        Scene (*make)(int);
        Work (*work)(CNode&);
        bool movesBytes = false;
    } cases[] = {
        {"update", "vertices", kVertices, MakeMesh, Update},
        {"save", "vertices", kVertices, MakeMesh, Save, true},
        {"load", "vertices", kVertices, MakeMesh, Load},
        {"copy", "vertices", kVertices, MakeMesh, Copy, true},
        {"update", "nodes", kNodes, MakeNodes, Update},
        {"save", "nodes", kNodes, MakeNodes, Save},
        {"load", "nodes", kNodes, MakeNodes, Load},
        {"copy", "nodes", kNodes, MakeNodes, Copy},
        {"morph", "vertices", kVertices, MakeMorph, Update},
        {"skin by bone", "vertices", kVertices, MakeBoneSkin, Update},
        {"skin by vertex", "vertices", kVertices, MakeSkinBone, Update},
        {"emit and move", "particles", kVertices, MakeParticles, Update},
    };

    CReport report;
    for (const auto& [name, elements, count, make, work, movesBytes] : cases) {
        const Scene small = make(count), large = make(kGrowth * count);
        const auto [many, few] = CpuSecondsPerCallInTurns(work(*large), work(*small));
        const std::string grown = Format("%s, %d %s", name, kGrowth * count, elements);
        const std::string from = Format("%d %s", count, elements);
        if (!movesBytes) {
            report.Ratio(grown, many, from, few, kLimit);
            continue;
        }
        // A copy of the same bytes leaves the same caches at the same size, so the machine's share is taken out.
        const Bytes smallBytes = SaveObjects(*small), largeBytes = SaveObjects(*large);
        const auto [copyMany, copyFew] = CpuSecondsPerCallInTurns(CopyOf(largeBytes), CopyOf(smallBytes));
        const double copyGrowth = copyMany / copyFew;
        report.Ratio(grown, many, Format("%s times the growth of the copy, %.2f", from.c_str(), copyGrowth),
                     few * copyGrowth, kLimit / kGrowth);
        report.Detail(Format("a copy of the %.2f MB saved: %.3f ms, of %.2f MB: %.3f ms", largeBytes.size() / 1e6,
                             copyMany * 1000, smallBytes.size() / 1e6, copyFew * 1000));
    }
    return report.ExitCode();
}
