#include "imaging/picture/GifPicture.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kStandardInputName[] = "-.gif";

Bytes ReadStandardInput()
{
    Bytes content;
    for (int byte = std::getchar(); byte != EOF; byte = std::getchar())
        content.push_back(static_cast<uint8_t>(byte));
    return content;
}

void RefuseOutput()
{
    std::fputs("?GIF output not supported.\n", stderr);
}

} // namespace

std::unique_ptr<PictureProcs> CGifPicture::Open(const std::string& name, std::string_view mode)
{
    if (!mode.starts_with('r'))
        return nullptr;
    return Decode(name, name == kStandardInputName ? ReadStandardInput() : ReadFileBytes(name).value_or(Bytes()));
}

std::unique_ptr<PictureProcs> CGifPicture::Decode(const std::string& name, ByteSpan file)
{
    std::unique_ptr<PictureProcs> picture(new CGifPicture(name, DecodeGif(file).value_or(GifScreen())));
    return picture->NextPicture() ? std::move(picture) : nullptr;
}

CGifPicture::CGifPicture(std::string name, GifScreen screen)
    : PictureProcs("gif"), m_strName(std::move(name)), m_screen(std::move(screen))
{
}

void CGifPicture::WriteRow(int, int, std::span<const uint8_t>)
{
    RefuseOutput();
}

void CGifPicture::WriteRowRgba(int, int, std::span<const PictureRgba>)
{
    RefuseOutput();
}

void CGifPicture::ReadRow(int y, int x0, std::span<uint8_t> row)
{
    for (int64_t i = 0; m_iChannels == 1 && i < std::ssize(row); ++i)
        row[i] = ColorAt(x0 + i, y).red;
}

void CGifPicture::ReadRowRgba(int y, int x0, std::span<PictureRgba> row)
{
    for (int64_t i = 0; m_iChannels == 3 && i < std::ssize(row); ++i) {
        const GifColor color = ColorAt(x0 + i, y);
        row[i] = {color.red, color.green, color.blue, row[i].alpha};
    }
}

bool CGifPicture::NextPicture()
{
    while (m_nNextRecord < m_screen.records.size()) {
        const GifRecord& record = m_screen.records[m_nNextRecord++];
        if (record.kind != GifRecord::Kind::Image)
            continue;
        m_pImage = &record;
        const auto isGrey = [](GifColor color) { return color.red == color.green && color.red == color.blue; };
        m_iChannels = std::ranges::all_of(GetColors().colors, isGrey) ? 1 : 3;
        return true;
    }
    return false;
}

const GifColorTable& CGifPicture::GetColors() const
{
    return m_pImage->localColors.count > 0 ? m_pImage->localColors : m_screen.globalColors;
}

GifColor CGifPicture::ColorAt(int64_t x, int64_t y) const
{
    x -= m_pImage->left;
    y -= m_pImage->top;
    if (x < 0 || y < 0 || x >= m_pImage->width || y >= m_pImage->height)
        return m_screen.globalColors.colors[std::max(m_screen.backgroundIndex, 0)];
    return GetColors().colors[m_pImage->data[y * m_pImage->width + x]];
}
