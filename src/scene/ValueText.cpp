/*
 * Turns numbers, flags, colours, vectors and matrices into short display text, with the compound
 * forms built on Format at three decimals.
 */
#include "scene/ValueText.h"

#include "platform/base/Text.h"

std::string IntToText(int32_t value)
{
    return std::to_string(value);
}

std::string FormatUnsignedDecimal(uint32_t value)
{
    return std::to_string(value);
}

std::string FloatToText(float value)
{
    // Negated so that NaN, which fails every ordered comparison, ends here rather than as
    // "INFINITY" below.
    if (!(value > -FLT_MAX))
        return "-INFINITY";
    return value < FLT_MAX ? Format("%f", value) : "INFINITY";
}

std::string BoolToText(bool value)
{
    return value ? "true" : "false";
}

std::string WriteColorText(const CColorRGB& color)
{
    return Format("(%.3f, %.3f, %.3f)", color.r, color.g, color.b);
}

std::string WriteVectorText(const CVector3& vector)
{
    return WriteColorText({vector.x, vector.y, vector.z});
}

std::string WriteMatrixText(const CMatrix4& matrix)
{
    std::string text;
    // The text is empty only before the first row, so that row opens with '[' and later ones with
    // ','.
    for (const auto& row : matrix.m)
        text += Format("%c(%.3f, %.3f, %.3f, %.3f)", text.empty() ? '[' : ',', row[0], row[1], row[2], row[3]);
    return text + "]";
}
