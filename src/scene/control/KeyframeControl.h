// Animates the local matrix of a spatial object from rotation, position and scale keys.
#pragma once

#include "scene/control/Control.h"
#include "scene/math/Quaternion.h"

class CSpatial;

/// The channels of the parent's keyframes that an object can refuse to follow.
enum ParentChannel : uint32_t {
    PARENT_POSITION_X = 1 << 0,
    PARENT_POSITION_Y = 1 << 1,
    PARENT_POSITION_Z = 1 << 2,
    PARENT_ROTATION_X = 1 << 3,
    PARENT_ROTATION_Y = 1 << 4,
    PARENT_ROTATION_Z = 1 << 5,
    PARENT_SCALE_X = 1 << 6,
    PARENT_SCALE_Y = 1 << 7,
    PARENT_SCALE_Z = 1 << 8,
};

struct KeyframePose {
    CMatrix3 rotation = CMatrix3::IDENTITY;
    CVector3 position = CVector3::ZERO;
    CVector3 scale = CVector3::ONE;
};

class CKeyframeControl : public CObjectClass<CKeyframeControl, CControl, "CKeyframeControl"> {
public:
    /// A channel without keys or times keeps its default.
    KeyframePose EvaluateKeyframes(float time);

    bool UpdateTransform(float time) override;
    bool Update(float) override { return false; }

    void Fields(CFieldVisitor& fields);
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override;

    bool m_bUseStaticMatrix = false; ///< while not active, write m_kStaticMatrix rather than nothing
    CMatrix4 m_kStaticMatrix = CMatrix4::IDENTITY;
    std::vector<CQuaternion> m_akRotKey;
    std::vector<CVector3> m_akPosKey;
    std::vector<CVector3> m_akScaleKey;
    std::vector<float> m_afKeyTime; ///< for all three channels; while it is empty each has its own times
    std::vector<float> m_afRotTime;
    std::vector<float> m_afPosTime;
    std::vector<float> m_afScaleTime;
    uint32_t m_uiParentMask = 0; ///< ParentChannel bits

private:
    bool HasKeyForEachTime(size_t keyCount, const std::vector<float>& ownTimes) const;
    void CancelParentChannels(CSpatial& spatial, float time) const;

    size_t m_iLastKey = 0;
    size_t m_iLastRotKey = 0;
    size_t m_iLastPosKey = 0;
    size_t m_iLastScaleKey = 0;
};
