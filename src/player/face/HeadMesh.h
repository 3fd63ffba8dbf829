// A grid of triangles over the figure. The control points decide how much each vertex belongs to the head, the jaw and
// the brows, and how far it stands out; a pose moves the vertices, and the picture goes with them.
#pragma once

#include "player/face/AvatarModel.h"
#include "player/face/Pose.h"

class CHeadMesh {
public:
    /// The model must outlive the mesh.
    explicit CHeadMesh(const AvatarModel& model);

    /// Draws a picture of the figure's size over the frame.
    void Draw(const CPose& pose, const CSprite& figure, CSprite& frame);

private:
    struct Vertex {
        Vec2 rest;
        float head;  ///< 1 above the chin, 0 on the shoulders
        float depth; ///< 0 at the rim of the face, about 1 at the nose
        float jaw;   ///< these three are pixels down for a channel's full value
        float brows;
        float worry;
        Vec2 freedom; ///< 0 across an edge that cuts the figure, so that no gap opens there
    };

    Vertex MakeVertex(Vec2 point) const;
    void PinCutEdges();
    void MoveVertices(const CPose& pose);

    const AvatarModel& m_model;
    int m_iColumns;
    std::vector<Vertex> m_vertices;
    std::vector<Vec2> m_posed; ///< in the frame's pixels
    std::vector<int> m_cells;  ///< the upper left vertex of every cell in which something shows
};
