// A fixed number of particles, whose positions are the world vertices. A CParticleControl moves them.
#pragma once

#include "scene/geometry/Geometry.h"

class CParticles : public CObjectClass<CParticles, CGeometry, "CParticles"> {
public:
    CParticles() = default;
    /// As many particles, all dead.
    CParticles(const CParticles& other);

    /// Makes `count` dead particles. A count below 1 gives false and changes nothing; one that memory cannot hold gives
    /// false and leaves none.
    bool SetParticleQuantity(int count);
    int32_t GetParticleQuantity() const { return m_iParticleQuantity; }
    void ResetParticles();

    /// Runs the controllers only: particles are in world space from their birth, and have no normals.
    bool Update(float time) override;

    void Fields(CFieldVisitor& fields);
    /// Its controllers must name it: a copy binds them all to itself, and the load counted their memory by that name.
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override;

    int32_t m_iActiveQuantity = 0; ///< alive after the last step
    uint32_t m_uiParam = 0;
    CGeomArray<CVector3> m_akSize;
    CGeomArray<float> m_afLife; ///< what remains; a particle is alive while it is above 0
    CGeomArray<float> m_afAngle;
    CGeomArray<CVector4> m_kColors;

private:
    int32_t m_iParticleQuantity = 0;
};
