/*
 * Keeps a list of child slots, some possibly empty, and forwards drawing, updates, bounds and
 * render states to the children in them. The slots own the children, and each child points back to
 * its parent. SetChild and Link set that pointer, and Disown clears it. Attaching goes through
 * SetChild, which keeps slot and pointer in step.
 */
#include "scene/tree/Node.h"

#include "imaging/object/HtmlPage.h"

// Leaves the children out, as a child has one parent; CopyOwned attaches copies of them later.
CNode::CNode(const CNode& other)
    : CObjectClass(other), m_iGrowBy(other.m_iGrowBy), m_bSavedFlagA(other.m_bSavedFlagA),
      m_bSavedFlagB(other.m_bSavedFlagB)
{
}

CNode::~CNode()
{
    // A child may outlive the node through another smart pointer and must not keep a dangling
    // parent.
    for (CSpatial* child : m_kChild)
        Disown(child);
}

void CNode::Fields(CFieldVisitor& fields)
{
    fields.Values(m_iGrowBy, m_bSavedFlagA, m_bSavedFlagB);
    // A later SetChild past the end makes that many slots, which no stored element stands for.
    fields.RequirePlausible(m_iGrowBy);
    fields.OwnedList(m_kChild);
}

void CNode::Link(ObjectStream& stream, LinkRecord& link)
{
    CSpatial::Link(stream, link);
    // The parent is not among the stored fields, so it is restored here from the slots.
    for (CSpatial* child : Present(m_kChild))
        child->m_pkParent = this;
}

void CNode::CopyOwned(CObject& clone, CCopyMap& map)
{
    CSpatial::CopyOwned(clone, map);
    // Attaching closes up holes: slots A, null, B become A, B in the clone.
    for (CSpatial* child : Present(m_kChild))
        static_cast<CNode&>(clone).AttachChild(map.Copy(child));
}

void CNode::Disown(CSpatial* child)
{
    // A child that has since been attached elsewhere keeps its new parent.
    if (child && child->m_pkParent == this)
        child->m_pkParent = nullptr;
}

SmartPointer<CSpatial> CNode::GetChild(size_t index) const
{
    return index < m_kChild.size() ? m_kChild[index] : nullptr;
}

bool CNode::AttachChild(CSpatial* child)
{
    if (!child)
        return false;
    while (m_uiFilledSlots < m_kChild.size() && m_kChild[m_uiFilledSlots])
        ++m_uiFilledSlots;
    // No hole is left, so this adds one slot for the child and one spare.
    if (m_uiFilledSlots == m_kChild.size())
        m_kChild.resize(m_kChild.size() + 2);
    SetChild(m_uiFilledSlots, child);
    return true;
}

bool CNode::DetachChild(CSpatial* child)
{
    if (!child)
        return false;
    // Comes before the slots are cleared, since that may release the last reference to the child.
    Disown(child);
    std::ranges::replace(m_kChild, child, nullptr, &SmartPointer<CSpatial>::Get);
    // Holes may have opened anywhere, so the next attach scans from the start.
    m_uiFilledSlots = 0;
    return true;
}

SmartPointer<CSpatial> CNode::SetChild(size_t index, CSpatial* child)
{
    // Index 5 with a growth of 4 makes 9 slots; a growth of 0 still makes the slot itself.
    if (index >= m_kChild.size())
        m_kChild.resize(index + std::max(m_iGrowBy, 1u));
    // Before the new parent is set, so that putting a child back into its own slot does not clear
    // its parent.
    Disown(m_kChild[index]);
    if (child)
        child->m_pkParent = this;
    else
        m_uiFilledSlots = std::min(m_uiFilledSlots, index);
    return std::exchange(m_kChild[index], child);
}

SmartPointer<CNode> CNode::CopySubtree() const
{
    const SmartPointer<CNode> copy = static_cast<CNode*>(Clone().Get());
    for (CSpatial* child : m_kChild)
        if (const CNode* node = DynamicCast<CNode>(child))
            copy->AttachChild(node->CopySubtree());
    return copy;
}

SmartPointer<CNode> CNode::CopySubtreeWithMap(CCopyMap& map) const
{
    // A second call with the same map returns the first copy.
    if (!map.Find(GetID()))
        map.Insert(*this, CopySubtree());
    return static_cast<CNode*>(map.Find(GetID()));
}

void CNode::Draw(Renderer& renderer)
{
    for (CSpatial* child : Present(m_kChild))
        child->DrawUnlessCulled(renderer);
}

void CNode::UpdateWorldTransform(float time)
{
    CSpatial::UpdateWorldTransform(time);
    for (CSpatial* child : Present(m_kChild))
        child->UpdateWorldTransform(time);
}

void CNode::UpdateBound()
{
    // The first child's bound replaces the old one, so the bound can shrink; merging into it would
    // only let it grow. Without children it stays as it was.
    bool first = true;
    for (CSpatial* child : Present(m_kChild)) {
        child->UpdateBound();
        if (std::exchange(first, false))
            m_kWorldBound = child->m_kWorldBound;
        else
            m_kWorldBound.Merge(child->m_kWorldBound);
    }
}

void CNode::UpdateRenderStates(CRenderStateStack& stack)
{
    for (CSpatial* child : Present(m_kChild))
        child->PropagateRenderStates(&stack);
}

bool CNode::Update(float time)
{
    CSpatial::Update(time);
    for (CSpatial* child : Present(m_kChild))
        child->Update(time);
    return true;
}

bool CNode::UpdateEx(const CUpdateFilter& filter, float time)
{
    CSpatial::UpdateEx(filter, time);
    for (CSpatial* child : Present(m_kChild))
        child->UpdateEx(filter, time);
    return true;
}

uint32_t CNode::GetMemoryUsed() const
{
    // Counts 4 bytes a slot, holes included, and not the memory of the children themselves.
    return CSpatial::GetMemoryUsed() + 24 + 4 * PtrVectorSize(m_kChild);
}

void CNode::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CSpatial::WriteHTML(folder, page);
    CPageSection(folder, page, RTTI).Links("m_kChild", m_kChild);
}
