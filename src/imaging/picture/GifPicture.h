// The "gif" device, which only reads. Each image of the file is a frame of the screen's size, with the background
// colour around it; a frame whose colours are all grey has one channel, any other three.
#pragma once

#include "imaging/picture/GifDecoder.h"
#include "imaging/picture/Picture.h"

class CGifPicture final : public PictureProcs {
public:
    /// The name "-.gif" is the standard input. Null for a mode that does not read and for a file without an image.
    static std::unique_ptr<PictureProcs> Open(const std::string& name, std::string_view mode);
    static std::unique_ptr<PictureProcs> Decode(const std::string& name, ByteSpan file);

    std::string GetName() const override { return m_strName; }
    int GetChannelCount() const override { return m_iChannels; }
    PictureBox GetBox() const override { return {0, 0, m_screen.width, m_screen.height}; }

    void WriteRow(int y, int x0, std::span<const uint8_t> row) override;
    void WriteRowRgba(int y, int x0, std::span<const PictureRgba> row) override;
    void ReadRow(int y, int x0, std::span<uint8_t> row) override;
    /// Leaves the alpha bytes as they are.
    void ReadRowRgba(int y, int x0, std::span<PictureRgba> row) override;

    bool NextPicture() override;

private:
    CGifPicture(std::string name, GifScreen screen);

    const GifColorTable& GetColors() const;
    GifColor ColorAt(int64_t x, int64_t y) const;

    std::string m_strName;
    GifScreen m_screen;
    const GifRecord* m_pImage = nullptr;
    size_t m_nNextRecord = 0;
    int m_iChannels = 0;
};
