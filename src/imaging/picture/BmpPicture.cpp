/*
 * Keeps a picture in one buffer of padded rows and converts between its blue-first pixels and
 * PictureRgba. The mode given at construction decides which row methods have an effect: a picture
 * being read ignores writes, and one being written ignores reads. Both directions get their
 * address from FindRun, which checks the run against the stride and the buffer. SetBox and
 * SetChannelCount leave the buffer and its layout as they are.
 */
#include "imaging/picture/BmpPicture.h"

#include "imaging/KernelSupport.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint8_t kSolid = 255;

VECTOR_KERNEL void Unpack24(const uint8_t* __restrict from, PictureRgba* __restrict to, size_t count)
{
    for (size_t x = 0; x < count; ++x)
        to[x] = {from[3 * x + 2], from[3 * x + 1], from[3 * x], kSolid};
}

VECTOR_KERNEL void Pack24(const PictureRgba* __restrict from, uint8_t* __restrict to, size_t count)
{
    for (size_t x = 0; x < count; ++x) {
        to[3 * x] = from[x].blue;
        to[3 * x + 1] = from[x].green;
        to[3 * x + 2] = from[x].red;
    }
}

PictureRgba Unpack555(const uint8_t* pixel)
{
    const unsigned word = pixel[0] | pixel[1] << 8;
    // Scales 0..31 to 0..255 with rounding: 31 gives 255, and 16 gives (4080 + 15) / 31 = 132.
    const auto widen = [word](int shift) { return static_cast<uint8_t>(((word >> shift & 31) * 255 + 15) / 31); };
    return {widen(10), widen(5), widen(0), kSolid};
}

} // namespace

// Three pixels of 3 bytes fill 9 bytes and get a stride of 12. The stride and the buffer size are
// computed from members declared before them, so the declaration order matters.
BmpPicture::BmpPicture(int width, int height, int channels, const uint8_t* pixels, PictureMode mode)
    : PictureProcs("picbmp"), m_bReading(mode == PictureMode::Read), m_iWidth(std::max(width, 0)),
      m_iHeight(std::abs(height)), m_iChannels(channels), m_iPixelSize(std::max(channels, 0)),
      m_nStride((static_cast<size_t>(m_iWidth) * m_iPixelSize + 3) & ~size_t{3}), m_image(m_nStride * m_iHeight)
{
    const size_t rowSize = static_cast<size_t>(m_iWidth) * m_iPixelSize;
    // The source rows are packed without padding. The signed height is tested here, so a negative
    // one copies nothing.
    for (int y = 0; pixels && y < height; ++y)
        std::copy_n(pixels + y * rowSize, rowSize, m_image.data() + y * m_nStride);
}

void BmpPicture::SetBox(const PictureBox& box)
{
    if (m_bReading)
        return;
    // The origin is folded into the size: a box at 10 that is 20 wide gives a width of 30.
    m_iWidth = box.x0 + box.nx;
    m_iHeight = box.y0 + box.ny;
}

PictureBox BmpPicture::GetBox() const
{
    if (!m_bReading && !m_bHasRows)
        return {kUndefinedWindow, kUndefinedWindow, kUndefinedWindow, kUndefinedWindow};
    return {0, 0, m_iWidth, m_iHeight};
}

void BmpPicture::WriteRow(int y, int x0, std::span<const uint8_t> row)
{
    if (uint8_t* run = BeginRow(y, x0, row.size(), 1))
        std::ranges::copy(row, run);
}

void BmpPicture::WriteRowRgba(int y, int x0, std::span<const PictureRgba> row)
{
    if (uint8_t* run = BeginRow(y, x0, row.size(), 3))
        Pack24(row.data(), run, row.size());
}

void BmpPicture::ReadRow(int y, int x0, std::span<uint8_t> row)
{
    if (const uint8_t* run = FindRun(y, x0, row.size(), 1); run && m_bReading && m_iChannels == 1)
        std::copy_n(run, row.size(), row.begin());
}

void BmpPicture::ReadRowRgba(int y, int x0, std::span<PictureRgba> row)
{
    // The run is measured in stored pixels, while the channel count only admits the call. Setting
    // it to 3 therefore lets stored pixels of 2 or 4 bytes be converted.
    const uint8_t* run = FindRun(y, x0, row.size(), m_iPixelSize);
    if (!run || !m_bReading || m_iChannels != 3)
        return;
    if (m_iPixelSize == 3)
        return Unpack24(run, row.data(), row.size());

    for (PictureRgba& pixel : row) {
        if (m_iPixelSize == 4)
            pixel = {run[2], run[1], run[0], kSolid};
        else if (m_iPixelSize == 2)
            pixel = Unpack555(run);
        else
            pixel = {}; // an index, and a picture in memory has no palette
        run += m_iPixelSize;
    }
}

bool BmpPicture::CopyOut(int width, int height, int channels, uint8_t* pixels) const
{
    const size_t rowSize = static_cast<size_t>(width) * channels;
    // A smaller size is allowed and takes the start of the first rows; the output is packed
    // without padding.
    if (width < 0 || height < 0 || channels < 0 || rowSize > m_nStride || height * m_nStride > m_image.size())
        return false;
    for (int y = 0; y < height; ++y)
        std::copy_n(m_image.data() + y * m_nStride, rowSize, pixels + y * rowSize);
    return true;
}

uint8_t* BmpPicture::FindRun(int y, int x0, size_t count, int pixelSize)
{
    if (y < 0 || x0 < 0 || (x0 + count) * pixelSize > m_nStride || y * m_nStride >= m_image.size())
        return nullptr;
    return m_image.data() + y * m_nStride + static_cast<size_t>(x0) * pixelSize;
}

uint8_t* BmpPicture::BeginRow(int y, int x0, size_t count, int channels)
{
    // A refused row changes nothing, so it does not make the box defined either.
    uint8_t* run = !m_bReading && m_iChannels == channels ? FindRun(y, x0, count, channels) : nullptr;
    if (run) {
        std::fill_n(m_image.data() + y * m_nStride, m_nStride, 0);
        m_bHasRows = true;
    }
    return run;
}

std::unique_ptr<BmpPicture> MemoryPicture(int width, int height, int channels, const uint8_t* pixels, PictureMode mode)
{
    return std::make_unique<BmpPicture>(width, height, channels, pixels, mode);
}
