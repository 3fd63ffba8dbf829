// Records to and from ImageMagick's images. For this folder only.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/base/Handle.h"

#include <magick/MagickCore.h>

/// Owns an image with the frames that follow it.
using MagickImage = CHandle<Image, DestroyImageList>;
using MagickException = CHandle<ExceptionInfo, DestroyExceptionInfo>;

/// Every use of the library begins with this, which starts it the first time.
MagickException BeginMagickCall();

/// Null unless the record has 24- or 32-bit pixels.
MagickImage CreateMagickImage(const ImageRecord* record);

/// Fills a 24- or 32-bit record of the image's size.
bool ExportMagickImage(const Image& image, const ImageRecord& record);
