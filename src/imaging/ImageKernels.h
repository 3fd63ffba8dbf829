// Per-pixel operations on image records. `dst` follows the convention told in ImageRecord.h; in
// place, the colour operations take no copy of the picture.
#pragma once

#include "imaging/ImageRecord.h"

/// Converts between IMAGE_BGRA32 and IMAGE_BGR24 (alpha becomes 255), or either to IMAGE_RGB565.
/// The same format is a copy. Any other pair fails, and leaves a separate `dst` cleared.
bool ImageConvert(ImageRecord* src, int format, ImageRecord* dst = nullptr);

enum ToneRange : int {
    TONE_SHADOWS = 0,
    TONE_MIDTONES = 1,
    TONE_HIGHLIGHTS = 2,
};

/// Shifts each channel of a 24- or 32-bit picture, on the 0 to 255 scale, mostly within one ToneRange.
bool ImageColorBalance(ImageRecord* image, float blue, float green, float red, int range, ImageRecord* dst = nullptr);

/// Adjusts a 24- or 32-bit picture; the four values are on the 0 to 1 scale, and 0 changes nothing.
/// The first byte of each pixel of `mask`, a record of the same size, weighs the adjustment: 255 is
/// all of it when `maskDirect`, and none of it otherwise.
bool ImageColorLevel(ImageRecord* image, float hueShift, float brightness, float saturationShift, float contrast,
                     ImageRecord* dst = nullptr, const ImageRecord* mask = nullptr, bool maskDirect = false);

constexpr int kOpaque = 255;

/// Draws a rectangle of `src` over `dst`, both of 24 or 32 bits, by the source's alpha and the low
/// byte of `opacity`. Clips as ImageCopyRect does, but a rectangle that misses is a failure.
bool ImageBlit(ImageRecord* dst, int dx, int dy, const ImageRecord* src, int sx, int sy, int w, int h,
               int opacity = kOpaque);

/// Colours with every component from 0 to 1; the conversions clamp their input to that.
struct RgbColor {
    float blue, green, red;
};
struct HslColor {
    float hue, lightness, saturation;
};

HslColor RgbToHsl(float blue, float green, float red);
RgbColor HslToRgb(float hue, float lightness, float saturation);
