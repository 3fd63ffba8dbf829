// Shapes the mouth of a picture. The lips part along their seam, column by column; the skin between them and the nose
// or chin gives way, and throat, tongue and teeth are painted in the gap.
#pragma once

#include "player/face/AvatarModel.h"
#include "player/face/Pose.h"

class CMouthPainter {
public:
    /// The model must outlive the painter.
    explicit CMouthPainter(const AvatarModel& model);

    /// Repaints the mouth in a copy of the model's figure.
    void Paint(const CPose& pose, CSprite& figure) const;

private:
    struct Shape;
    struct Column;

    float SeamAt(float x) const;
    Shape ShapeOf(const CPose& pose) const;
    Column ColumnAt(const Shape& shape, float x) const;
    Texel SkinAt(const Column& column, Vec2 point) const;
    Texel InsideAt(const Shape& shape, const Column& column, Vec2 point) const;

    const AvatarModel& m_model;
    const FacePoints& m_points;
    CSprite m_teeth;
    CSprite m_tongue;
    Vec2 m_center; ///< halfway between the corners
    float m_fHalfWidth;
    float m_fSag; ///< how far the seam hangs below its corners: the smile that was drawn
    CRect m_area;
};
