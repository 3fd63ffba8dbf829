// Decodes GIF87a and GIF89a files into their records, without laying the images over one another.
#pragma once

#include "platform/base/Files.h"

#include <array>

struct GifColor {
    uint8_t red, green, blue;
};

/// Entries from `count` on are black, so every index has a colour.
struct GifColorTable {
    int count = 0;
    std::array<GifColor, 256> colors{};
};

/// What a graphic control extension says about the record after it.
struct GifControl {
    int transparentIndex = -1;
    int delay = 0; // in hundredths of a second
    bool waitsForInput = false;
    int disposal = 0;
};

struct GifRecord {
    enum class Kind { Image, Comment, PlainText };

    Kind kind = Kind::Image;
    GifControl control;
    int left = 0, top = 0, width = 0, height = 0; // of an image, or of the grid of a plain text

    /// An image's colour indices, top row first and not interlaced; otherwise the text.
    Bytes data;

    GifColorTable localColors; // of count 0 when the image uses the screen's
    bool isInterlaced = false;

    int cellWidth = 0, cellHeight = 0, foregroundIndex = 0, backgroundIndex = 0; // of a plain text
};

struct GifScreen {
    int width = 0;
    int height = 0;
    int colorResolution = 0;
    GifColorTable globalColors;
    int backgroundIndex = -1; // -1 without a global table
    int aspect = 0;
    std::vector<GifRecord> records;
};

/// Of a damaged file, the records before the damage; nothing when not even its screen can be read. An image that would
/// take the file beyond kMaxPicturePixels counts as damage.
std::optional<GifScreen> DecodeGif(ByteSpan file);
