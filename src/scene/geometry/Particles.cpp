#include "scene/geometry/Particles.h"

#include "imaging/object/ControlBase.h"

CParticles::CParticles(const CParticles& other) : CObjectClass(other), m_uiParam(other.m_uiParam)
{
    SetParticleQuantity(other.m_iParticleQuantity);
}

void CParticles::Fields(CFieldVisitor& fields)
{
    int32_t count = m_iParticleQuantity;
    fields.Values(count, m_uiParam);
    if (fields.IsLoading() && fields.RequirePlausible(count))
        SetParticleQuantity(count);
}

bool CParticles::IsValid() const
{
    for (const CControlBase* head : {GetFirstControl(), GetFirstModifier()})
        for (const CControlBase* control = head; control; control = control->GetNext())
            if (control->GetObject() != this)
                return false;
    return true;
}

void CParticles::SetParticleQuantity(int count)
{
    if (!SetVertexQuantity(count))
        return;
    m_iParticleQuantity = count;
    m_iActiveQuantity = 0;
    m_akSize.assign(count, {});
    m_afLife.assign(count, 0);
    m_afAngle.assign(count, 0);
    m_kColors.SetQuantity(count);
}

void CParticles::ResetParticles()
{
    std::ranges::fill(m_afLife, 0.0f);
}

bool CParticles::Update(float time)
{
    m_bNormalsDone = m_bWorldVertices = false;
    CSpatial::Update(time);
    m_bNormalsDone = m_bWorldVertices = true;
    return true;
}

uint32_t CParticles::GetMemoryUsed() const
{
    return CGeometry::GetMemoryUsed() + 40 + 20 * m_kXYZ.size() + ArrayMemoryUsed(m_kColors);
}
