/*
 * Shows the frame that the renderer makes of a model and a pose. ShowPose renders only when the
 * pose has changed and then asks for a repaint; OnPaint stretches the latest frame over the
 * window.
 */
#include "player/FaceView.h"

bool CFaceView::LoadModel(const std::string& path)
{
    std::optional<AvatarModel> model = AvatarModel::Load(path);
    if (!model)
        return false;
    m_pRenderer = std::make_unique<CFaceRenderer>(std::move(*model));
    // The old frame belonged to the renderer just replaced. Clearing it also makes ShowPose render
    // when the pose is the same as before.
    m_pFrame = nullptr;
    ShowPose({});
    return true;
}

CSprite* CFaceView::ShowPose(const CPose& pose)
{
    if (m_pRenderer && (!m_pFrame || pose != m_pose)) {
        m_pose = pose;
        m_pFrame = &m_pRenderer->Render(pose);
        Invalidate();
    }
    return m_pFrame;
}

void CFaceView::OnPaint(CPainter& painter)
{
    const CRect client = GetClientRect();
    if (!m_pFrame) {
        painter.FillRect(client, kColorBorder);
        return;
    }
    // The frame fills the window, and loses what does not fit at two of its sides.
    const CSize size{std::max(client.Width(), client.Height() * kFrameSize.cx / kFrameSize.cy),
                     std::max(client.Height(), client.Width() * kFrameSize.cy / kFrameSize.cx)};
    constexpr int kPixelSize = sizeof(Texel);
    const CPixelView pixels{reinterpret_cast<const uint8_t*>(m_pFrame->Row(0)), kFrameSize.cx, kFrameSize.cy,
                            kFrameSize.cx * kPixelSize, kPixelSize};
    painter.DrawPixels(pixels, CRect::At({(client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2}, size));
}
