// How the HTML pages of the scene classes show values.
#pragma once

#include "scene/math/Matrix.h"

#include <cstdint>
#include <string>

std::string IntToText(int32_t value);
std::string FormatUnsignedDecimal(uint32_t value);
/// The largest finite numbers count as infinite, and what is no number as "-INFINITY".
std::string FloatToText(float value);
std::string BoolToText(bool value);
std::string WriteColorText(const CColorRGB& color);
std::string WriteVectorText(const CVector3& vector);
std::string WriteMatrixText(const CMatrix4& matrix);
