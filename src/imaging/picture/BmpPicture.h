// The "bmp" device: a picture in memory, laid out as the rows of a bitmap file (blue first, padded to 4 bytes).
#pragma once

#include "imaging/picture/Picture.h"

#include <vector>

class BmpPicture final : public PictureProcs {
public:
    /// A negative height counts as its magnitude, and such a picture starts black.
    BmpPicture(int width, int height, int channels, const uint8_t* pixels, PictureMode mode);

    void SetChannelCount(int channels) override { m_iChannels = channels; }
    int GetChannelCount() const override { return m_iChannels; }
    void SetBox(const PictureBox& box) override;
    /// Undefined for a picture that is being written and has no row yet.
    PictureBox GetBox() const override;

    /// Writing clears the rest of the row.
    void WriteRow(int y, int x0, std::span<const uint8_t> row) override;
    void WriteRowRgba(int y, int x0, std::span<const PictureRgba> row) override;
    void ReadRow(int y, int x0, std::span<uint8_t> row) override;
    void ReadRowRgba(int y, int x0, std::span<PictureRgba> row) override;

    bool CopyOut(int width, int height, int channels, uint8_t* pixels) const;

private:
    /// Where a run of pixels starts; null when it is not all inside the buffer.
    uint8_t* FindRun(int y, int x0, size_t count, int pixelSize);
    uint8_t* BeginRow(int y, int x0, size_t count, int channels);

    bool m_bReading;
    bool m_bHasRows = false;
    int m_iWidth;
    int m_iHeight;
    int m_iChannels;
    int m_iPixelSize; // as stored, whatever the channel count is set to later
    size_t m_nStride;
    std::vector<uint8_t> m_image;
};

std::unique_ptr<BmpPicture> MemoryPicture(int width, int height, int channels, const uint8_t* pixels, PictureMode mode);
