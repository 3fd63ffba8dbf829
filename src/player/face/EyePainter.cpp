/*
 * Repaints one eye of a figure with a new gaze and new lids. The constructor prepares what does
 * not depend on the pose: a patch of skin interpolated from the colours around the socket, and a
 * colour for the lashes. Paint then works in layers, so its order matters: it restores the area
 * from the model, which removes the last frame's lids, moves the iris, covers it with skin where
 * the lids are, and draws the lashes along their edges.
 */
#include "player/face/EyePainter.h"

#include <cmath>
#include <numbers>

using enum Channel;

namespace {

// The width of the soft edge around a socket.
constexpr int kFeather = 3;

int Brightness(Texel texel)
{
    return (texel >> 16 & 255) + (texel >> 8 & 255) + (texel & 255);
}

struct SkinSample {
    Vec2 point;
    Texel color;
};

/// The colours just outside the socket, without the odd ones: a brow, a strand of hair.
std::vector<SkinSample> SampleAround(const Oval& socket, const CSprite& figure)
{
    constexpr int kSamples = 32;
    constexpr int kTolerance = 90;
    std::vector<SkinSample> ring;
    for (int i = 0; i < kSamples; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / kSamples;
        const Vec2 outwards{std::cos(angle), std::sin(angle)};
        const float y = outwards.y < 0 ? socket.TopAt(outwards.x) : socket.BottomAt(outwards.x);
        const Vec2 point = Vec2{socket.Center().x + socket.HalfWidth() * outwards.x, y} + outwards * (kFeather / 2.0f);
        ring.push_back({point, figure.Sample(point.x, point.y)});
    }
    std::ranges::sort(ring, {}, [](const SkinSample& sample) { return Brightness(sample.color); });
    const int usual = Brightness(ring[kSamples / 2].color);
    // Drops the samples that are more than 90 away from the median brightness: with a median of
    // 450, those from 360 to 540 stay. The median itself always passes, so the ring is never empty
    // and SkinAt has a total to divide by.
    std::erase_if(ring,
                  [&](const SkinSample& sample) { return std::abs(Brightness(sample.color) - usual) > kTolerance; });
    return ring;
}

/// The mean of the samples, in which the near ones count most.
Texel SkinAt(const std::vector<SkinSample>& ring, Vec2 point)
{
    float sums[4] = {};
    float total = 0;
    for (const SkinSample& sample : ring) {
        const Vec2 away = sample.point - point;
        // The 4 keeps the weight finite on a sample itself and softens the spot around it: the
        // weight is 1/16 at distance 0, 1/64 at 2 and 1/400 at 4.
        const float squared = away.x * away.x + away.y * away.y + 4;
        const float weight = 1 / (squared * squared);
        for (int channel = 0; channel < 4; ++channel)
            sums[channel] += weight * (sample.color >> 8 * channel & 255);
        total += weight;
    }
    Texel texel = 0;
    for (int channel = 0; channel < 4; ++channel)
        texel |= static_cast<Texel>(sums[channel] / total + 0.5f) << 8 * channel;
    return texel;
}

} // namespace

/// Where the lids are. `across` runs from -1 to 1 between the corners.
struct CEyePainter::Lids {
    const Oval& opening;
    float closed;
    float squint;
    float slant; ///< positive lowers the right end

    /// The line on which they meet: a bowl in sleep, an arch in laughter.
    float Meeting(float across) const
    {
        const float belly = 1 - across * across;
        // y grows downwards. Without a squint the lids meet below the middle line, by 0.55 of the
        // opening's lower half; with a full squint they meet above it, by 0.55 of the upper half.
        // The belly takes this back to nothing at the corners.
        const float depth = Lerp(0.55f * opening.Below(), -0.55f * opening.Above(), squint * squint);
        return opening.MiddleAt(across) + depth * belly;
    }

    // In a blink the upper lid goes most of the way: without a squint, a `closed` of 0.5 gives it
    // a share of 0.5 and the lower lid 0.125. At 1 both shares are 1, and the lids meet.
    float UpperShare() const { return std::max(closed, Ease(0.5f, 1, squint)); }
    float LowerShare() const { return std::max(closed * closed * closed, squint); }

