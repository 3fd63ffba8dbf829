/*
 * Clamps the pose, repaints mouth and eyes in a kept figure, then draws the mesh over a fresh
 * background copy.
 */
#include "player/face/FaceRenderer.h"

CFaceRenderer::CFaceRenderer(AvatarModel model) : m_model(std::move(model)) {}

CSprite& CFaceRenderer::Render(const CPose& wanted)
{
    const CPose pose = wanted.Clamped();
    m_mouth.Paint(pose, m_figure);
    for (const CEyePainter& eye : m_eyes)
        eye.Paint(pose, m_figure);
    m_frame = m_model.background;
    m_mesh.Draw(pose, m_figure, m_frame);
    return m_frame;
}
