// Three controllers whose keys are vectors: for a camera, for a light's colour and for a UVW channel.
#pragma once

#include "scene/control/Control.h"
#include "scene/math/Vector.h"

/// What the three share. It has no class record: in streams and searches they derive from CControl.
class CVectorKeyControl : public CControl {
public:
    bool IsValid() const override { return m_akKey.size() >= m_afKeyTime.size(); }
    uint32_t GetMemoryUsed() const override;

    std::vector<CVector3> m_akKey;
    std::vector<float> m_afKeyTime;

protected:
    void VisitFields(CFieldVisitor& fields) override;

    /// Both need key times.
    KeyInterval FindKeys(float time) { return FindKeyInterval(MapControlTime(time), m_afKeyTime, m_iLastKey); }
    CVector3 InterpolateVectorKey(float time) { return FindKeys(time).Blend(m_akKey); }

private:
    size_t m_iLastKey = 0;
};

class CCameraControl : public CObjectClass<CCameraControl, CVectorKeyControl, "CCameraControl"> {
public:
    /// Always false. Without keys it writes UNIT_Z.
    bool Update(float time) override;
};

class CLightControl : public CObjectClass<CLightControl, CVectorKeyControl, "CLightControl"> {
public:
    /// Always false.
    bool Update(float time) override;
};

/// A flip-book: each key time has a whole set of UVWs, which is shown until the next.
class CTriMeshUVWMapControl : public CObjectClass<CTriMeshUVWMapControl, CVectorKeyControl, "CTriMeshUVWMapControl"> {
public:
    bool Update(float time) override;
    bool IsValid() const override;
};
