// The inner nodes of the scene tree. A node owns its children and passes every operation down to them, in slot order.
#pragma once

#include "scene/tree/Spatial.h"

class CNode : public CObjectClass<CNode, CSpatial, "CNode"> {
public:
    /// `growBy` is how far SetChild grows the slots past an index beyond their end.
    explicit CNode(uint32_t growBy = 1) : m_iGrowBy(growBy) {}
    CNode(const CNode& other);
    ~CNode() override;

    /// The number of slots, holes included.
    int32_t GetChildQuantity() const { return PtrVectorSize(m_kChild); }
    /// Null for a hole or an index beyond the slots.
    SmartPointer<CSpatial> GetChild(size_t index) const;
    /// Fills the first hole. The child is not taken from a former parent. False for null, as is DetachChild.
    bool AttachChild(CSpatial* child);
    /// Leaves a hole in each slot that held the child.
    bool DetachChild(CSpatial* child);
    /// Gives the child that was in the slot.
    SmartPointer<CSpatial> SetChild(size_t index, CSpatial* child);

    /// Clones the nodes of this subtree, without leaves or controllers. Only the top one is entered in the map.
    SmartPointer<CNode> CopySubtree() const;
    SmartPointer<CNode> CopySubtreeWithMap(CCopyMap& map) const;

    void Draw(Renderer& renderer) override;
    void UpdateWorldTransform(float time) override;
    void UpdateBound() override;
    void UpdateRenderStates(CRenderStateStack& stack) override;
    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter& filter, float time) override;

    void Fields(CFieldVisitor& fields);
    void Link(ObjectStream& stream, LinkRecord& link) override;
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;
    /// Writes "Index.htm", "TreeView.htm" and the page of every object from here down.
    void WriteTreeView(const std::string& folder) override;

    uint32_t m_iGrowBy;
    bool m_bSavedFlagA = true;
    bool m_bSavedFlagB = true;

protected:
    void CopyOwned(CObject& clone, CCopyMap& map) override;

private:
    void Disown(CSpatial* child);

    std::vector<SmartPointer<CSpatial>> m_kChild;
    size_t m_uiFilledSlots = 0; // no hole lies before this slot, so attaching does not scan them again
};

class CBillboardNode : public CObjectClass<CBillboardNode, CNode, "CBillboardNode"> {
public:
    explicit CBillboardNode(uint32_t growBy = 1) : CObjectClass(growBy) {}
};
