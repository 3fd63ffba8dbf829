#include "video/media/VideoFramer.h"

CSize GetCanvasSize43(CSize video)
{
    return video.cx <= video.cy ? CSize{int(video.cy * 1.333), video.cy} : CSize{video.cx, int(video.cx * 0.75)};
}

void CVideoFramer::Reset(CSize video)
{
    m_bVideoIs43 = video.cx > 0 && float(video.cy) / video.cx == 0.75f;
    ImageFree(&m_imgVideoCanvas);
    if (const CSize canvas = GetCanvasSize43(video); video.cx > 0 && !m_bVideoIs43)
        ImageCreate(&m_imgVideoCanvas, canvas.cx, canvas.cy, IMAGE_BGR24);
    MoveTo(0);
}

void CVideoFramer::MoveTo(float seconds)
{
    m_fPosition = seconds;
    m_fNextFrameTime = seconds;
}

bool CVideoFramer::TakeFrame(double time)
{
    m_fPosition = time;
    if (m_fNextFrameTime >= time)
        return false;
    m_fNextFrameTime += m_fFrameStep;
    return true;
}

std::optional<ImageRecord> CVideoFramer::Compose(ByteSpan pixels, CSize size)
{
    if (size.cx <= 0 || size.cy <= 0 || std::ssize(pixels) < ImageStride(size.cx, IMAGE_BGR24, true) * size.cy)
        return std::nullopt;
    ImageRecord frame;
    ImageAttach(&frame, size.cx, size.cy, IMAGE_BGR24, true, const_cast<uint8_t*>(pixels.data()));
    if (m_bVideoIs43)
        return frame;

    ImageRecord& canvas = m_imgVideoCanvas;
    if (!ImageIsValid(&canvas))
        return std::nullopt;
    ImageCopyRect(&canvas, (canvas.width - size.cx) / 2, (canvas.height - size.cy) / 2, &frame, 0, 0, size.cx, size.cy);
    return canvas;
}
