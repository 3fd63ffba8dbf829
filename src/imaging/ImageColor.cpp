// Colour balance and colour levels.
#include "imaging/ImageKernels.h"
#include "imaging/KernelSupport.h"

#include <algorithm>
#include <array>

namespace {

using ByteTable = std::array<uint8_t, 256>;

// Also turns NaN into `low`, so that the result can always be made an integer.
template <typename T>
[[gnu::always_inline]] inline T Limit(T value, T low, T high)
{
    value = value > low ? value : low;
    return value < high ? value : high;
}

float LowCurve(int level)
{
    return static_cast<float>(double{1.075f} - 1 / (level * 0.0625 + 1));
}

float MidCurve(int level)
{
    const double distance = (level - 127) * double{0.007874016f};
    return static_cast<float>(double{0.667f} * (1 - distance * distance));
}

// How much of a shift reaches a level.
float TransferWeight(int range, bool isAdding, int level)
{
    if (range == TONE_HIGHLIGHTS && isAdding)
        return LowCurve(level);
    if (range == TONE_SHADOWS && !isAdding)
        return LowCurve(255 - level);
    return MidCurve(level);
}

ByteTable MakeBalanceTable(float shift, int range)
{
    ByteTable table;
    for (int level = 0; level < 256; ++level) {
        const double change = double{shift} * TransferWeight(range, shift > 0, level);
        table[level] = static_cast<uint8_t>(Limit(level + static_cast<int>(Limit(change, -255.0, 255.0)), 0, 255));
    }
    return table;
}

// Each byte on the 0 to 1 scale, to six decimal places.
constexpr std::array<float, 256> kUnit = [] {
    std::array<float, 256> table{};
    for (int level = 0; level < 256; ++level)
        table[level] = static_cast<float>((level * 1'000'000 + 127) / 255 / 1e6);
    return table;
}();

// The two conversions select between values and never branch, so a loop over them is vectorised.
[[gnu::always_inline]] inline HslColor ToHsl(float b, float g, float r)
{
    const float max = std::max(r, std::max(g, b));
    const float min = std::min(r, std::min(g, b));
    const float lightness = (max + min) * 0.5f;
    const float spread = max - min;
    const bool isGrey = max == min;
    const float span = lightness <= 0.5f ? max + min : 2 - max - min;
    const float saturation = spread / (isGrey ? 1 : span);

    const float scale = 1 / (isGrey ? 1 : spread);
    const float rc = (max - r) * scale;
    const float gc = (max - g) * scale;
    const float bc = (max - b) * scale;
    const float nearRed = g == min ? 5 + bc : 1 - gc;
    const float nearGreen = b == min ? 1 + rc : 3 - bc;
    const float nearBlue = r == min ? 3 + gc : 5 - rc;
    float sixths = g == max ? nearGreen : nearBlue;
    sixths = r == max ? nearRed : sixths;
    return {isGrey ? 0 : sixths * 0.16666667f, lightness, saturation};
}

// One channel on the hue circle: it rises over sector 0, holds for two, falls, and rests for two.
[[gnu::always_inline]] inline float ChannelInSector(int sector, float low, float high, float part)
{
    sector = sector >= 6 ? sector - 6 : sector;
    float value = sector < 3 ? high : low;
    value = sector == 0 ? low + part : value;
    return sector == 3 ? high - part : value;
}

[[gnu::always_inline]] inline RgbColor ToRgb(float h, float l, float s)
{
    h = Limit(h, 0.0f, 1.0f);
    l = Limit(l, 0.0f, 1.0f);
    s = Limit(s, 0.0f, 1.0f);
    const float high = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    const float low = 2 * l - high;
    const int sector = static_cast<int>(6 * h);
    const float part = (6 * h - static_cast<float>(sector)) * (high - low);
    return {ChannelInSector(sector + 4, low, high, part), ChannelInSector(sector, low, high, part),
            ChannelInSector(sector + 2, low, high, part)};
}

struct Levels {
    float hueShift, brightness, saturationShift, contrastFactor;
};

// A run of pixels with one array for each channel, the form in which they can be vectorised.
struct PixelRun {
    static constexpr int kLength = 64;

