#include "SampleScene.h"
#include "scene/control/ParticleControl.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// While it lives, this process can map only so many bytes more than it has mapped now. The heap first gives back what
/// it keeps free, which would otherwise be room beyond the limit.
class CMemoryLimit {
public:
    explicit CMemoryLimit(rlim_t room)
    {
        malloc_trim(0);
        getrlimit(RLIMIT_AS, &m_before);
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit limit{pages * sysconf(_SC_PAGESIZE) + room, m_before.rlim_max};
        setrlimit(RLIMIT_AS, &limit);
    }
    CMemoryLimit(const CMemoryLimit&) = delete;
    ~CMemoryLimit() { setrlimit(RLIMIT_AS, &m_before); }

private:
    rlimit m_before{};
};

constexpr rlim_t kRoom = 8 << 20;
constexpr int kCount = 1 << 20; // an array of it takes more than that room in every case below

} // namespace

TEST(Memory, SettersAndClonesFailWhereALimitLeavesNoRoomForTheirArrays)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer ends the program where memory runs out";
#endif
    const SmartPointer<CTriMesh> large = MakeQuad();
    large->SetVertexQuantity(kCount);
    const std::pair<const char*, std::function<bool(int)>> cases[] = {
        {"vertices", [](int count) { return CTriMesh().SetVertexQuantity(count); }},
        {"normals", [](int count) { return CTriMesh().SetNormalQuantity(count); }},
        {"colours", [](int count) { return CTriMesh().SetColorQuantity(count); }},
        {"UVWs", [](int count) { return CTriMeshUVWMap().SetUVWQuantity(count); }},
        {"UVW triangles", [](int count) { return CTriMeshUVWMap().SetTriangleQuantity(count); }},
        {"particles", [](int count) { return CParticles().SetParticleQuantity(count); }},
        {"their motion", [](int count) { return CParticleControl().SetParticleCount(count); }},
        {"a clone", [&](int count) { return (count == kCount ? large : MakeQuad())->Clone() != nullptr; }},
    };
    for (const auto& [what, make] : cases) {
        {
            const CMemoryLimit limit(kRoom);
            EXPECT_FALSE(make(kCount)) << what;
            EXPECT_TRUE(make(4)) << what;
        }
        EXPECT_TRUE(make(kCount)) << what << " without the limit";
    }

    // The model's vertices fit in the room, and their world copy then does not.
    const int oneFits = kRoom * 5 / 8 / sizeof(CVector3);
    CTriMesh mesh;
    mesh.SetVertexQuantity(4);
    {
        const CMemoryLimit limit(kRoom);
        EXPECT_FALSE(mesh.SetVertexQuantity(oneFits));
    }
    EXPECT_TRUE(mesh.m_kXYZ.empty() && mesh.m_kWorldXYZ.empty()) << "the two stay alike";
    RunFrame(mesh, 0);
    EXPECT_TRUE(mesh.SetVertexQuantity(oneFits)) << "without the limit";
}
