// The arithmetic of desktop sharing. Rectangles are in screen pixels.
#pragma once

#include "video/sharing/OutputFormat.h"

enum class CaptureMode {
    None,
    Window,
    Region, ///< the full screen too
};

/// The five windows around a captured area.
enum FrameId : int { FRAME_TOP = 101, FRAME_BOTTOM, FRAME_LEFT, FRAME_RIGHT, FRAME_CLOSE };

constexpr OutputTable<int> kDesktopFrameRates = {{{10, 4, 2, 1}, {15, 10, 5, 3}, {20, 15, 8, 6}}};

/// The smallest output size that holds the capture, or else the largest.
SizeIndex AutoSizeFor(CSize capture);

/// The rectangle with its corners in order.
CRect Normalized(const CRect& rect);
/// Grows to the right and down until it is 120 pixels each way.
CRect WithMinimumSize(const CRect& rect);
CRect WithEvenWidth(const CRect& rect);

/// What is captured of a window; it starts at the screen's edge where the window reaches beyond the left or top.
CRect WindowCaptureRect(const CRect& window);

/// The part of a captured rectangle that can be copied; empty when it is off the screen.
CRect CopiedPart(const CRect& rect, const CRect& screen);

/// The region after a drag, held far enough inside the screen for its frame to be seen.
CRect DraggedRegion(const CRect& region, CPoint from, CPoint to, const CRect& screen);

CRect FrameWindowRect(FrameId id, const CRect& captured);
