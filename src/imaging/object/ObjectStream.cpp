/*
 * Reads through a bounded cursor over borrowed bytes, writes by appending to an owned buffer, and
 * keeps the link IDs that tie records together. On loading, LoadObject opens a record, the
 * object's Load fills it, and FindObject later turns saved IDs into pointers.
 */
#include "imaging/object/ObjectStream.h"

#include "imaging/object/Object.h"
#include "imaging/object/TextDocument.h"

#include <algorithm>
#include <cstring>

ObjectStream::ObjectStream(ByteSpan bytes, std::string folder)
    : m_strFolder(folder.empty() ? "." : std::move(folder)), m_input(bytes)
{
}

ByteSpan ObjectStream::ReadBytes(size_t size)
{
    if (!Require(size <= GetBytesLeft()))
        return {};
    m_uiPosition += size;
    return m_input.subspan(m_uiPosition - size, size);
}

void ObjectStream::ReadInto(void* destination, size_t size)
{
    if (const auto bytes = ReadBytes(size); !bytes.empty())
        std::memcpy(destination, bytes.data(), size);
}

std::string ObjectStream::ReadString()
{
    // A negative length counts as zero. The text ends at the first zero byte, though all its bytes
    // are consumed.
    const auto bytes = ReadBytes(std::max(Read<int32_t>(), 0));
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}

void ObjectStream::WriteBytes(const void* bytes, size_t size)
{
    const auto* first = static_cast<const uint8_t*>(bytes);
    m_output.insert(m_output.end(), first, first + size);
}

void ObjectStream::WriteString(std::string_view text)
{
    Write(static_cast<int32_t>(text.size()));
    WriteBytes(text.data(), text.size());
}

uint32_t ObjectStream::GetLinkId(const CObject* object)
{
    // An object with ID 0 is written as 1, which leaves 0 for null.
    return object ? object->GetID() + 1 : 0;
}

bool ObjectStream::RegisterLink(uint32_t linkId, LinkRecord* link)
{
    return m_linkMap.emplace(linkId, link).second;
}

CObject* ObjectStream::FindObject(uint32_t linkId) const
{
    const auto entry = m_linkMap.find(linkId);
    return entry != m_linkMap.end() && entry->second ? entry->second->object.Get() : nullptr;
}

CObject* ObjectStream::LoadObject(SmartPointer<CObject> object)
{
    LinkRecord& link = m_linkRecords.emplace_back();
    link.object = object;
    object->Load(*this, link);
    // The parameter still holds the object made for this record, so a difference shows that Load
    // replaced it.
    link.shared = link.object.Get() != object.Get();
    return link.object;
}

void ObjectStream::RegisterUnowned(CObject& object)
{
    constexpr int kMaxDepth = 8;
    if (m_iUnownedDepth == kMaxDepth)
        return m_waiting.push_back(&object);
    ++m_iUnownedDepth;
    object.Register(*this);
    // Only the outermost call, at depth 1, drains the queue, so each waiting object starts again
    // with the full depth to spend.
    for (; m_iUnownedDepth == 1 && !m_waiting.empty(); m_waiting.pop_front())
        m_waiting.front()->Register(*this);
    --m_iUnownedDepth;
}

std::string ObjectStream::ResolveLinkFile(std::string_view name) const
{
    std::string path(name);
    std::ranges::replace(path, '\\', '/');
    // A missing "C:\a\b.jpg" is reduced to "b.jpg", while the relative "tex\a\b.jpg" becomes
    // "a/b.jpg".
    const bool absolute = name.starts_with('/') || name.starts_with("\\\\") || name.find(':') != name.npos;
    if (absolute && FileExists(path))
        return path;
    const size_t cut = absolute ? path.rfind('/') : path.find('/');
    return JoinPath(m_strFolder, cut == path.npos ? path : path.substr(cut + 1));
}

void ObjectStream::LogImageLoadFailure(const std::string& name, const std::string& localPath) const
{
    TextDocument log;
    log.AddLine("LinkFileName = " + name);
    log.AddLine("LocalLinkFileName = " + localPath);
    log.SaveToFile(JoinPath(m_strFolder, "ImageLoadFailed.txt"));
}
