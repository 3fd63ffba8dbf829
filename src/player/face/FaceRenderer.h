// Turns a model and a pose into a frame: the painters shape mouth and eyes in the upright picture, and the mesh then
// carries that picture over the background.
#pragma once

#include "player/face/EyePainter.h"
#include "player/face/HeadMesh.h"
#include "player/face/MouthPainter.h"

class CFaceRenderer {
public:
    explicit CFaceRenderer(AvatarModel model);
    CFaceRenderer(const CFaceRenderer&) = delete;

    /// The frame is valid until the next call.
    CSprite& Render(const CPose& pose);

private:
    const AvatarModel m_model;
    CMouthPainter m_mouth{m_model};
    CEyePainter m_eyes[2]{{m_model, 0}, {m_model, 1}};
    CHeadMesh m_mesh{m_model};
    CSprite m_figure = m_model.figure;
    CSprite m_frame;
};
