/*
 * Sizes, copies, streams and updates a particle set whose parallel arrays share one length. Fields
 * streams just the count and m_uiParam at this level; on loading, SetParticleQuantity rebuilds the
 * arrays zeroed, so the particles start dead.
 */
#include "scene/geometry/Particles.h"

#include "imaging/object/ControlBase.h"

// The arrays are sized as members rather than by SetParticleQuantity, so that a clone for which memory runs out is
// none.
CParticles::CParticles(const CParticles& other)
    : CObjectClass(other), m_uiParam(other.m_uiParam), m_akSize(other.m_akSize.size()), m_afLife(other.m_afLife.size()),
      m_afAngle(other.m_afAngle.size()), m_kColors(other.m_kColors.size()),
      m_iParticleQuantity(other.m_iParticleQuantity)
{
    // The base copy brings the vertex values along, and here only their number is wanted.
    std::ranges::fill(m_kXYZ, CVector3::ZERO);
    std::ranges::fill(m_kWorldXYZ, CVector3::ZERO);
}

void CParticles::Fields(CFieldVisitor& fields)
{
    int32_t count = m_iParticleQuantity;
    fields.Values(count, m_uiParam);
    // A count of 0 skips the call, which would return false and fail the load.
    if (fields.IsLoading() && fields.RequirePlausible(count))
        fields.Require(count < 1 || SetParticleQuantity(count));
}

bool CParticles::IsValid() const
{
    for (const CControlBase* head : {GetFirstControl(), GetFirstModifier()})
        for (const CControlBase* control = head; control; control = control->GetNext())
            if (control->GetObject() != this)
                return false;
    return true;
}

bool CParticles::SetParticleQuantity(int count)
{
    if (count < 1)
        return false;
    const bool made = SetQuantities(count, m_kXYZ, m_kWorldXYZ, m_akSize, m_afLife, m_afAngle, m_kColors);
    m_iParticleQuantity = made ? count : 0;
    m_iActiveQuantity = 0;
    return made;
}

void CParticles::ResetParticles()
{
    std::ranges::fill(m_afLife, 0.0f);
}

bool CParticles::Update(float time)
{
    // Calls CSpatial directly, because CGeometry::Update would overwrite the live world positions
    // with the model vertices. Setting both flags afterwards marks the transform and the normals
    // as done.
    m_bNormalsDone = m_bWorldVertices = false;
    CSpatial::Update(time);
    m_bNormalsDone = m_bWorldVertices = true;
    return true;
}

uint32_t CParticles::GetMemoryUsed() const
{
    return CGeometry::GetMemoryUsed() + 40 + 20 * m_kXYZ.size() + ArrayMemoryUsed(m_kColors);
}
