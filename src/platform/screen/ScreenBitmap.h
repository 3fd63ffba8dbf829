// Copies of the screen, through memory that is shared with the X server where it runs on this machine.
#pragma once

#include "platform/base/Geometry.h"

#include <cstdint>
#include <memory>

/// A copied part of the screen, top row first. The mouse cursor is not in it.
class CScreenBitmap {
public:
    CScreenBitmap();
    ~CScreenBitmap();

    /// Replaces the pixels by those of `area`, which must lie on the screen. After a failure there are none.
    bool CopyFromScreen(const CRect& area);

    /// Null when there are none. The caller may draw on them; they last until the next copy.
    uint8_t* Pixels() const { return m_pPixels; }
    CSize Size() const { return m_size; }
    int Stride() const { return m_iStride; }
    /// 32 (blue, green, red, a spare byte), 24 (blue, green, red) or 16 (five bits each, blue lowest).
    int BitsPerPixel() const { return m_iBitsPerPixel; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;

    uint8_t* m_pPixels = nullptr;
    CSize m_size;
    int m_iStride = 0;
    int m_iBitsPerPixel = 0;
};
