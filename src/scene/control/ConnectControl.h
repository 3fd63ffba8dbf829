// Stitches the seam between two meshes. Each carries a CConnectControl, the two share one CConnectData, and the mesh
// that is updated second for a time closes the seam.
#pragma once

#include "scene/control/Control.h"
#include "scene/geometry/TriMesh.h"

/// The normals that share one vertex of a seam.
using SharedIndexList = std::vector<uint32_t>;

class CConnectData : public CObjectClass<CConnectData, CObject, "CConnectData"> {
public:
    /// Notes that one of the meshes has been updated for this time.
    void SetMeshTime(const CTriMesh* mesh, float time);
    void ClearMeshTimes() { m_kTimes = MeshTimes(); }

    /// Once both meshes have this time, moves each pair of vertices to its middle and gives its normals their
    /// normalised sum.
    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter&, float) override { return false; }

    /// Each replaces the meshes, by their namesakes or their copies, or by null where there is none.
    bool RebindMeshesByName(CObject* root);
    bool RemapCopiedMeshes(const CCopyMap& map);
    bool Broadcast(CObject* root) override { return RebindMeshesByName(root); }
    bool BroadcastEx(const CCopyMap& map) override { return RemapCopiedMeshes(map); }

    void Fields(CFieldVisitor& fields);
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override { return CObject::GetMemoryUsed() + 36; }

    WeakPointer<CTriMesh> m_pkMeshA, m_pkMeshB;
    /// Entry i of all four belongs to pair i.
    std::vector<uint32_t> m_aiIndexA, m_aiIndexB;
    std::vector<SharedIndexList> m_akNormalGroupA, m_akNormalGroupB;

private:
    struct MeshTimes {
        float m_fTimeA = -1;
        float m_fTimeB = -1;
    };

    NotCloned<MeshTimes> m_kTimes;
};

class CConnectControl : public CObjectClass<CConnectControl, CControl, "CConnectControl"> {
public:
    void SetConnectData(CConnectData* data) { m_spkData = data; }
    CConnectData* GetConnectData() const { return m_spkData; }

    /// All three give false. UpdateTransform begins a new frame, in which no mesh has been updated.
    bool UpdateTransform(float time) override;
    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter&, float) override { return false; }

    void Fields(CFieldVisitor& fields) { fields.Owned(m_spkData); }
    uint32_t GetMemoryUsed() const override { return CControl::GetMemoryUsed() + 4; }

private:
    SmartPointer<CConnectData> m_spkData;
};
