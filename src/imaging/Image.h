// CImage, the picture of the object system: an ImageRecord that frees itself, with the record operations as methods.
//
// The video sources compose their frames in images that are plain members or locals. In a stream an image is a link to
// a picture file, a JPEG block or raw pixels.
#pragma once

#include "imaging/ImageFile.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImageResize.h"
#include "imaging/LinkRegistry.h"
#include "imaging/object/ObjectClass.h"

class CImage : public CObjectClass<CImage, CObject, "CImage"> {
public:
    /// `storage` is STORAGE_HEAP or STORAGE_MAPPED.
    explicit CImage(uint16_t storage = STORAGE_HEAP);
    /// Copies the name and the pixels, and neither the link file nor the resolution.
    CImage(const CImage& source, uint16_t storage = STORAGE_HEAP);
    ~CImage() override;

    static void RegisterClassFactory();

    ImageRecord* GetImageRecord() { return &m_image; }
    const ImageRecord* GetImageRecord() const { return &m_image; }
    /// Null for pixels in the mapped store, which CImagePixels reaches.
    uint8_t* GetData() const { return m_image.data; }
    int GetWidth() const { return m_image.width; }
    int GetHeight() const { return m_image.height; }

    /// The record operations of the same names. Without a destination they work in place.
    bool Create(int width, int height, int format);
    void Free();
    void UnlockAll();
    bool ReadFile(const std::string& path);
    bool WriteFile(const std::string& path, int quality = kDefaultQuality) const;
    bool CopyTo(CImage* destination) const;
    bool CopyRect(int dx, int dy, const CImage* source, int sx, int sy, int w, int h);
    bool Blit(int dx, int dy, const CImage* source, int sx, int sy, int w, int h, int opacity = kOpaque);
    bool ResizeNearest(int width, int height, CImage* destination = nullptr);
    bool Resize(int width, int height, CImage* destination = nullptr);
    bool Mirror(bool vertical, CImage* destination = nullptr);
    bool Convert(int format, CImage* destination = nullptr);

    /// With a link file a stream holds only that name; empty for none.
    void SetLinkFile(std::string path);
    const std::string& GetLinkFile() const { return m_strLinkFile; }
    /// Without one it holds a JPEG block, or raw pixels once this is turned off.
    void SetStoredAsJpeg(bool jpeg) { m_bJpeg = jpeg; }

    /// A picture that cannot be read leaves the image empty, and the load goes on.
    void Load(ObjectStream& stream, LinkRecord& link) override;
    /// Also encodes the JPEG block, which the next Save writes and releases.
    uint32_t GetDiskUsed() override;
    void Save(ObjectStream& stream) override;
    uint32_t GetMemoryUsed() const override;

private:
    void LoadLinkedFile(const ObjectStream& stream, LinkRecord& link, const std::string& name);
    void LoadRawPixels(ObjectStream& stream);
    void SaveRawPixels(ObjectStream& stream) const;
    uint32_t GetPixelByteCount() const { return m_image.stride * m_image.height; }

    std::string m_strLinkFile;
    COwnedImage m_image;
    bool m_bJpeg = true;
    Bytes m_jpegBytes;
};

using ImageLinkRegistry = CLinkRegistry<CImage>;

/// Loads the next record; gives the image loaded before when it links to the same file.
CObject* CreateCImage(ObjectStream& stream);
