#include "imaging/Image.h"

#include "imaging/ImagePixels.h"

#include <algorithm>

namespace {

constexpr int kStreamJpegQuality = 100;

// The fixed fields of a record: the link file's length and the storage kind; then those of a JPEG block or of raw
// pixels.
constexpr uint32_t kCommonFieldsSize = 6;
constexpr uint32_t kJpegFieldsSize = 5;
constexpr uint32_t kRawFieldsSize = 27;

ImageRecord* RecordOf(CImage* image)
{
    return image ? image->GetImageRecord() : nullptr;
}

} // namespace

CImage::CImage(uint16_t storage)
{
    m_image.storage = storage;
    m_image.dpiX = m_image.dpiY = kDefaultDpi;
}

CImage::CImage(const CImage& source, uint16_t storage) : CImage(storage)
{
    SetName(source.GetName());
    source.CopyTo(this);
}

CImage::~CImage()
{
    SetLinkFile({});
}

void CImage::RegisterClassFactory()
{
    ClassFactoryMap::Register(RTTI.name, CreateCImage);
}

bool CImage::Create(int width, int height, int format)
{
    return ImageCreate(&m_image, width, height, format);
}

void CImage::Free()
{
    ImageFree(&m_image);
}

void CImage::UnlockAll()
{
    ImageUnlockAll(&m_image);
}

bool CImage::ReadFile(const std::string& path)
{
    return ImageReadFile(&m_image, path);
}

bool CImage::WriteFile(const std::string& path, int quality) const
{
    return ImageWriteFile(&m_image, path, quality);
}

bool CImage::CopyTo(CImage* destination) const
{
    return !destination || ImageCopy(&destination->m_image, &m_image);
}

bool CImage::CopyRect(int dx, int dy, const CImage* source, int sx, int sy, int w, int h)
{
    return source && ImageCopyRect(&m_image, dx, dy, &source->m_image, sx, sy, w, h);
}

bool CImage::Blit(int dx, int dy, const CImage* source, int sx, int sy, int w, int h, int opacity)
{
    return source && ImageBlit(&m_image, dx, dy, &source->m_image, sx, sy, w, h, opacity);
}

bool CImage::ResizeNearest(int width, int height, CImage* destination)
{
    return ImageResizeNearest(&m_image, width, height, RecordOf(destination));
}

bool CImage::Resize(int width, int height, CImage* destination)
{
    return ImageResize(&m_image, width, height, RecordOf(destination));
}

bool CImage::Mirror(bool vertical, CImage* destination)
{
    return ImageMirror(&m_image, vertical, RecordOf(destination));
}

bool CImage::Convert(int format, CImage* destination)
{
    return ImageConvert(&m_image, format, RecordOf(destination));
}

void CImage::SetLinkFile(std::string path)
{
    if (path != m_strLinkFile)
        ImageLinkRegistry::Remove(m_strLinkFile, this);
    m_strLinkFile = std::move(path);
}

void CImage::Load(ObjectStream& stream, LinkRecord& link)
{
    CObjectClass::Load(stream, link);
    const std::string linkFile = stream.ReadString();
    // Whoever lent the saved image its pixels, this one owns them.
    Free();
    m_image.storage = stream.Read<uint16_t>() == STORAGE_MAPPED ? STORAGE_MAPPED : STORAGE_HEAP;
    if (!stream.IsGood())
        return;
    if (!linkFile.empty())
        return LoadLinkedFile(stream, link, linkFile);

    const auto jpegFlag = stream.Read<uint8_t>();
    m_bJpeg = jpegFlag != 0;
    if (!m_bJpeg)
        return LoadRawPixels(stream);
    const uint32_t jpegSize = StreamReadU32(stream);
    ImageDecodeJpeg(&m_image, stream.ReadBytes(jpegSize));
}

void CImage::LoadLinkedFile(const ObjectStream& stream, LinkRecord& link, const std::string& name)
{
    const std::string path = stream.ResolveLinkFile(name);
    if (CImage* earlier = ImageLinkRegistry::Find(path)) {
        link.object = earlier;
        return;
    }
    SetLinkFile(path);
    ImageLinkRegistry::Insert(path, this);
    if (!ReadFile(path))
        stream.LogImageLoadFailure(GetName(), path);
}

void CImage::LoadRawPixels(ObjectStream& stream)
{
    const auto width = stream.Read<int32_t>();
    const auto height = stream.Read<int32_t>();
    const auto format = stream.Read<int32_t>();
    m_image.align = stream.Read<uint16_t>();
    m_image.dpiX = stream.Read<int32_t>();
    m_image.dpiY = stream.Read<int32_t>();
    if (StreamReadU32(stream) == 0)
        return;

    // Without a sound shape there is no telling where the record ends.
    const int64_t stride = ImageStride(width, format, m_image.align);
    if (!stream.Require(ImageBytesPerPixel(format) > 0 && std::in_range<uint32_t>(stride) && height >= 0))
        return;
    const ByteSpan pixels = stream.ReadBytes(stride * height);
    if (!pixels.empty() && Create(width, height, format))
        std::ranges::copy(pixels, CImagePixels(m_image).Row(0));
}

uint32_t CImage::GetDiskUsed()
{
    const uint32_t size = CObjectClass::GetDiskUsed() + kCommonFieldsSize + m_strLinkFile.size();
    if (!m_strLinkFile.empty())
        return size;
    if (!m_bJpeg)
        return size + kRawFieldsSize + (ImageIsValid(&m_image) ? GetPixelByteCount() : 0);
    // Encoded anew each time, since the pixels may have changed.
    m_jpegBytes = ImageEncodeJpeg(&m_image, kStreamJpegQuality);
    return size + kJpegFieldsSize + m_jpegBytes.size();
}

void CImage::Save(ObjectStream& stream)
{
    CObjectClass::Save(stream);
    stream.WriteString(m_strLinkFile);
    stream.Write(m_image.storage);
    if (!m_strLinkFile.empty())
        return;

    stream.Write<uint8_t>(m_bJpeg);
    if (!m_bJpeg)
        return SaveRawPixels(stream);
    const Bytes jpegBytes = std::exchange(m_jpegBytes, {});
    stream.Write<uint32_t>(jpegBytes.size());
    stream.WriteBytes(jpegBytes.data(), jpegBytes.size());
}

void CImage::SaveRawPixels(ObjectStream& stream) const
{
    stream.Write(m_image.width);
    stream.Write(m_image.height);
    stream.Write(m_image.format);
    stream.Write(m_image.align);
    stream.Write(m_image.dpiX);
    stream.Write(m_image.dpiY);
    stream.Write<uint32_t>(ImageIsValid(&m_image));
    if (ImageIsValid(&m_image))
        stream.WriteBytes(CImagePixels(m_image).Row(0), GetPixelByteCount());
}

uint32_t CImage::GetMemoryUsed() const
{
    return CObjectClass::GetMemoryUsed() + GetPixelByteCount() + m_strLinkFile.size() + 64;
}

CObject* CreateCImage(ObjectStream& stream)
{
    return CImage::CreateFromStream(stream);
}
