/*
 * Blends the rotation, position and scale keys at a time into one pose and writes it as the
 * target's local matrix. UpdateTransform drives this: while active it evaluates its own keys,
 * takes the masked channels of the parent's pose back out, and adds the position last. The
 * parent's pose comes from the parent's own controller through the same evaluation, at the same
 * unmapped time. The key indices kept between calls are handed to the interval search, so
 * evaluating is not a const operation.
 */
#include "scene/control/KeyframeControl.h"

#include "scene/tree/Spatial.h"

#include <optional>

void CKeyframeControl::Fields(CFieldVisitor& fields)
{
    fields.Values(m_kStaticMatrix, m_bUseStaticMatrix);
    fields.Arrays(m_akRotKey, m_akPosKey, m_akScaleKey, m_afKeyTime, m_afRotTime, m_afPosTime, m_afScaleTime);
    fields.Values(m_uiParentMask);
}

// Surplus keys pass and missing ones do not: with 3 times, 4 keys are valid and 2 are not. Own
// times count only while the shared ones are empty.
bool CKeyframeControl::HasKeyForEachTime(size_t keyCount, const std::vector<float>& ownTimes) const
{
    return keyCount == 0 || keyCount >= (m_afKeyTime.empty() ? ownTimes : m_afKeyTime).size();
}

bool CKeyframeControl::IsValid() const
{
    return HasKeyForEachTime(m_akRotKey.size(), m_afRotTime) && HasKeyForEachTime(m_akPosKey.size(), m_afPosTime) &&
           HasKeyForEachTime(m_akScaleKey.size(), m_afScaleTime);
}

KeyframePose CKeyframeControl::EvaluateKeyframes(float time)
{
    const float keyTime = MapControlTime(time);
    const auto find = [keyTime](const std::vector<float>& times, size_t& lastKey) {
        return times.empty() ? std::nullopt : std::optional(FindKeyInterval(keyTime, times, lastKey));
    };
    const std::optional<KeyInterval> shared = find(m_afKeyTime, m_iLastKey);
    const auto findChannel = [&](size_t keyCount, const std::vector<float>& ownTimes, size_t& lastKey) {
        const std::optional<KeyInterval> at = shared ? shared : find(ownTimes, lastKey);
        // Without this test a channel with fewer keys than times would be read past its end: an
        // interval from key 1 to key 2 needs 3 keys, and with 2 the default stays.
        return at && at->second < keyCount ? at : std::nullopt;
    };

    KeyframePose pose;
    if (const auto at = findChannel(m_akRotKey.size(), m_afRotTime, m_iLastRotKey))
        pose.rotation =
            CQuaternion::Slerp(at->fraction, m_akRotKey[at->first], m_akRotKey[at->second]).ToRotationMatrix();
    if (const auto at = findChannel(m_akPosKey.size(), m_afPosTime, m_iLastPosKey))
        pose.position = at->Blend(m_akPosKey);
    if (const auto at = findChannel(m_akScaleKey.size(), m_afScaleTime, m_iLastScaleKey))
        pose.scale = at->Blend(m_akScaleKey);
    return pose;
}

bool CKeyframeControl::UpdateTransform(float time)
{
    CSpatial* spatial = GetTarget<CSpatial>();
    // Inactive and without a static matrix, the local matrix keeps whatever was written there
    // before.
    if (!spatial || (!m_bActive && !m_bUseStaticMatrix))
        return false;

    CMatrix4& local = spatial->m_kMatrix;
    if (m_bActive) {
        // The position is added after the cancelling, because the product with the parent's
        // inverse would otherwise turn and scale it too. It is added rather than set, since the
        // cancelling may have left a translation of its own.
        const KeyframePose pose = EvaluateKeyframes(time);
        local = CMatrix4::FromRotationAndScale(pose.rotation, pose.scale);
        CancelParentChannels(*spatial, time);
        local.SetTranslation(local.GetTranslation() + pose.position);
    } else {
        local = m_kStaticMatrix;
    }
    spatial->CountChange();
    return true;
}

/// Puts the inverse of the masked channels of the parent's first keyframe controller into the local matrix.
void CKeyframeControl::CancelParentChannels(CSpatial& spatial, float time) const
{
    CObject* controls = m_uiParentMask && spatial.GetParent() ? spatial.GetParent()->GetFirstControl() : nullptr;
    // The search is for this class's RTTI, which the static_cast below relies on.
    CObject* parentKeys = controls ? controls->GetObjectByName(nullptr, &RTTI, true) : nullptr;
    if (!parentKeys)
        return;

    const KeyframePose pose = static_cast<CKeyframeControl*>(parentKeys)->EvaluateKeyframes(time);
    // Expects `x` to be the lowest of three neighbouring bits: for PARENT_SCALE_X, which is 64, y
    // and z are tested with 128 and 256. An unmasked component becomes neutral, 0 for an offset
    // and 1 for a scale, and so cancels nothing.
    const auto masked = [this](const CVector3& value, ParentChannel x, float neutral) {
        const auto pick = [&](uint32_t bit, float component) { return m_uiParentMask & bit ? component : neutral; };
        return CVector3{pick(x, value.x), pick(x << 1, value.y), pick(x << 2, value.z)};
    };
    const CQuaternion turn = CQuaternion::FromRotationMatrix(pose.rotation);
    const CVector3 axis = masked({turn.x, turn.y, turn.z}, PARENT_ROTATION_X, 0);
    const CMatrix3 rotation = CQuaternion{turn.w, axis.x, axis.y, axis.z}.ToRotationMatrix();

    CMatrix4 inverse;
    // A masked scale of 0 has no inverse. The object then keeps its own rotation and scale and
    // follows the parent in full.
    if (!CMatrix4::Inverse(inverse, CMatrix4::FromRotationAndScale(rotation, masked(pose.scale, PARENT_SCALE_X, 1))))
        return;
    CMatrix4& local = spatial.m_kMatrix;
    local = local * inverse;
    local.SetTranslation(local.GetTranslation() + inverse.TransformPoint(-masked(pose.position, PARENT_POSITION_X, 0)));
}

uint32_t CKeyframeControl::GetMemoryUsed() const
{
    return CControl::GetMemoryUsed() + 200 +
           ArrayMemoryUsed(m_akRotKey, m_akPosKey, m_akScaleKey, m_afKeyTime, m_afRotTime, m_afPosTime, m_afScaleTime);
}
