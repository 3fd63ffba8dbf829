/*
 * Applies vector keys to three kinds of target: the camera and the light take a blend of two keys,
 * while the UVW map takes a whole set unblended. The shared base stores and finds the keys, and
 * each Update checks IsValid before it reads them.
 */
#include "scene/control/VectorKeyControls.h"

#include "scene/geometry/TriMeshUVWMap.h"
#include "scene/tree/Camera.h"
#include "scene/tree/Light.h"

void CVectorKeyControl::VisitFields(CFieldVisitor& fields)
{
    CControl::VisitFields(fields);
    fields.Arrays(m_akKey, m_afKeyTime);
}

uint32_t CVectorKeyControl::GetMemoryUsed() const
{
    return CControl::GetMemoryUsed() + 36 + ArrayMemoryUsed(m_akKey, m_afKeyTime);
}

bool CCameraControl::Update(float time)
{
    if (CCamera* camera = GetActiveTarget<CCamera>(); camera && IsValid()) {
        camera->m_kAnimatedVector = m_afKeyTime.empty() ? CVector3::UNIT_Z : InterpolateVectorKey(time);
        camera->CountChange();
    }
    return false;
}

bool CLightControl::Update(float time)
{
    if (CLight* light = GetActiveTarget<CLight>(); light && IsValid()) {
        // Without key times the light keeps its colour, but it is still counted as changed.
        if (!m_afKeyTime.empty()) {
            const auto [red, green, blue] = InterpolateVectorKey(time);
            light->m_kRGB = {red, green, blue};
        }
        light->CountChange();
    }
    return false;
}

bool CTriMeshUVWMapControl::IsValid() const
{
    CTriMeshUVWMap* map = GetTarget<CTriMeshUVWMap>();
    // The keys hold one full set for each time: 3 times and 4 UVWs need 12 keys.
    return !map || m_akKey.size() >= m_afKeyTime.size() * map->UVWBuffer().size();
}

bool CTriMeshUVWMapControl::Update(float time)
{
    CTriMeshUVWMap* map = GetActiveTarget<CTriMeshUVWMap>();
    if (!map || !IsValid())
        return false;
    // Sets lie end to end, so for 4 UVWs an interval that starts at key 2 copies entries 8 to 11.
    if (CGeomArray<CVector3>& uvws = map->UVWBuffer(); !m_afKeyTime.empty())
        std::copy_n(m_akKey.begin() + FindKeys(time).first * uvws.size(), uvws.size(), uvws.begin());
    map->CountChange();
    return true;
}
