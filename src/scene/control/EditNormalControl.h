// Hides the creases where separate meshes meet, by computing their selected normals together.
#pragma once

#include "scene/control/Control.h"
#include "scene/geometry/TriMesh.h"
#include "scene/math/BitArray.h"

struct EditNormalEntry {
    WeakPointer<CTriMesh> mesh;
    CBitArray selection; ///< of its normals
};

/// A copy still names the source's meshes.
class CEditNormalData : public CObjectClass<CEditNormalData, CObject, "CEditNormalData"> {
public:
    /// Each selected normal becomes the normalised sum of itself and the selected normals of the other entries that lie
    /// nearer than the threshold. False, and no change, until every mesh has computed its normals.
    bool Update(float time) override;

    void Fields(CFieldVisitor& fields);
    /// Registers the meshes too, although it does not own them.
    bool Register(ObjectStream& stream) override;
    uint32_t GetMemoryUsed() const override;

    std::vector<EditNormalEntry> m_kEntries;
    bool m_bOption = false;
    float m_fThreshold = 0;
};

class CEditNormalControl : public CObjectClass<CEditNormalControl, CControl, "CEditNormalControl"> {
public:
    void SetEditNormalData(CEditNormalData* data) { m_spkEditNormalData = data; }

    /// Computes the mesh's normals ahead of the mesh, and edits them. Always false.
    bool Update(float time) override;

    void Fields(CFieldVisitor& fields) { fields.Owned(m_spkEditNormalData); }
    uint32_t GetMemoryUsed() const override { return CControl::GetMemoryUsed() + 4; }

private:
    SmartPointer<CEditNormalData> m_spkEditNormalData;
};
