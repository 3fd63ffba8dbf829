// An avatar as the animator needs it, and reading one from its file (docs/formats.md).
#pragma once

#include "player/face/FacePoints.h"
#include "player/face/Sprite.h"

#include <optional>
#include <string>

/// The size of a rendered frame.
constexpr CSize kFrameSize{320, 240};
/// Figures are kept half as large again, so that they stay sharp however they are warped.
constexpr CSize kStageSize{480, 360};

struct AvatarModel {
    /// Nothing when the file is no model, is damaged, or marks no face.
    static std::optional<AvatarModel> Load(const std::string& path);

    CSprite figure;     ///< fitted to the stage, and standing at the middle of its lower edge
    CSprite background; ///< one frame, opaque
    FacePoints points;  ///< in the figure's pixels

    // Any of these may be empty.
    CSprite iris;
    CSprite teeth; ///< the upper row above the lower
    CSprite tongue;

    Texel throat = 0xFF4A141E;
    float headMotion = 1;
    float mouthMotion = 1;
};
