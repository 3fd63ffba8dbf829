/*
 * Turns a sideways mouse move into a series of avatar poses, each scaled from the distance to the
 * screen's centre.
 */
#include "avatar/MousePose.h"

#include <algorithm>

namespace {

constexpr int kUnitsPerScreen = 128;
constexpr double kTurnPerUnit = 8;
constexpr double kNodPerUnit = 5;
constexpr double kTiltPerUnit = 2;

double UnitsFromCentre(int position, int screenLength)
{
    // For a length of 1920 a unit is 1920 / 128 = 15 pixels, so position 1920 gives 960 / 15 = 64.
    // The minimum of 1 prevents a division by zero below 128 pixels.
    return float(position - screenLength / 2) / float(std::max(screenLength / kUnitsPerScreen, 1));
}

short Truncate(double value)
{
    return static_cast<short>(static_cast<int>(value));
}

} // namespace

void PoseAlongMouseMove(CPoint last, CPoint cursor, CSize screen, const std::function<void(const MousePose&)>& pose)
{
    if (last.x == 0)
        return;
    const int step = last.x < cursor.x ? -1 : 1;
    // If x has not changed, the loop starts at its end and gives no pose.
    const int end = last.x < cursor.x ? last.x - 1 : last.x;
    const double down = UnitsFromCentre(cursor.y, screen.cy);
    for (int x = cursor.x; x != end; x += step) {
        const double right = UnitsFromCentre(x, screen.cx);
        pose({Truncate(right), Truncate(-down), Truncate(right * kTurnPerUnit), Truncate(down * kNodPerUnit),
              Truncate((down + right) * kTiltPerUnit)});
    }
}
