// The records of a model that are blocks of numbers, as they are stored (docs/formats.md).
#pragma once

#include "platform/base/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>

class CChunkFile;
struct ChunkHeader;

/// 1 in the 16.16 fixed-point numbers of models and scripts.
constexpr int32_t kFixedOne = 65536;

/// "ctr" or "ctf": the control points, in the pixels of the "for" picture.
struct PointBlock {
    static constexpr uint16_t kVersion = 2;

    struct Point {
        int32_t x = 0;
        int32_t y = 0;
    };

    uint16_t version = 0;
    std::array<uint8_t, 26> unused{};
    std::array<Point, 246> points{};
};
static_assert(sizeof(PointBlock) == 1996);

/// "psc": the size of the "for" picture.
using SizeBlock = std::array<uint32_t, 29>;
SizeBlock MakeSizeBlock(CSize picture, uint32_t extra);

/// "att", and the words of it that the player reads. In each, 0 means the default.
using AttributeBlock = std::array<uint32_t, 32>;
enum Attribute { kHeadMotionPercent = 0, kMouthMotionPercent = 4, kThroatColor = 11 };

/// Gathers points and attributes while a model's records go by.
struct ModelNumbers {
    /// Takes in a "ctr", "ctf" or "par" record, and skips any other. "ctr" wins over "ctf".
    bool ReadRecord(CChunkFile& file, const ChunkHeader& header);
    /// Takes in the "att" record of a second-generation model.
    bool ReadAttributes(CChunkFile& file, const ChunkHeader& header);

    std::optional<PointBlock> points;
    AttributeBlock attributes{};
};

bool WritePointBlock(CChunkFile& file, const PointBlock& points);
