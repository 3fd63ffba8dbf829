/*
 * Keeps an object's world matrix and render states in step with its place in the tree. The world
 * matrix is the local one times the parent's, so a parent has to be updated before its children.
 * Render states travel down on a CRenderStateStack: an object pushes its own, calls
 * UpdateRenderStates with the stack and pops them again. The controllers of a render state are run
 * along with those of the object that holds it.
 */
#include "scene/tree/Spatial.h"

#include "imaging/object/ControlBase.h"
#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

namespace {

/// How many of the object's controllers wrote its local matrix.
int UpdateControlTransforms(const CObject& object, float time)
{
    int writers = 0;
    for (CControlBase* control = object.GetFirstControl(); control; control = control->GetNext())
        writers += control->UpdateTransform(time);
    return writers;
}

} // namespace

// The parent and the render states are not taken over: the copy starts detached and with an empty
// list, which CopyOwned fills.
CSpatial::CSpatial(const CSpatial& other)
    : CObjectClass(other), m_kMatrix(other.m_kMatrix), m_kWorldMatrix(other.m_kWorldMatrix),
      m_kWorldBound(other.m_kWorldBound), m_bSavedFlag(other.m_bSavedFlag), m_bForceCull(other.m_bForceCull)
{
}

void CSpatial::Fields(CFieldVisitor& fields)
{
    fields.Values(m_kMatrix, m_bSavedFlag);
    fields.OwnedList(m_kRenderStateList);
}

void CSpatial::CopyOwned(CObject& clone, CCopyMap& map)
{
    CObject::CopyOwned(clone, map);
    for (CRenderState* state : Present(m_kRenderStateList))
        static_cast<CSpatial&>(clone).SetRenderState(map.Copy(state));
}

SmartPointer<CRenderState> CSpatial::SetRenderState(CRenderState* state)
{
    if (!state)
        return nullptr;
    // This search keeps the list to one state per kind. A replacement takes the old state's
    // position, and the old one goes back to the caller, who may be its last owner.
    for (SmartPointer<CRenderState>& attached : m_kRenderStateList)
        if (attached && attached->GetStateType() == state->GetStateType())
            return std::exchange(attached, state);
    m_kRenderStateList.insert(m_kRenderStateList.begin(), state);
    return nullptr;
}

void CSpatial::PushStatesFromRoot(CRenderStateStack& stack) const
{
    // The parent goes first, so the root's states are pushed earliest and this object's own end up
    // as the newest.
    if (m_pkParent)
        m_pkParent->PushStatesFromRoot(stack);
    for (CRenderState* state : Present(m_kRenderStateList))
        stack.Push(*state);
}

void CSpatial::PropagateRenderStates(CRenderStateStack* stack)
{
    if (!stack) {
        // PushStatesFromRoot includes this object's own states, so they are not pushed a second
        // time here, and the stack is thrown away instead of being popped.
        const auto own = std::make_unique<CRenderStateStack>();
        PushStatesFromRoot(*own);
        UpdateRenderStates(*own);
        return;
    }
    for (CRenderState* state : Present(m_kRenderStateList))
        stack->Push(*state);
    UpdateRenderStates(*stack);
    // Pop goes by kind and the list holds one state per kind, so popping in the same order as
    // pushing does no harm.
    for (CRenderState* state : Present(m_kRenderStateList))
        stack->Pop(*state);
}

void CSpatial::DrawUnlessCulled(Renderer& renderer)
{
    if (!m_bForceCull)
        Draw(renderer);
}

void CSpatial::UpdateWorldTransform(float time)
{
    // Two controllers that both write the local matrix leave the world matrix as it was.
    if (UpdateControlTransforms(*this, time) <= 1)
        m_kWorldMatrix = m_pkParent ? m_kMatrix * m_pkParent->m_kWorldMatrix : m_kMatrix;
    // Modifiers run once the world matrix has been dealt with, and their results do not count as
    // writers.
    for (CControlBase* modifier = GetFirstModifier(); modifier; modifier = modifier->GetNextModifier())
        modifier->UpdateTransform(time);
    for (CRenderState* state : Present(m_kRenderStateList))
        UpdateControlTransforms(*state, time);
}

bool CSpatial::Update(float time)
{
    CObject::Update(time);
    // The object's own update comes before that of its states, and the results of both are
    // ignored: the answer is true in every case.
    for (CRenderState* state : Present(m_kRenderStateList))
        state->Update(time);
    return true;
}

bool CSpatial::UpdateEx(const CUpdateFilter& filter, float time)
{
    CObject::UpdateEx(filter, time);
    for (CRenderState* state : Present(m_kRenderStateList))
        state->UpdateEx(filter, time);
    return true;
}

uint32_t CSpatial::GetMemoryUsed() const
{
    return CObject::GetMemoryUsed() + 156 + 8 * PtrVectorSize(m_kRenderStateList);
}

void CSpatial::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CObject::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.OpenLinkRow("Parent");
    page.AddLine(m_pkParent ? HtmlLink(m_pkParent->GetHTMLFileName(), m_pkParent->GetHTMLFileName()) : "NULL");
    section.CloseLinkRow();
    section.Value("m_kMatrix", WriteMatrixText(m_kMatrix));
    section.Value("m_kWorldMatrix", WriteMatrixText(m_kWorldMatrix));
    section.Value("m_bForceCull", BoolToText(m_bForceCull));
}
