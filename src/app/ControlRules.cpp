/*
 * Works out slider steps and the docking place from plain numbers, without touching a window.
 */
#include "app/ControlRules.h"

int StepPosition(int position, int minimum, int maximum, bool up)
{
    // From 0 to 100, up takes 20 to 50 and 50 to 100.
    const int middle = (minimum + maximum) >> 1;
    if (up)
        return position < middle ? middle : maximum;
    return position > middle ? middle : minimum;
}

std::optional<int> DockedLeft(const CRect& window, const CRect& skype, int screenWidth)
{
    // Strict, so a window already docked at Skype's edge gives nothing.
    const auto isOverSkype = [&](int x) { return x > skype.left && x < skype.right; };
    if (!isOverSkype(window.left) && !isOverSkype(window.right))
        return std::nullopt;
    if (skype.right + window.Width() <= screenWidth)
        return skype.right;
    if (skype.left - window.Width() > 0)
        return skype.left - window.Width();
    return std::nullopt;
}
