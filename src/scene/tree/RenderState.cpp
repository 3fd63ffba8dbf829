/*
 * Each kind has a row with its default in slot 0 and the pushed states above it, so a row's count
 * is also the index of its newest state.
 */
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

CRenderStateStack::Row* CRenderStateStack::RowOf(const CRenderState& state)
{
    const uint32_t kind = state.GetStateType();
    return kind < kRenderStateKinds ? &m_rows[kind] : nullptr;
}

void CRenderStateStack::Push(CRenderState& state)
{
    Row* row = RowOf(state);
    if (row && row->count + 1 < row->states.size())
        row->states[++row->count] = &state;
}

void CRenderStateStack::Pop(const CRenderState& state)
{
    Row* row = RowOf(state);
    if (row && row->count > 0)
        --row->count;
}

void CRenderStateStack::CopyCurrentStates(RenderStateSet& states) const
{
    for (uint32_t kind = 0; kind < kRenderStateKinds; ++kind) {
        const Row& row = m_rows[kind];
        // With two states pushed, the default's Combine gets three: itself, then the two, oldest
        // first. With none pushed, index 0 gives the default itself, which may be null.
        if (row.count > 0 && row.states[0])
            states[kind] = row.states[0]->Combine(std::span(row.states).first(row.count + 1));
        else
            states[kind] = row.states[row.count];
    }
}