    float Upper(float across) const
    {
        const float share = UpperShare();
        const float top = opening.TopAt(across);
        // The tilt is nil at a share of 0 and of 1, so the slant neither bends an open eye nor
        // opens a shut one. The maximum below keeps it from lifting the lid above the opening.
        const float tilt = slant * across * 1.8f * std::min(share, 1 - share) * (opening.MiddleAt(across) - top);
        return std::max(Lerp(top, Meeting(across), share) + tilt, top);
    }

    float Lower(float across) const { return Lerp(opening.BottomAt(across), Meeting(across), LowerShare()); }

    /// A lid that has hardly moved lets the drawn outline of the eye show.
    float UpperOpacity() const { return Ease(0, 0.2f, UpperShare()); }
    float LowerOpacity() const { return Ease(0, 0.2f, LowerShare()); }
};

CEyePainter::CEyePainter(const AvatarModel& model, int side)
    : m_model(model), m_points(model.points.eyes[side]), m_iSide(side),
      m_area(m_points.socket.Bounds().Inflated(kFeather, kFeather).Intersected(model.figure.Bounds()))
{
    // FindSkin and PaintLashes size their buffers by this area, so an empty one must have sides of
    // exactly 0.
    if (m_area.IsEmpty())
        m_area = {};
    FindSkin();
    FindLashColor();
}

void CEyePainter::Paint(const CPose& pose, CSprite& figure) const
{
    const float inwards = m_iSide == 0 ? 1 : -1;
    // Worry lowers the outer end of both eyes, so the slant is -Worry on side 0 and +Worry on side
    // 1.
    const Lids lids{m_points.opening, pose[m_iSide == 0 ? LeftLid : RightLid], pose[Squint], -inwards * pose[Worry]};

    figure.CopyArea(m_model.figure, m_area);
    PaintGaze({std::clamp(pose[GazeX] + inwards * pose[Cross], -1.0f, 1.0f), pose[GazeY]}, figure);
    if (lids.closed > 0 || lids.squint > 0) {
        PaintLids(lids, figure);
        PaintLashes(lids, figure);
    }
}

void CEyePainter::FindSkin()
{
    const std::vector<SkinSample> ring = SampleAround(m_points.socket, m_model.figure);
    m_skin = CSprite(m_area.Size());
    for (int y = 0; y < m_skin.Height(); ++y) {
        for (int x = 0; x < m_skin.Width(); ++x) {
            const Vec2 point{m_area.left + x + 0.5f, m_area.top + y + 0.5f};
            m_skin.Row(y)[x] = Blend(SkinAt(ring, point), 0, m_points.socket.Distance(point) / kFeather);
        }
    }
}

void CEyePainter::FindLashColor()
{
    const Vec2 top = m_points.opening.top;
    m_lashColor = m_model.figure.Sample(top.x, top.y) | kFullAlpha;
    for (float y = top.y; y > m_points.socket.top.y; y -= 0.5f)
        m_lashColor = std::ranges::min(m_lashColor, m_model.figure.Sample(top.x, y) | kFullAlpha, {}, Brightness);
}

void CEyePainter::PaintGaze(Vec2 gaze, CSprite& figure) const
{
    const Oval& opening = m_points.opening;
    const float radius = m_points.irisRim.x - m_points.pupil.x;
    const Vec2 travel{gaze.x * 0.42f * opening.HalfWidth(), gaze.y * 0.18f * (opening.Above() + opening.Below())};
    const CRect area = opening.Bounds().Intersected(m_area);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const Vec2 point{x + 0.5f, y + 0.5f};
            Texel& texel = figure.Row(y)[x];
            if (m_model.iris.IsEmpty()) {
                // The picture's own iris is pushed about inside the opening.
                const Vec2 from = point - travel * (0.8f * Ease(1, 0.25f, opening.Radius(point)));
                // Read from the model's figure and not from `figure`, where neighbouring pixels
                // have already been replaced. The shift fades out towards the rim, so the eye
                // still joins its surroundings.
                texel = m_model.figure.Sample(from.x, from.y);
                continue;
            }
            // Maps the square around the moved iris to the range from -0.5 to 0.5: with a radius
            // of 8, a point 4 to the right of the middle gives 0.25 and is read at 0.75 of the
            // picture's width.
            const Vec2 inIris = (point - m_points.pupil - travel) * (0.5f / radius);
            if (std::abs(inIris.x) < 0.5f && std::abs(inIris.y) < 0.5f) {
                const Texel iris = m_model.iris.SampleRelative(0.5f + inIris.x, 0.5f + inIris.y);
                texel = Over(Blend(iris, 0, opening.Distance(point) + 0.5f), texel);
            }
        }
    }
}

