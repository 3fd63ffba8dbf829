// Skinning that is organised by bone, and blends the bones' matrices for each vertex. What a vertex's weights leave of
// 1 follows the geometry's own world matrix.
#pragma once

#include "scene/control/Control.h"
#include "scene/tree/Node.h"

struct BoneSkinRecord {
    struct VertexWeight {
        uint32_t vertex;
        float weight;
    };

    WeakPointer<CNode> m_pkBone;
    CMatrix4 m_kOffset; ///< from the geometry's model space into the bone's space
    std::vector<VertexWeight> m_akVertexWeight;
};

class CBoneSkinControl : public CObjectClass<CBoneSkinControl, CControl, "CBoneSkinControl"> {
public:
    CBoneSkinControl() = default;
    /// The clone has the same bones, but for those without influences.
    CBoneSkinControl(const CBoneSkinControl& other);

    /// A bone keeps the offset of its first influence. Call RebuildVertexTables after the last one.
    void AddInfluence(CNode* bone, uint32_t vertex, float weight, const CMatrix4& offset);
    void ClearBones();
    void RebuildVertexTables();
    /// In the order of the bones' IDs.
    const std::vector<BoneSkinRecord>& GetBones() const { return m_kBoneMap; }

    /// Each replaces the bones, by their namesakes or their copies; a bone without one loses its influences.
    bool RebindBonesByName(CObject* root);
    bool RemapCopiedBones(const CCopyMap& map);
    bool Broadcast(CObject* root) override { return RebindBonesByName(root); }
    bool BroadcastEx(const CCopyMap& map) override { return RemapCopiedBones(map); }

    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter& filter, float time) override { return !filter.SkipsSkinning() && Update(time); }

    void Fields(CFieldVisitor& fields);
    void Link(ObjectStream& stream, LinkRecord& link) override;
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override { return CControl::GetMemoryUsed() + 48; }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

private:
    struct VertexInfluence {
        uint32_t vertex;
        uint32_t bone; // an index into m_kBoneMap
        float weight;
    };

    template <class Replace>
    void ReplaceBones(Replace replace);

    std::vector<BoneSkinRecord> m_kBoneMap;
    // Derived, in the order of the vertices. Those that no bone moves take no room, however large the geometry is.
    std::vector<VertexInfluence> m_kVertexInfluence;
};
