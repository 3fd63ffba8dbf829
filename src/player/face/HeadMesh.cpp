/*
 * Warps a flat figure over a frame through a grid of triangles. Construction lays out the vertices
 * once, weighs from the control points how far each follows head, jaw and brows, and holds back
 * those near cut edges. Draw then poses the vertices and fills two triangles per listed cell,
 * reading the figure at the rest positions. m_vertices and m_posed share one index, and m_cells
 * holds such indices.
 */
#include "player/face/HeadMesh.h"

#include <cmath>

using enum Channel;

namespace {

constexpr int kCell = 8;
constexpr float kFrameScale = static_cast<float>(kFrameSize.cx) / kStageSize.cx;

struct Corner {
    Vec2 at;   ///< in the frame
    Vec2 from; ///< in the figure
};

/// The first pixel whose centre is at or after the coordinate.
int FirstPixel(float coordinate, int limit)
{
    const float clamped = std::clamp(coordinate, 0.0f, static_cast<float>(limit));
    // The cast rounds down, and taking it from the limit turns that into rounding up: with a limit
    // of 10, 3.5 gives 10 - 7 = 3 and 3.6 gives 10 - 6 = 4.
    return limit - static_cast<int>(limit + 0.5f - clamped);
}

/// Neighbours compute a shared edge from the same numbers, so every pixel belongs to exactly one of them.
void DrawTriangle(Corner a, Corner b, Corner c, const CSprite& figure, CSprite& frame)
{
    // Sorting by height gives two neighbours the same upper and lower end for a shared edge,
    // whatever order their corners came in.
    if (b.at.y < a.at.y)
        std::swap(a, b);
    if (c.at.y < b.at.y)
        std::swap(b, c);
    if (b.at.y < a.at.y)
        std::swap(a, b);
    const Vec2 ab = b.at - a.at;
    const Vec2 ac = c.at - a.at;
    const float area = ab.x * ac.y - ac.x * ab.y;
    // The area is a divisor below, so nearly flat triangles are skipped.
    if (std::abs(area) < 0.01f)
        return;
    const Vec2 perColumn = ((b.from - a.from) * ac.y - (c.from - a.from) * ab.y) * (1 / area);
    const Vec2 perRow = ((c.from - a.from) * ab.x - (b.from - a.from) * ac.x) * (1 / area);

    const int bottom = FirstPixel(c.at.y, frame.Height());
    for (int y = FirstPixel(a.at.y, frame.Height()); y < bottom; ++y) {
        const float middle = y + 0.5f;
        const auto crossing = [&](Vec2 upper, Vec2 lower) {
            const float share = (middle - upper.y) / std::max(lower.y - upper.y, 1e-4f);
            return FirstPixel(Lerp(upper.x, lower.x, share), frame.Width());
        };
        // The edge from a to c bounds every row, while the other side changes edges at the height
        // of b. As b may lie left or right of it, the two are put in order.
        const auto [left, right] =
            std::minmax({crossing(a.at, c.at), middle < b.at.y ? crossing(a.at, b.at) : crossing(b.at, c.at)});
        Vec2 from = a.from + perColumn * (left + 0.5f - a.at.x) + perRow * (middle - a.at.y);
        Texel* row = frame.Row(y);
        for (int x = left; x < right; ++x, from = from + perColumn)
            row[x] = Over(figure.Sample(from.x, from.y), row[x]);
    }
}

float Bump(Vec2 away, float radius)
{
    // Ease runs backwards here: 1 at the centre, 0 from the radius on.
    return Ease(radius, 0, std::sqrt(away.x * away.x + away.y * away.y));
}

} // namespace

CHeadMesh::CHeadMesh(const AvatarModel& model) : m_model(model)
{
    const CSprite& figure = model.figure;
    // Rounds up so that the last column lands on the edge: a width of 20 gives corners at 0, 8, 16
    // and 20.
    m_iColumns = (figure.Width() + kCell - 1) / kCell + 1;
    const int rows = (figure.Height() + kCell - 1) / kCell + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < m_iColumns; ++column) {
            const CPoint corner{std::min(column * kCell, figure.Width()), std::min(row * kCell, figure.Height())};
            const bool startsCell = row + 1 < rows && column + 1 < m_iColumns;
            // Looks one pixel beyond the cell because sampling blends in neighbours. The vertex is
            // pushed just after this, so the present size is its index.
            if (startsCell && figure.Shows(CRect::At(corner, {kCell, kCell}).Inflated(1, 1), 4))
                m_cells.push_back(static_cast<int>(m_vertices.size()));
            m_vertices.push_back(MakeVertex({static_cast<float>(corner.x), static_cast<float>(corner.y)}));
        }
    }
    PinCutEdges();
    m_posed.resize(m_vertices.size());
}

void CHeadMesh::Draw(const CPose& pose, const CSprite& figure, CSprite& frame)
{
    MoveVertices(pose);
    const auto corner = [&](int i) { return Corner{m_posed[i], m_vertices[i].rest}; };
    for (int cell : m_cells) {
        const int below = cell + m_iColumns;
        DrawTriangle(corner(cell), corner(cell + 1), corner(below), figure, frame);
        DrawTriangle(corner(cell + 1), corner(below), corner(below + 1), figure, frame);
    }
}

