#include "components/vircam/FrameStore.h"

#include "components/vircam/FramePacking.h"
#include "imaging/ImageFitting.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImagePixels.h"
#include "imaging/ImageResize.h"

#include <algorithm>

namespace {

constexpr int kMaxOutputSide = 4096;
constexpr double kMinRate = 0.1;
constexpr double kMaxRate = 120.0;

} // namespace

void CFrameStore::Submit(const ImageRecord& frame, bool bottomUp)
{
    if (!ImageIsValid(&frame) || frame.width < 1 || frame.height < 1 ||
        (frame.format != IMAGE_BGR24 && frame.format != IMAGE_BGRA32))
        return;
    const CImagePixels pixels(frame);
    if (!pixels.Row(0))
        return;
    ImageRecord upright = ImageView(pixels.Row(0), frame.width, frame.height, frame.format, frame.stride, bottomUp);

    const std::lock_guard lock(m_lock);
    ImageConvert(&upright, IMAGE_BGR24, &m_newest);
    m_bFittedIsCurrent = false;
}

void CFrameStore::Render(CSize size, PixelFormat format, uint8_t* pixels)
{
    const std::lock_guard lock(m_lock);
    if (const ImageRecord* picture = FittedTo(size))
        PackFrame(*picture, format, pixels);
}

const ImageRecord* CFrameStore::FittedTo(CSize size)
{
    if (SizeOf(m_newest) == size)
        return &m_newest;
    if (m_bFittedIsCurrent && SizeOf(m_fitted) == size)
        return &m_fitted;

    if (ImageIsValid(&m_newest)) {
        const CSize inner = FitSize(SizeOf(m_newest), size);
        ImageResize(&m_newest, inner.cx, inner.cy, &m_scaled);
    }
    m_bFittedIsCurrent = CenterOnCanvas(m_scaled, size, m_fitted);
    return m_bFittedIsCurrent ? &m_fitted : nullptr;
}

void CFrameStore::SetSize(CSize size)
{
    if (std::min(size.cx, size.cy) < 2 || std::max(size.cx, size.cy) > kMaxOutputSide)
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
