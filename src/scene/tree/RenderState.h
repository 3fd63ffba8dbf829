// Render states, and the stack that gathers them on the way from the root to a leaf. What the seven kinds mean is for
// a renderer to say: the library has no concrete state.
#pragma once

#include "imaging/object/ObjectClass.h"

#include <array>
#include <span>

constexpr uint32_t kRenderStateKinds = 7;

class CRenderState : public CObjectClass<CRenderState, CObject, "CRenderState"> {
public:
    /// The kind, below kRenderStateKinds.
    virtual uint32_t GetStateType() const = 0;
    /// Asked of a kind's default: the state that applies, given that default and the pushed states, oldest first.
    virtual SmartPointer<CRenderState> Combine(std::span<CRenderState* const> states) = 0;
};

using RenderStateSet = std::array<SmartPointer<CRenderState>, kRenderStateKinds>;

/// Holds no references: its states must outlive it.
class CRenderStateStack {
public:
    /// The default of each kind, for the stacks made from now on. All start empty.
    static RenderStateSet& DefaultStates();

    CRenderStateStack();

    /// A state beyond the 127th of its kind is dropped, as is one of no kind.
    void Push(CRenderState& state);
    /// Removes the newest state of this one's kind, if it has one.
    void Pop(const CRenderState& state);
    /// A kind without a default gives its newest state.
    void CopyCurrentStates(RenderStateSet& states) const;

private:
    struct Row {
        std::array<CRenderState*, 128> states{}; // the default, then the pushed ones
        size_t count = 0;
    };

    /// Null for a state whose kind is none of the seven.
    Row* RowOf(const CRenderState& state);

    std::array<Row, kRenderStateKinds> m_rows;
};
