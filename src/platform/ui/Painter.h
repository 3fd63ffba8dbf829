// Icons, and drawing on a window while it paints.
#pragma once

#include "platform/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class QPainter;

/// Red in the low byte.
using COLORREF = uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return red | green << 8 | blue << 16;
}

/// The colours of the program's look, for windows that paint themselves.
constexpr COLORREF kColorWindow = RGB(255, 255, 255);
constexpr COLORREF kColorDialog = RGB(244, 246, 250);
constexpr COLORREF kColorBorder = RGB(208, 214, 226);
constexpr COLORREF kColorText = RGB(32, 40, 56);
constexpr COLORREF kColorAccent = RGB(47, 111, 235);
constexpr COLORREF kColorHover = RGB(226, 234, 251);

/// A picture from the resources, sharp at any size. Cheap to copy; false when it was not found.
struct CIcon {
    std::shared_ptr<const std::string> svg;
    /// What it is drawn at, before scaling with the font; 0 by 0 stands for the picture's own size.
    CSize size;
    bool greyed = false;

    explicit operator bool() const { return svg != nullptr; }
    /// In the pixels of windows.
    CSize DrawnSize() const;
};

/// Somebody else's pixels: blue, green, red, and with four bytes one more that is ignored.
struct CPixelView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int bytesPerPixel = 3;
    bool bottomUp = false;

    bool operator==(const CPixelView&) const = default;
};

enum class TextAlign { Left, Center, Right };

class CPainter {
public:
    explicit CPainter(QPainter& painter) : m_painter(painter) {}

    void FillRect(const CRect& rect, COLORREF color, int cornerRadius = 0);
    /// A line of one pixel just inside the rectangle.
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    /// Centred in the rectangle, and made smaller only where it would not fit.
    void DrawIcon(const CIcon& icon, const CRect& rect);
    /// From the top, wrapped at the rectangle's width.
    void DrawText(const std::string& text, const CRect& rect, COLORREF color, TextAlign align = TextAlign::Left);
    /// One line at the left, its end replaced by an ellipsis where it would not fit.
    void DrawSingleLine(const std::string& text, const CRect& rect, COLORREF color);
    /// Stretched over the rectangle.
    void DrawPixels(const CPixelView& view, const CRect& rect);

private:
    QPainter& m_painter;
};
