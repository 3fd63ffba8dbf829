#include "video/desktop/CaptureRules.h"

#include <algorithm>

namespace {

constexpr int kMinimumSide = 120;
constexpr int kFrameWidth = 3;
constexpr CPoint kCloseFromTopRight = {-25, 7};
constexpr CSize kCloseSize = {20, 20};

} // namespace

SizeIndex AutoSizeFor(CSize capture)
{
    for (const SizeIndex index : {SIZE_320x240, SIZE_640x480, SIZE_800x600}) {
        if (capture.cx <= OutputSizeOf(index).cx && capture.cy <= OutputSizeOf(index).cy)
            return index;
    }
    return SIZE_1024x768;
}

CRect Normalized(const CRect& rect)
{
    const auto [left, right] = std::minmax(rect.left, rect.right);
    const auto [top, bottom] = std::minmax(rect.top, rect.bottom);
    return {left, top, right, bottom};
}

CRect WithMinimumSize(const CRect& rect)
{
    return CRect::At(rect.TopLeft(), {std::max(rect.Width(), kMinimumSide), std::max(rect.Height(), kMinimumSide)});
}

CRect WithEvenWidth(const CRect& rect)
{
    return CRect::At(rect.TopLeft(), {rect.Width() & ~1, rect.Height()});
}

CRect WindowCaptureRect(const CRect& window)
{
    const CRect rect = WithEvenWidth(WithMinimumSize(window));
    return {std::max(rect.left, 0), std::max(rect.top, 0), rect.right, rect.bottom};
}

CRect CopiedPart(const CRect& rect, const CRect& screen)
{
    return WithEvenWidth(rect.Intersected(screen));
}

CRect DraggedRegion(const CRect& region, CPoint from, CPoint to, const CRect& screen)
{
    const CRect room = screen.Inflated(-kFrameWidth, -kFrameWidth);
    const int left = std::min(std::max(region.left + to.x - from.x, room.left), room.right - region.Width());
    const int top = std::min(std::max(region.top + to.y - from.y, room.top), room.bottom - region.Height());
    return CRect::At({left, top}, region.Size());
}

CRect FrameWindowRect(FrameId id, const CRect& captured)
{
    const CRect outer = captured.Inflated(kFrameWidth, kFrameWidth);
    switch (id) {
    case FRAME_TOP:
        return {outer.left, outer.top, outer.right, captured.top};
    case FRAME_BOTTOM:
        return {outer.left, captured.bottom, outer.right, outer.bottom};
    case FRAME_LEFT:
        return {outer.left, captured.top, captured.left, captured.bottom};
    case FRAME_RIGHT:
        return {captured.right, captured.top, outer.right, captured.bottom};
    default:
        return CRect::At({captured.right + kCloseFromTopRight.x, captured.top + kCloseFromTopRight.y}, kCloseSize);
    }
}
