/*
 * Blends a weight from the key times and adds that share of each delta to the geometry's working
 * vertices, in whichever space they are at that moment.
 */
#include "scene/control/MorphControl.h"

#include "scene/geometry/Geometry.h"

bool CMorphControl::IsValid() const
{
    const CGeometry* geometry = GetTarget<CGeometry>();
    return m_afWeight.size() >= m_afKeyTime.size() && (!geometry || m_akDelta.size() <= geometry->m_kWorldXYZ.size());
}

bool CMorphControl::Update(float time)
{
    // Without key times there is no weight to find, so an active controller reports true and
    // writes nothing.
    if (!m_bActive || m_afKeyTime.empty())
        return m_bActive;
    CGeometry* geometry = GetTarget<CGeometry>();
    if (!geometry || !IsValid())
        return false;
    const float weight = MorphWeightAt(FindKeyInterval(MapControlTime(time), m_afKeyTime, m_iLastKey));
    if (weight == 0)
        return true;

    CVector3* vertex = geometry->m_kWorldXYZ.data();
    if (geometry->m_bWorldVertices) {
        // Deltas are offsets, not points: with the translation left in, each vertex would also
        // move by the geometry's world position times the weight.
        CMatrix4 turn = geometry->m_kWorldMatrix;
        turn.SetTranslation(CVector3::ZERO);
        for (const CVector3& delta : m_akDelta)
            *vertex++ += turn.TransformPoint(delta) * weight;
    } else {
        for (const CVector3& delta : m_akDelta)
            *vertex++ += delta * weight;
    }
    geometry->CountChange();
    return true;
}

uint32_t CMorphControl::GetMemoryUsed() const
{
    return CControl::GetMemoryUsed() + 44 + ArrayMemoryUsed(m_akDelta, m_afWeight, m_afKeyTime);
}
