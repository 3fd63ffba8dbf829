/*
 * Holds the frames of an animation with their key times, and lets records that link to one picture
 * file share an object. Load turns the stored name into a path and asks the registry for it; only
 * if nothing is found does it register itself and read the file. SetLinkFileName withdraws the
 * registration when the name changes, and the destructor uses it for the same purpose.
 */
#include "scene/picture/AnmImage.h"

CAnmImage::~CAnmImage()
{
    SetLinkFileName({});
}

void CAnmImage::Fields(CFieldVisitor& fields)
{
    // Must come first, since the name decides whether frames follow it in the record.
    fields.Text(m_acLinkFile);
    // The frames of a linked file are owned like any others, but are no part of the record.
    if (!m_acLinkFile.empty() && !fields.IsCollecting())
        return;
    fields.List(m_kFrames, 24, [&](AnmImageFrame& frame) {
        fields.Values(frame.value, frame.delay, frame.x, frame.y, frame.bytes, frame.pad);
        fields.Owned(frame.image);
    });
}

void CAnmImage::Load(ObjectStream& stream, LinkRecord& link)
{
    CObject::Load(stream, link);
    if (stream.IsGood() && !m_acLinkFile.empty()) {
        // Copied because SetLinkFileName overwrites the member with the path, while the failure
        // message needs both.
        const std::string name = m_acLinkFile;
        const std::string path = stream.ResolveLinkFile(name);
        if (CAnmImage* earlier = FindLinkFile(path)) {
            // Points the record at the earlier object and stops before this one registers or reads
            // anything.
            link.object = earlier;
            return;
        }
        SetLinkFileName(path);
        RegisterLinkFile(path, this);
        if (const SmartPointer<CAnmImage> read = ReadPictureFile(path))
            m_kFrames = read->m_kFrames;
        else
            stream.LogImageLoadFailure(name, path);
    }
    // Key times are not in the record, so they are derived from the delays after loading.
    ExtendKeyTimes();
}

SmartPointer<CAnmImage> CAnmImage::ReadPictureFile(const std::string& path, uint16_t storage, int frameLimit)
{
    const auto animation = MakeObject<CAnmImage>();
    const bool read = ImageReadFrames(path, frameLimit, [&](const ImageFrameInfo& info) {
        const auto image = MakeObject<CImage>(storage);
        animation->AddFrame({info.disposal, info.delay, info.x, info.y, std::to_array(info.background), 0, image});
        return image->GetImageRecord();
    });
    return read ? animation : nullptr;
}

bool CAnmImage::RegisterLinkFile(const std::string& path, CAnmImage* object)
{
    return AnmImageLinkRegistry::Insert(path, object);
}

CAnmImage* CAnmImage::FindLinkFile(const std::string& path)
{
    return AnmImageLinkRegistry::Find(path);
}

void CAnmImage::SetLinkFileName(std::string path)
{
    // Runs before the assignment, because the registry entry is under the old name.
    if (path != m_acLinkFile)
        AnmImageLinkRegistry::Remove(m_acLinkFile, this);
    m_acLinkFile = std::move(path);
}

AnmImageFrame CAnmImage::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? m_kFrames[index] : AnmImageFrame();
}

bool CAnmImage::AddFrame(AnmImageFrame frame)
{
    if (!frame.image)
        return false;
    frame.pad = 0;
    m_kFrames.push_back(std::move(frame));
    ExtendKeyTimes();
    return true;
}

void CAnmImage::ExtendKeyTimes()
{
    // Continues after the times already present. Delays of 5, 10 and 20 give 0, 100 and 300; the
    // first delay does not count.
    for (size_t i = m_afKeyTime.size(); i < m_kFrames.size(); ++i)
        m_afKeyTime.push_back(i == 0 ? 0 : m_afKeyTime.back() + 10.0 * m_kFrames[i].delay);
}
