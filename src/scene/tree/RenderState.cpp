#include "scene/tree/RenderState.h"

RenderStateSet& CRenderStateStack::DefaultStates()
{
    static RenderStateSet s_defaults;
    return s_defaults;
}

CRenderStateStack::CRenderStateStack()
{
    for (uint32_t kind = 0; kind < kRenderStateKinds; ++kind)
        m_rows[kind].states[0] = DefaultStates()[kind];
}

void CRenderStateStack::Push(CRenderState& state)
{
    Row& row = m_rows[state.GetStateType()];
    if (row.count + 1 < row.states.size())
        row.states[++row.count] = &state;
}

void CRenderStateStack::Pop(const CRenderState& state)
{
    Row& row = m_rows[state.GetStateType()];
    if (row.count > 0)
        --row.count;
}

void CRenderStateStack::CopyCurrentStates(RenderStateSet& states) const
{
    for (uint32_t kind = 0; kind < kRenderStateKinds; ++kind) {
        const Row& row = m_rows[kind];
        if (row.count > 0 && row.states[0])
            states[kind] = row.states[0]->Combine(std::span(row.states).first(row.count + 1));
        else
            states[kind] = row.states[row.count];
    }
}
