// Decodes any bytes as a GIF file, and reads rows of every frame through the device.
#include "imaging/picture/GifPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto picture = CGifPicture::Decode("fuzz.gif", {data, size});
    if (!picture)
        return 0;
    do {
        const PictureBox box = picture->GetBox();
        uint8_t grey[64];
        PictureRgba colored[64]{};
        for (const int y : {0, box.ny / 2, box.ny - 1}) {
            for (const int x : {0, box.nx - 32}) {
                picture->ReadRow(y, x, grey);
                picture->ReadRowRgba(y, x, colored);
            }
        }
    } while (picture->NextPicture());
    return 0;
}
