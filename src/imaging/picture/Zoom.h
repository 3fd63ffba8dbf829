// The separable filtered zoom from one picture to another.
#pragma once

#include "imaging/picture/Picture.h"

/// A tent that reaches one pixel to each side, of the source or the target, whichever has the larger pixels.
constexpr char kTriangleFilter[] = "triangle";

/// Maps the whole of one window onto the whole of the other, frame after frame while both pictures have one. False for
/// an unknown filter, an empty window, and a source with neither 1 nor 3 channels.
bool Zoom(const Picture& source, const PictureWindow& from, const Picture& target, const PictureWindow& to,
          const std::string& filterX, const std::string& filterY);
