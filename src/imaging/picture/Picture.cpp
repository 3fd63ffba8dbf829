#include "imaging/picture/Picture.h"

#include "imaging/picture/BmpPicture.h"
#include "imaging/picture/GifPicture.h"

#include <cstdio>

namespace {

constexpr PictureDevice kBmpDevice = {"bmp", nullptr};
constexpr PictureDevice kDevices[] = {kBmpDevice, {"gif", CGifPicture::Open}};

} // namespace

void PictureProcs::WritePixel(int, int, uint8_t)
{
    Complain("write_pixel");
}

void PictureProcs::WritePixelRgba(int, int, PictureRgba)
{
    Complain("write_pixel_rgba");
}

bool PictureProcs::ReadPixel(int, int)
{
    Complain("read_pixel");
    return false;
}

void PictureProcs::ReadPixelRgba(int, int, PictureRgba&)
{
    Complain("read_pixel_rgba");
}

void PictureProcs::Complain(const char* procedure) const
{
    std::fprintf(stderr, "?%s_%s\n", m_pMessagePrefix, procedure);
}

std::span<const PictureDevice> PictureDevices()
{
    return kDevices;
}

Picture PictureOpen(int width, int height, int channels, const uint8_t* pixels, PictureMode mode)
{
    return {kBmpDevice.name, MemoryPicture(width, height, channels, pixels, mode)};
}

void PictureClose(Picture& picture)
{
    picture = {};
}

void PictureSetBox(const Picture& picture, const PictureWindow& window)
{
    picture.device->SetBox(window.GetBox());
}

PictureWindow PictureGetBox(const Picture& picture)
{
    const PictureBox box = picture.device->GetBox();
    return {box.x0, box.y0, box.x0 + box.nx - 1, box.y0 + box.ny - 1};
}

bool PictureCopyOut(const Picture& picture, int width, int height, int channels, uint8_t* pixels)
{
    const auto* memory = dynamic_cast<const BmpPicture*>(picture.device.get());
    return memory && memory->CopyOut(width, height, channels, pixels);
}
