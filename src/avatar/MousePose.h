// How the avatar turns its eyes and head towards the mouse.
#pragma once

#include "platform/base/Geometry.h"

#include <functional>

/// The arguments of the player's Eyeball, which are the same for both eyes, and of its Head. All zero is neutral.
struct MousePose {
    short eyeX = 0;
    short eyeY = 0;
    short turn = 0;
    short nod = 0;
    short tilt = 0;

    bool operator==(const MousePose&) const = default;
};

/// Gives one pose for each pixel that the cursor has moved sideways, from where it is back to where it was. An x of 0
/// in `last` stands for "not seen yet", and gives none.
void PoseAlongMouseMove(CPoint last, CPoint cursor, CSize screen, const std::function<void(const MousePose&)>& pose);
