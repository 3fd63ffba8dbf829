/*
 * Stores a camera and derives its world location on each update.
 */
#include "scene/tree/Camera.h"

void CCamera::Fields(CFieldVisitor& fields)
{
    fields.Values(m_afViewParams, m_kLocation, m_kUpVector, m_kViewDirection, m_bSavedFlagA, m_bSavedFlagB);
    fields.Owned(m_spkTarget);
}

bool CCamera::Update(float time)
{
    CSpatial::Update(time);
    // Follows the base update, to use the world matrix as that call leaves it.
    m_kWorldLocation = m_kWorldMatrix.TransformPoint(m_kLocation);
    return true;
}

uint32_t CCamera::GetMemoryUsed() const
{
    return CSpatial::GetMemoryUsed() + 96;
}