    std::array<float, kLength> blue{}, green{}, red{}, weight{};
    std::array<int32_t, kLength> adjusted{}; // blue in the low byte, then green and red
};

[[gnu::always_inline]] inline int FinishChannel(float value, float original, float weight, const Levels& levels)
{
    value += levels.brightness;
    const float contrasted = std::max((value - 0.5f) * levels.contrastFactor + 0.5f, 0.0f);
    value = levels.contrastFactor != 1 ? contrasted : value;
    value = weight != 1 ? (value - original) * weight + original : value;
    return static_cast<int>(Limit(value * 255, 0.0f, 255.0f));
}

VECTOR_KERNEL void AdjustRun(PixelRun& run, Levels levels)
{
    for (int i = 0; i < PixelRun::kLength; ++i) {
        const HslColor hsl = ToHsl(run.blue[i], run.green[i], run.red[i]);
        const float hue = hsl.hue + levels.hueShift;
        const float wrapped = hue - (hue > 1 ? 1.0f : 0.0f) + (hue < 0 ? 1.0f : 0.0f);
        const RgbColor rgb = ToRgb(wrapped, hsl.lightness, hsl.saturation + levels.saturationShift);
        run.adjusted[i] = FinishChannel(rgb.blue, run.blue[i], run.weight[i], levels) |
                          FinishChannel(rgb.green, run.green[i], run.weight[i], levels) << 8 |
                          FinishChannel(rgb.red, run.red[i], run.weight[i], levels) << 16;
    }
}

// Adjusts `count` pixels by the weights already in `run`.
void AdjustPixels(uint8_t* pixels, int pixelSize, int count, PixelRun& run, const Levels& levels)
{
    for (int i = 0; i < count; ++i) {
        const uint8_t* pixel = pixels + i * pixelSize;
        run.blue[i] = kUnit[pixel[0]];
        run.green[i] = kUnit[pixel[1]];
        run.red[i] = kUnit[pixel[2]];
    }
    AdjustRun(run, levels);
    for (int i = 0; i < count; ++i) {
        if (run.weight[i] == 0)
            continue;
        const int32_t adjusted = run.adjusted[i];
        for (int channel = 0; channel < 3; ++channel)
            pixels[i * pixelSize + channel] = static_cast<uint8_t>(adjusted >> 8 * channel);
    }
}

} // namespace

bool ImageColorBalance(ImageRecord* image, float blue, float green, float red, int range, ImageRecord* dst)
{
    if (!ImageIsTrueColor(image) || range < TONE_SHADOWS || range > TONE_HIGHLIGHTS)
        return false;
    const ImageRecord* target = ImageEditTarget(image, dst);
    if (!target)
        return false;

    const std::array tables = {MakeBalanceTable(blue, range), MakeBalanceTable(green, range),
                               MakeBalanceTable(red, range)};
    const CImagePixels pixels(*target);
    const int pixelSize = target->bytesPerPixel;
    for (int y = 0; y < target->height; ++y) {
        const uint8_t* end = pixels.At(target->width, y);
        for (uint8_t* pixel = pixels.Row(y); pixel != end; pixel += pixelSize) {
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = tables[channel][pixel[channel]];
        }
    }
    return true;
}

bool ImageColorLevel(ImageRecord* image, float hueShift, float brightness, float saturationShift, float contrast,
                     ImageRecord* dst, const ImageRecord* mask, bool maskDirect)
{
    if (!ImageIsTrueColor(image))
        return false;
    if (mask && (!ImageIsValid(mask) || mask->width != image->width || mask->height != image->height))
        return false;
    const ImageRecord* target = ImageEditTarget(image, dst);
    if (!target)
        return false;

    const Levels levels = {hueShift, brightness, saturationShift, std::max(contrast + 1, 0.0f)};
    const CImagePixels pixels(*target), maskPixels(mask ? *mask : ImageRecord{});
    PixelRun run;
    run.weight.fill(1);
    for (int y = 0; y < target->height; ++y) {
        for (int x = 0; x < target->width; x += PixelRun::kLength) {
            const int count = std::min(PixelRun::kLength, target->width - x);
            for (int i = 0; mask && i < count; ++i) {
                const float unit = kUnit[*maskPixels.At(x + i, y)];
                run.weight[i] = maskDirect ? unit : 1 - unit;
            }
            AdjustPixels(pixels.At(x, y), target->bytesPerPixel, count, run, levels);
        }
    }
    return true;
}

HslColor RgbToHsl(float blue, float green, float red)
{
    return ToHsl(Limit(blue, 0.0f, 1.0f), Limit(green, 0.0f, 1.0f), Limit(red, 0.0f, 1.0f));
}

RgbColor HslToRgb(float hue, float lightness, float saturation)
{
    return ToRgb(hue, lightness, saturation);
}