CHeadMesh::Vertex CHeadMesh::MakeVertex(Vec2 point) const
{
    const FacePoints& points = m_model.points;
    const Oval& face = points.face;
    const float chin = face.bottom.y;
    const float neck = points.head.bottom.y - chin;
    // The members left out start at 0, which the subtractions in the brow loop rely on.
    Vertex vertex{.rest = point, .freedom = {1, 1}};

    // The head lets go along the neck, and sooner above the shoulders.
    const float aside = Ease(0.3f, 1.2f, std::abs(face.Across(point.x)));
    // In the middle this is 1 down to the chin and 0 from 1.3 necks below it. Far aside, the fade
    // starts above the chin and ends 0.8 necks below. The second factor lets go between 1.4 and
    // 2.2 head radii.
    vertex.head = Ease(chin + neck * (1.3f - 0.5f * aside), chin - aside * face.Below() * 0.45f, point.y) *
                  Ease(2.2f, 1.4f, points.head.Radius(point));

    const float radius = face.Radius(point);
    // Reaches 0 a little outside the outline, at a radius of about 1.1.
    const float dome = std::max(1 - radius * radius / 1.2f, 0.0f);
    vertex.depth = dome * Ease(0, 0.3f, dome) + 0.12f * Bump(point - points.nose, face.HalfWidth() * 0.45f);

    const float lips = points.seam[2].y;
    // Strongest at the chin, fading towards nose, neck and sides. With 100 pixels from lips to
    // chin, a full value takes the chin down 19.
    vertex.jaw = 0.19f * (chin - lips) * Ease(points.nose.y, chin, point.y) * Ease(chin + neck * 1.3f, chin, point.y) *
                 Ease(1.4f, 0.3f, std::abs(face.Across(point.x)));

    for (const EyePoints& eye : points.eyes) {
        const Vec2 brow = eye.brow[1];
        const float room = eye.opening.top.y - brow.y;
        const float forehead = std::min(brow.y - points.hairline.y, 1.6f * room);
        const float across = (point.x - brow.x) / ((eye.brow[2].x - eye.brow[0].x) / 2);
        // Positive at the right end of the first brow and the left end of the second, so a
        // positive Worry lifts those ends and lowers the opposite ones.
        const float inwards = std::clamp(&eye == points.eyes.data() ? across : -across, -1.2f, 1.2f);
        const float weight = Ease(2.1f, 1.1f, std::abs(across)) *
                             Ease(brow.y - forehead, brow.y - 0.15f * forehead, point.y) *
                             Ease(brow.y + 1.25f * room, brow.y + 0.25f * room, point.y);
        // With a room of 20 and a forehead of 32, this is 20 at the brow, and a full Brows lifts
        // it by 6 pixels.
        const float travel = std::min(room, 0.9f * forehead) * weight;
        vertex.brows -= 0.3f * travel;
        vertex.worry -= 0.27f * travel * (inwards + 0.1f);
    }
    return vertex;
}

void CHeadMesh::PinCutEdges()
{
    constexpr float kEasing = 70;
    const CSprite& figure = m_model.figure;
    const int width = figure.Width();
    const int height = figure.Height();
    const auto pin = [&](const CRect& edge, float Vec2::*axis, int position) {
        if (!figure.Shows(edge, 128))
            return;
        // The upper half of an S curve: 0 on the edge, about 0.69 at 35 pixels and 1 from 70.
        // Multiplying lets several edges hold one vertex. Sliding along an edge stays possible,
        // since only the axis across it is scaled.
        for (Vertex& vertex : m_vertices)
            vertex.freedom.*axis *= Ease(-kEasing, kEasing, std::abs(vertex.rest.*axis - position)) * 2 - 1;
    };
    pin({0, 0, 1, height}, &Vec2::x, 0);
    pin({width - 1, 0, width, height}, &Vec2::x, width);
    pin({0, 0, width, 1}, &Vec2::y, 0);
    pin({0, height - 1, width, height}, &Vec2::y, height);
}

void CHeadMesh::MoveVertices(const CPose& pose)
{
    const Oval& face = m_model.points.face;
    const float size = face.HalfWidth() * m_model.headMotion;
    const float yaw = pose[Yaw] * size;
    const float pitch = pose[Pitch] * size;
    const float lift = pose[Lift] * size * 0.07f;
    const float zoom = pose[Lean] * m_model.headMotion * 0.1f;
    const float angle = pose[Roll] * m_model.headMotion * 0.17f;
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    const float open = pose[Open] * m_model.mouthMotion;
    const Vec2 pivot = face.bottom;
    const Vec2 origin{(kStageSize.cx - m_model.figure.Width()) / 2.0f,
                      static_cast<float>(kStageSize.cy - m_model.figure.Height())};

    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const Vertex& vertex = m_vertices[i];
        Vec2 point = vertex.rest;
        point.y += vertex.jaw * open + vertex.brows * pose[Brows] + vertex.worry * pose[Worry];

        // What stands out travels farther, which reads as a turn.
        const Vec2 arm =
            point - pivot + Vec2{yaw * (0.07f + 0.17f * vertex.depth), pitch * (0.04f + 0.14f * vertex.depth)};
        const Vec2 turned = pivot + Vec2{arm.x * cosine - arm.y * sine, arm.x * sine + arm.y * cosine};
        // Not weighted by the head, so the shoulders zoom, sway and rise too.
        const Vec2 body = (point - face.Center()) * zoom + Vec2{yaw * 0.02f + sine * size * 0.15f, -lift};
        // Gathered as an offset from rest, so that freedom can cancel it on each axis.
        const Vec2 move = point - vertex.rest + (turned - point) * vertex.head + body;
        m_posed[i] = (origin + vertex.rest + Vec2{move.x * vertex.freedom.x, move.y * vertex.freedom.y}) * kFrameScale;
    }
}
