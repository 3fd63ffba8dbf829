// Turns a first-generation model into a second-generation one.
#pragma once

#include <string>

/// Writes an "xm0" model from a "cm0" one: the main picture shrunk to the limits, with background and points to match,
/// and the pictures as JPEG of that quality. Texts and the content ID are not copied. `extra` goes into the size block.
/// After a failure the caller deletes what there is of the target.
bool ConvertModelForImport(const std::string& source, const std::string& target, int quality, int maxWidth,
                           int maxHeight, int extra);
