// Adds weighted offsets to the vertices of a geometry. Several on one geometry add up.
#pragma once

#include "scene/control/Control.h"
#include "scene/math/Vector.h"

class CMorphControl : public CObjectClass<CMorphControl, CControl, "CMorphControl"> {
public:
    /// Replaces the deltas by `count` zeroed ones.
    void SetDeltaQuantity(int count) { m_akDelta.assign(std::max(count, 0), {}); }
    void FreeDeltas() { SetDeltaQuantity(0); }
    float MorphWeightAt(const KeyInterval& at) const { return at.Blend(m_afWeight); }

    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter& filter, float time) override { return !filter.SkipsMorphing() && Update(time); }

    void Fields(CFieldVisitor& fields) { fields.Arrays(m_akDelta, m_afWeight, m_afKeyTime); }
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override;

    std::vector<CVector3> m_akDelta; ///< in model space, for the first vertices
    std::vector<float> m_afWeight;   ///< one for each key time
    std::vector<float> m_afKeyTime;

private:
    size_t m_iLastKey = 0;
};
