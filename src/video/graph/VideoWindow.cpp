/*
 * Hands pictures from the streaming thread to the main thread: Present copies a sample under the
 * lock and posts a repaint, and OnPaint draws the copy. Samples that arrive faster than they are
 * painted overwrite each other.
 */
#include "video/graph/VideoWindow.h"

#include "imaging/ImageFitting.h"

void CVideoWindow::Present(const VideoInfoHeader& info, std::span<const uint8_t> sample)
{
    if (sample.size() < info.ImageSize())
        return;
    {
        const std::lock_guard lock(m_lock);
        m_info = info;
        m_pixels.assign(sample.begin(), sample.end());
    }
    // One repaint is queued at a time. The flag is cleared before Invalidate, so a sample that
    // comes later posts a new one.
    if (!m_bRepaintPosted.exchange(true)) {
        PostTask(GetSafeHwnd(), [this] {
            m_bRepaintPosted = false;
            Invalidate();
        });
    }
}

void CVideoWindow::OnPaint(CPainter& painter)
{
    const CRect client = GetClientRect();
    painter.FillRect(client, RGB(0, 0, 0));

    const std::lock_guard lock(m_lock);
    if (m_pixels.empty())
        return;
    const CSize size = FitSize({m_info.width, m_info.Rows()}, client.Size());
    const CPoint corner = {(client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2};
    painter.DrawPixels({m_pixels.data(), m_info.width, m_info.Rows(), m_info.Stride(), 3, m_info.height > 0},
                       CRect::At(corner, size));
}
