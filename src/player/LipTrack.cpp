/*
 * Turns visemes into mouth poses and averages them over a span of time. OpenBatch sets the time
 * from which the following Add calls count, and MeanPose reads what they have laid down. One lock
 * covers all three, since writer and reader are different threads.
 */
#include "player/LipTrack.h"

#include <cmath>

using enum Channel;

namespace {

// The last shape of a batch is held this long, in case the next batch is late.
constexpr int64_t kHoldTime = 60;
// Longer than any span that is asked for.
constexpr int64_t kMemory = 250;
// Further shapes are dropped until OpenBatch has made room.
constexpr size_t kMostShapes = 256;

} // namespace

CPose PoseOfViseme(int viseme, float strength)
{
    static const CPose kShapes[kVisemeCount] = {
        {},
        {{Wide, -0.35f}, {Smile, -0.25f}},
        {{Open, 0.95f}, {Wide, -0.1f}, {Round, 0.2f}, {Teeth, 0.4f}},
        {{Open, 0.62f}, {Wide, -0.9f}, {Round, 1}},
        {{Open, 0.62f}, {Wide, 0.7f}, {Smile, 0.1f}, {Teeth, 0.5f}, {Tongue, 0.1f}},
        {{Open, 0.3f}, {Wide, -0.1f}, {Smile, -0.1f}, {Teeth, 0.45f}},
    };
    if (viseme < 0 || viseme >= kVisemeCount)
        return {};
    // Quiet speech still has to be seen.
    return kShapes[viseme] * std::sqrt(std::clamp(strength, 0.0f, 1.0f));
}

void CLipTrack::OpenBatch(int64_t now)
{
    const std::lock_guard lock(m_lock);
    m_nBatchTime = now;
    std::erase_if(m_shapes, [&](const Shape& shape) { return shape.start >= now || shape.end < now - kMemory; });
}

void CLipTrack::Add(int64_t start, int64_t duration, int viseme, float strength)
{
    const std::lock_guard lock(m_lock);
    if (duration > 0 && m_shapes.size() < kMostShapes)
        m_shapes.push_back({m_nBatchTime + start, m_nBatchTime + start + duration, PoseOfViseme(viseme, strength)});
}

CPose CLipTrack::MeanPose(int64_t from, int64_t to) const
{
    const std::lock_guard lock(m_lock);
    CPose mean;
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& shape = m_shapes[i];
        const int64_t next = i + 1 < m_shapes.size() ? m_shapes[i + 1].start : to;
        // A shape from 100 to 180 is held until 240, but one that starts at 200 cuts it off. Over
        // the span 150 to 220 it covers 50 of 70 ms, a weight of 0.71. Time without a shape counts
        // as rest.
        const int64_t overlap = std::min({shape.end + kHoldTime, next, to}) - std::max(shape.start, from);
        if (overlap > 0)
            mean = mean + shape.pose * (static_cast<float>(overlap) / (to - from));
    }
    return mean;
}
