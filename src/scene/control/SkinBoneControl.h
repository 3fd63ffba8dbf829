// Skinning that is organised by vertex, and blends the positions that the bones give it. A vertex without influences
// ends at the origin. The bones stay the same through copies and broadcasts.
#pragma once

#include "scene/control/Control.h"
#include "scene/tree/Spatial.h"

#include <map>

struct SkinInfluence {
    WeakPointer<CSpatial> m_pkBone;
    float m_fWeight = 0;
    CMatrix4 m_kBoneSpace; ///< from the geometry's model space into the bone's space
};

class CSkinBoneControl : public CObjectClass<CSkinBoneControl, CControl, "CSkinBoneControl"> {
public:
    CSkinBoneControl() = default;
    /// The clone lists only the vertices that have influences.
    CSkinBoneControl(const CSkinBoneControl& other);

    void AddInfluence(uint32_t vertex, CSpatial* bone, float weight, const CMatrix4& boneSpace);
    void Clear();

    bool Update(float time) override;

    void Fields(CFieldVisitor& fields);
    bool IsValid() const override;
    bool Broadcast(CObject* root) override { return root && CControl::Broadcast(root); }
    uint32_t GetMemoryUsed() const override { return CControl::GetMemoryUsed() + 16; }

private:
    struct VertexInfluence {
        uint32_t vertex;
        SkinInfluence influence;
    };

    const std::vector<VertexInfluence>& GetVertexInfluences();

    std::map<uint32_t, std::vector<SkinInfluence>> m_kVertexMap;
    // Derived from the map when an update follows a change, in the order of the vertices. The map's lists lie wherever
    // the heap had room, and an update that walked them would cost as much more as they are scattered.
    std::vector<VertexInfluence> m_kVertexInfluence;
    bool m_bDerivedCurrent = false;
};
