// What a face does when nothing is asked of it: it breathes, sways, glances about and blinks.
#pragma once

#include "player/face/Pose.h"

#include <cstdint>

/// The pose at a time in milliseconds. It looks random, but the same time always gives the same pose.
CPose IdlePose(int64_t time);
