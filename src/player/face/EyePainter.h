// Turns and closes one eye of a picture. The lids are painted in the colours found around the eye.
#pragma once

#include "player/face/AvatarModel.h"
#include "player/face/Pose.h"

class CEyePainter {
public:
    /// Side 0 is the viewer's left. The model must outlive the painter.
    CEyePainter(const AvatarModel& model, int side);

    /// Repaints the eye in a copy of the model's figure.
    void Paint(const CPose& pose, CSprite& figure) const;

private:
    struct Lids;

    void FindSkin();
    void FindLashColor();
    void PaintGaze(Vec2 gaze, CSprite& figure) const;
    void PaintLids(const Lids& lids, CSprite& figure) const;
    void PaintLashes(const Lids& lids, CSprite& figure) const;

    const AvatarModel& m_model;
    const EyePoints& m_points;
    int m_iSide;
    CRect m_area;
    CSprite m_skin; ///< the area as it would look without an eye, fading out around the socket
    Texel m_lashColor = kFullAlpha;
};
