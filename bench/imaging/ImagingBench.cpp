// The kernels that every frame passes through, on one thread, beside libyuv and ImageMagick.
#include "Bench.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImageResize.h"
#include "imaging/Magick.h"

#include <algorithm>
#include <libyuv.h>
#include <random>

namespace {

constexpr int kSmallWidth = 1024;
constexpr int kSmallHeight = 576;

COwnedImage Noise(int width, int height, int format)
{
    COwnedImage image;
    ImageCreate(&image, width, height, format);
    // The generator has its default seed, so each run measures the same bytes. The count goes by
    // stride, so padding at the end of a row is filled as well.
    std::generate_n(image.data, image.stride * height, std::mt19937());
    return image;
}

void MeasureConvert(CReport& report)
{
    COwnedImage source = Noise(1920, 1080, IMAGE_BGRA32), result;
    // The work has to come first: its first round gives the result its buffer and stride, and
    // libyuv then writes into that same buffer. With the two swapped, the peer would start with an
    // image that was never created.
    const auto [own, peer] = CpuSecondsPerCallInTurns(
        [&] { ImageConvert(&source, IMAGE_BGR24, &result); },
        [&] {
            libyuv::ARGBToRGB24(source.data, source.stride, result.data, result.stride, source.width, source.height);
        });
    report.Ratio("ImageConvert 32 to 24 bit, 1920x1080", own, "libyuv", peer, 2);
}

void MeasureNearestResize(CReport& report)
{
    COwnedImage source = Noise(1920, 1080, IMAGE_BGRA32), result;
    // Here too the peer relies on the first round of the work, and takes even the target's width
    // and height from its result. Without a filter libyuv picks single pixels, as a nearest
    // neighbour resize does.
    const auto [own, peer] = CpuSecondsPerCallInTurns(
        [&] { ImageResizeNearest(&source, kSmallWidth, kSmallHeight, &result); },
        [&] {
            libyuv::ARGBScale(source.data, source.stride, source.width, source.height, result.data, result.stride,
                              result.width, result.height, libyuv::kFilterNone);
        });
    report.Ratio("ImageResizeNearest 1920x1080 to 1024x576", own, "libyuv", peer, 4);
}

void MeasureFilteredResize(CReport& report)
{
    COwnedImage source = Noise(1920, 1080, IMAGE_BGR24), result;
    // Made once outside the timed calls, so that handing the pixels to ImageMagick does not count
    // for the peer.
    const MagickImage image = CreateMagickImage(&source);
    const auto [own, peer] =
        CpuSecondsPerCallInTurns([&] { ImageResize(&source, kSmallWidth, kSmallHeight, &result); },
                                 [&] {
                                     // ResizeImage returns a new image on each call, which is
                                     // freed at once or memory would grow with the rounds. The
                                     // object from BeginMagickCall lives until the end of the
                                     // statement and so outlasts the resize.
                                     DestroyImage(ResizeImage(image.get(), kSmallWidth, kSmallHeight, TriangleFilter, 1,
                                                              BeginMagickCall().get()));
                                 });
    // A limit below 1 asks for a lead: against 9 ms for ImageMagick, 3 ms is the most allowed.
    report.Ratio("ImageResize 24 bit, 1920x1080 to 1024x576", own, "ImageMagick's triangle", peer, 1.0 / 3);
}

void MeasureColorLevel(CReport& report)
{
    // Both start each call from a copy, since a picture that is adjusted over and over turns white.
    COwnedImage source = Noise(640, 480, IMAGE_BGR24), result;
    const MagickImage image = CreateMagickImage(&source);
    const auto [own, peer] = CpuSecondsPerCallInTurns(
        [&] { ImageColorLevel(&source, 0.05f, 0.1f, 0.2f, 0.1f, &result); },
        [&] {
            // ModulateImage changes its image in place, so each call needs a clone of its own,
            // whose cost is part of the peer's time.
            const MagickImage copy(CloneImage(image.get(), 0, 0, MagickTrue, BeginMagickCall().get()));
            ModulateImage(copy.get(), "110,120,110");
        });
    report.Ratio("ImageColorLevel 640x480", own, "ImageMagick's modulate", peer, 1.0 / 3);
}

} // namespace

int main()
{
    CReport report;
    MeasureConvert(report);
    MeasureNearestResize(report);
    MeasureFilteredResize(report);
    MeasureColorLevel(report);
    return report.ExitCode();
}
