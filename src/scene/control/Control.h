// Controllers write into the object that they are attached to as time passes: the keyframe controllers in
// UpdateTransform, before the world matrix is formed, and all others in Update.
//
// A controller whose object, bones or data are missing, of the wrong class or too small for it writes nothing.
#pragma once

#include "imaging/object/ControlBase.h"
#include "imaging/object/ObjectClass.h"
#include "scene/math/Scalar.h"

#include <span>

/// The argument of UpdateEx: which deformations its caller leaves out, to do them itself.
class CUpdateFilter {
public:
    virtual ~CUpdateFilter() = default;

    virtual bool SkipsMorphing() const = 0;
    virtual bool SkipsSkinning() const = 0;
};

/// What becomes of a time outside a controller's range. Any other value acts as REPEAT_PING_PONG.
enum RepeatType : int32_t { REPEAT_CLAMP = 0, REPEAT_WRAP = 1, REPEAT_PING_PONG = 2 };

/// A time lies `fraction` of the way from key `first` to key `second`.
struct KeyInterval {
    float fraction = 0;
    size_t first = 0;
    size_t second = 0;

    template <class Key>
    Key Blend(const std::vector<Key>& keys) const
    {
        return Lerp(keys[first], keys[second], fraction);
    }
};

class CControl : public CObjectClass<CControl, CControlBase, "CControl"> {
public:
    /// From outside time to key time: frequency, phase and then the repeat type.
    float MapControlTime(float time) const;

    /// `keyTimes` must not be empty. The search starts at `lastKey` and leaves it near the result, so that a slowly
    /// moving time costs a step or two.
    static KeyInterval FindKeyInterval(float time, std::span<const float> keyTimes, size_t& lastKey);

    bool Update(float time) override = 0;
    bool UpdateEx(const CUpdateFilter&, float time) override { return Update(time); }

    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override { return CObject::GetMemoryUsed() + 32; }

    int32_t m_iRepeatType = REPEAT_CLAMP;
    float m_fMinTime = 0;
    float m_fMaxTime = 0;
    float m_fPhase = 0;
    float m_fFrequency = 1;
    bool m_bActive = true;

protected:
    float ScaleTime(float time) const { return time * m_fFrequency + m_fPhase; }
    /// The wrapping and ping-pong rules, for a scaled time.
    float RepeatTime(float scaledTime) const;

    /// The controlled object if it is a T.
    template <class T>
    T* GetTarget() const
    {
        return DynamicCast<T>(GetObject());
    }

    /// The same, but null while the controller is not active.
    template <class T>
    T* GetActiveTarget() const
    {
        return m_bActive ? GetTarget<T>() : nullptr;
    }
};

/// The elements of an object's modifier list. The library has no concrete one.
class CModifier : public CObjectClass<CModifier, CControl, "CModifier"> {
public:
    bool IsModifier() const override { return true; }
};
