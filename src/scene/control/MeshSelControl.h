// Carries a selection of vertices with its mesh, and writes nothing.
#pragma once

#include "scene/control/Control.h"
#include "scene/math/BitArray.h"

class CMeshSelControl : public CObjectClass<CMeshSelControl, CControl, "CMeshSelControl"> {
public:
    bool Update(float) override { return false; }

    void Fields(CFieldVisitor& fields) { m_kSelection.Fields(fields); }
    uint32_t GetMemoryUsed() const override { return CControl::GetMemoryUsed() + 16 + m_kSelection.GetMemoryUsed(); }

    CBitArray m_kSelection;
};
