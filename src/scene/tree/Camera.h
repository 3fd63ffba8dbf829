// Cameras, and the points in the tree that they look at.
#pragma once

#include "scene/tree/Spatial.h"

class CCameraTarget : public CObjectClass<CCameraTarget, CSpatial, "CCameraTarget"> {};

class CCamera : public CObjectClass<CCamera, CSpatial, "CCamera"> {
public:
    bool Update(float time) override;

    void Fields(CFieldVisitor& fields);
    /// Also false when the target was registered before.
    bool Register(ObjectStream& stream) override { return RegisterWith(stream, m_spkTarget); }
    uint32_t GetMemoryUsed() const override;

    std::array<float, 7> m_afViewParams{1, 2, 1, 0, 1, 0, 1};
    CVector3 m_kLocation;
    CVector3 m_kUpVector = CVector3::UNIT_Y;
    CVector3 m_kViewDirection{0, 0, -1};
    NotCloned<CVector3> m_kWorldLocation;  ///< written by Update
    NotCloned<CVector3> m_kAnimatedVector; ///< written by a CCameraControl
    bool m_bSavedFlagA = true;
    bool m_bSavedFlagB = true;
    SmartPointer<CObject> m_spkTarget; ///< as a rule a CCameraTarget; a clone shares it
};
