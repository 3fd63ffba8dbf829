// Small content files for the tests.
#pragma once

#include "content/ChunkFile.h"
#include "imaging/ImagePixels.h"

#include <gmock/gmock.h>

#include <cstring>

using TextRecords = std::vector<std::pair<std::string, std::string>>;

inline std::string WriteContent(const std::string& path, std::string_view signature, const TextRecords& records)
{
    CreateFolders(FolderOf(path));
    CChunkFile file;
    EXPECT_TRUE(file.Create(path, signature));
    for (const auto& [tag, text] : records)
        file.WriteTextRecord(tag, text);
    EXPECT_TRUE(file.Close());
    return path;
}

/// A picture of one colour, given in the order of its bytes.
inline COwnedImage PlainImage(int width, int height, int format, std::array<uint8_t, 4> colour)
{
    COwnedImage image;
    ImageCreate(&image, width, height, format);
    for (int pixel = 0; pixel < width * height; ++pixel)
        std::memcpy(image.data + pixel * image.bytesPerPixel, colour.data(), image.bytesPerPixel);
    return image;
}

inline void CutOff(const std::string& path, size_t bytes)
{
    const Bytes content = *ReadFileBytes(path);
    ReplaceFile(path, ByteSpan(content).first(content.size() - bytes));
}
