// An animated image: frames that are stored in the stream, or read from a linked picture file. All records that link
// to one file load as one object.
#pragma once

#include "imaging/Image.h"

#include <array>

struct AnmImageFrame {
    uint32_t value = 0; ///< from a file, how the frame is disposed of; only kept
    int32_t delay = 0;  ///< in hundredths of a second
    int32_t x = 0;      ///< its place on the canvas
    int32_t y = 0;
    std::array<uint8_t, 3> bytes{}; ///< from a file, the background colour; only kept
    uint8_t pad = 0;
    SmartPointer<CImage> image;
};

class CAnmImage : public CObjectClass<CAnmImage, CObject, "CAnmImage"> {
public:
    /// A clone shares the frames' images and has no link file.
    CAnmImage() = default;
    CAnmImage(const CAnmImage&) = default;
    ~CAnmImage() override;

    /// Every frame of a file, or the first `frameLimit` if that is above 0. Null when the file cannot be read.
    static SmartPointer<CAnmImage> ReadPictureFile(const std::string& path, uint16_t storage = STORAGE_HEAP,
                                                   int frameLimit = 0);
    static bool RegisterLinkFile(const std::string& path, CAnmImage* object);
    static CAnmImage* FindLinkFile(const std::string& path);

    int GetFrameCount() const { return m_kFrames.size(); }
    /// Outside the frames, one without an image.
    AnmImageFrame GetFrame(int index) const;
    /// False for a frame without an image.
    bool AddFrame(AnmImageFrame frame);
    /// When each frame is due: the first at 0, each other ten times its own delay after the one before.
    const std::vector<float>& GetKeyTimes() const { return m_afKeyTime; }

    /// With a link file a stream holds only that name; empty for none.
    void SetLinkFileName(std::string path);
    const std::string& GetLinkFileName() const { return m_acLinkFile; }

    void Fields(CFieldVisitor& fields);
    /// A file that cannot be read leaves no frames, and the load goes on.
    void Load(ObjectStream& stream, LinkRecord& link) override;
    uint32_t GetMemoryUsed() const override { return CObject::GetMemoryUsed() + 20; }

private:
    void ExtendKeyTimes();

    NotCloned<std::string> m_acLinkFile;
    std::vector<AnmImageFrame> m_kFrames;
    std::vector<float> m_afKeyTime;
};

using AnmImageLinkRegistry = CLinkRegistry<CAnmImage>;
