#include "components/vircam/FrameStore.h"

#include "imaging/ImagePixels.h"

#include <algorithm>
#include <libyuv.h>

namespace {

constexpr int kMaxOutputSide = 4096;
constexpr int kMaxFrameSide = 32767; // the scaler's limit
constexpr double kMinRate = 0.1;
constexpr double kMaxRate = 120.0;

// libyuv names formats after a little-endian word: its ARGB is our BGRx, its RGB24 our BGR.
using Conversion = int (*)(const uint8_t*, int, uint8_t*, int, int, int);

Conversion ConversionToBgrx(int imageFormat)
{
    switch (imageFormat) {
    case IMAGE_BGRA32:
        return libyuv::ARGBCopy;
    case IMAGE_BGR24:
        return libyuv::RGB24ToARGB;
    case IMAGE_RGB565:
        return libyuv::RGB565ToARGB;
    case IMAGE_RGB555:
        return libyuv::ARGB1555ToARGB;
    case IMAGE_GRAY8:
        return libyuv::J400ToARGB;
    default:
        return nullptr;
    }
}

void ConvertFromBgrx(const uint8_t* source, CSize size, PixelFormat format, uint8_t* target)
{
    const auto [width, height] = size;
    const int sourceStride = width * 4;
    const int stride = FrameStride(format, width);
    switch (format) {
    case PixelFormat::Bgrx:
        libyuv::ARGBCopy(source, sourceStride, target, stride, width, height);
        break;
    case PixelFormat::Bgr:
        libyuv::ARGBToRGB24(source, sourceStride, target, stride, width, height);
        break;
    case PixelFormat::Yuy2:
        libyuv::ARGBToYUY2(source, sourceStride, target, stride, width, height);
        break;
    case PixelFormat::I420: {
        const int chromaStride = FrameStride(format, width / 2);
        uint8_t* u = target + stride * height;
        uint8_t* v = u + chromaStride * height / 2;
        libyuv::ARGBToI420(source, sourceStride, target, stride, u, chromaStride, v, chromaStride, width, height);
        break;
    }
    }
}

bool SidesWithin(CSize size, int least, int most)
{
    return std::min(size.cx, size.cy) >= least && std::max(size.cx, size.cy) <= most;
}

} // namespace

void CFrameStore::Picture::Resize(CSize newSize)
{
    if (newSize == size)
        return;
    pixels = std::vector<uint8_t>(FrameBytes(PixelFormat::Bgrx, newSize));
    size = newSize;
}

void CFrameStore::Submit(const ImageRecord& frame, bool bottomUp)
{
    const CSize size = {frame.width, frame.height};
    const Conversion convert = ConversionToBgrx(frame.format);
    if (!convert || !ImageIsValid(&frame) || !SidesWithin(size, 1, kMaxFrameSide))
        return;
    const CImagePixels pixels(frame);
    if (!pixels.Row(0))
        return;

    const std::lock_guard lock(m_lock);
    m_newest.Resize(size);
    convert(pixels.Row(0), frame.stride, m_newest.pixels.data(), m_newest.Stride(), size.cx,
            bottomUp ? -size.cy : size.cy);
    m_bFittedIsCurrent = false;
}

void CFrameStore::Render(CSize size, PixelFormat format, uint8_t* pixels)
{
    const std::lock_guard lock(m_lock);
    ConvertFromBgrx(FittedTo(size).pixels.data(), size, format, pixels);
}

const CFrameStore::Picture& CFrameStore::FittedTo(CSize size)
{
    if (m_newest.size == size)
        return m_newest;
    if (m_bFittedIsCurrent && m_fitted.size == size)
        return m_fitted;

    m_fitted.Resize(size);
    std::ranges::fill(m_fitted.pixels, 0);
    if (!m_newest.pixels.empty()) {
        const CSize inner = FitSize(m_newest.size, size);
        const int left = (size.cx - inner.cx) / 2;
        const int top = (size.cy - inner.cy) / 2;
        libyuv::ARGBScale(m_newest.pixels.data(), m_newest.Stride(), m_newest.size.cx, m_newest.size.cy,
                          &m_fitted.pixels[top * m_fitted.Stride() + left * 4], m_fitted.Stride(), inner.cx, inner.cy,
                          libyuv::kFilterBox);
    }
    m_bFittedIsCurrent = true;
    return m_fitted;
}

void CFrameStore::SetSize(CSize size)
{
    if (!SidesWithin(size, 2, kMaxOutputSide))
        return;
    const std::lock_guard lock(m_lock);
    m_mode.size = {size.cx & ~1, size.cy & ~1};
}

void CFrameStore::SetRate(double framesPerSecond)
{
    if (!(framesPerSecond >= kMinRate && framesPerSecond <= kMaxRate))
        return;
    const std::lock_guard lock(m_lock);
    m_mode.framesPerSecond = framesPerSecond;
}

OutputMode CFrameStore::GetMode() const
{
    const std::lock_guard lock(m_lock);
    return m_mode;
}
