#pragma once

#include "platform/ui/Controls.h"

/// The position that a click at `x` stands for, not yet kept within the range. 0 when the slider is too narrow.
constexpr int SliderPositionAt(int x, int width, int range)
{
    const int usable = width - CSliderCtrl::kThumbLength;
    return usable > 0 ? int64_t{x - CSliderCtrl::kThumbLength / 2} * range / usable : 0;
}

/// A slider whose thumb jumps to a click, and can be dragged on from there.
class CMySlider : public CSliderCtrl {
protected:
    void OnLButtonDown(CPoint point) override
    {
        SetPos(SliderPositionAt(point.x, GetClientRect().Width(), GetRangeMax() - GetRangeMin()));
    }
};