void CEyePainter::PaintLids(const Lids& lids, CSprite& figure) const
{
    const float upperOpacity = lids.UpperOpacity();
    const float lowerOpacity = lids.LowerOpacity();
    for (int x = m_area.left; x < m_area.right; ++x) {
        const float across = std::clamp(m_points.opening.Across(x + 0.5f), -1.0f, 1.0f);
        const float upper = lids.Upper(across);
        const float lower = std::max(lids.Lower(across), upper);
        for (int y = m_area.top; y < m_area.bottom; ++y) {
            // How much of the pixel each lid covers. With the upper edge at 10.3, row 9 is covered
            // whole and row 10 by 0.3. If the lower edge is there too, the lower lid adds the
            // other 0.7, so a shut eye shows no gap.
            const float cover =
                std::clamp(upper - y, 0.0f, 1.0f) * upperOpacity + std::clamp(y + 1 - lower, 0.0f, 1.0f) * lowerOpacity;
            Texel& texel = figure.Row(y)[x];
            texel = Over(Blend(0, m_skin.Row(y - m_area.top)[x - m_area.left], cover), texel);
        }
    }
}

void CEyePainter::PaintLashes(const Lids& lids, CSprite& figure) const
{
    const Oval& opening = m_points.opening;
    const float thickness = std::clamp(opening.HalfWidth() / 10, 1.0f, 3.0f);
    std::vector<float> ink(static_cast<size_t>(m_area.Width()) * m_area.Height());
    const auto dab = [&](Vec2 center, float radius, float opacity) {
        const CRect box = CRect::At({static_cast<int>(center.x), static_cast<int>(center.y)}, {1, 1});
        // The thickness is at most 3, which reaches 3.5 pixels with the soft edge, so 4 are
        // enough.
        const CRect reach = box.Inflated(4, 4).Intersected(m_area);
        for (int y = reach.top; y < reach.bottom; ++y) {
            for (int x = reach.left; x < reach.right; ++x) {
                const Vec2 away = Vec2{x + 0.5f, y + 0.5f} - center;
                const float cover = std::min(radius + 0.5f - std::sqrt(away.x * away.x + away.y * away.y), 1.0f);
                float& amount = ink[(y - m_area.top) * m_area.Width() + x - m_area.left];
                // The largest cover counts and not the sum, since neighbouring dabs overlap and
                // would blot. This also drops the negative cover beyond a dab's edge.
                amount = std::max(amount, cover * opacity);
            }
        }
    };

    // The dabs crowd at the corners, where the lids are steep.
    constexpr int kDabs = 80;
    for (int i = 0; i <= kDabs; ++i) {
        const float angle = std::numbers::pi_v<float> * i / kDabs;
        const float across = std::cos(angle);
        const float x = opening.Center().x + across * opening.HalfWidth();
        const float upper = lids.Upper(across);
        dab({x, upper}, thickness * (0.6f + 0.4f * std::sin(angle)), lids.UpperOpacity());
        dab({x, std::max(lids.Lower(across), upper)}, thickness * 0.35f, lids.LowerOpacity() * 0.6f);
    }
    auto amount = ink.begin();
    for (int y = m_area.top; y < m_area.bottom; ++y)
        for (int x = m_area.left; x < m_area.right; ++x)
            figure.Row(y)[x] = Blend(figure.Row(y)[x], m_lashColor, *amount++);
}
