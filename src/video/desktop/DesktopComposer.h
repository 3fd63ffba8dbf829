// Turns a copy of the screen into a frame for the virtual camera. Every picture here has its bottom row first.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/base/Geometry.h"

#include <optional>

/// A view of top-down screen pixels of 16, 24 or 32 bits, read from the bottom up.
ImageRecord WrapScreenPixels(uint8_t* pixels, CSize size, int stride, int bitsPerPixel);

/// Keeps its buffers from one frame to the next.
class CDesktopComposer {
public:
    /// A 24-bit picture, upside down, whose tip is its top left corner. A byte of 255 is transparent.
    ImageRecord& CursorPicture() { return m_cursor; }

    /// Draws the cursor, if `pointer` says where in the picture it is (counted from the top left), and shrinks and
    /// centres the result on a black 24-bit canvas. May draw on `screen`. Null after a failure; the canvas lasts until
    /// the next call.
    ImageRecord* Compose(ImageRecord screen, std::optional<CPoint> pointer, CSize outputSize, bool highQuality);

private:
    ImageRecord* ToBgr24(ImageRecord* picture);
    void DrawCursor(const ImageRecord& picture, CPoint pointer) const;

    COwnedImage m_cursor;
    COwnedImage m_converted;
    COwnedImage m_shrunk;
    COwnedImage m_canvas;
};
