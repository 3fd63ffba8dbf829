#include "imaging/object/StreamFile.h"

#include "imaging/object/ClassFactory.h"
#include "imaging/object/ObjectStream.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Every operation on a graph recurses through its owning references and visits a shared object
// once for each path to it. So these must form no cycle, must not run deeper than the stack, and
// must not multiply a few records into an endless walk. They are judged before they are linked,
// while the objects can still be freed one by one.
class COwnershipCheck {
public:
    explicit COwnershipCheck(ObjectStream& stream)
        : m_stream(stream), m_uiMaxVisits(kMaxVisitsPerRecord * stream.GetLinkRecords().size())
    {
        for (const LinkRecord& link : stream.GetLinkRecords())
            if (!link.shared)
                m_nodes[link.object].link = &link;
    }

    bool Passes()
    {
        return std::ranges::all_of(m_nodes, [this](auto& entry) { return Walk(entry.second, 1); });
    }

private:
    static constexpr size_t kMaxDepth = 1000;
    static constexpr size_t kMaxVisitsPerRecord = 1000;

    struct Node {
        const LinkRecord* link = nullptr;
        size_t height = 0; // both count the node itself, and are 0 until it has been walked
        size_t visits = 0;
    };

    // A cycle shows as a path without end.
    bool Walk(Node& node, size_t depth)
    {
        if (node.height > 0)
            return true;
        if (depth > kMaxDepth)
            return false;
        size_t height = 1;
        size_t visits = 1;
        for (const uint32_t linkId : node.link->ownedIds) {
            const auto owned = m_nodes.find(m_stream.FindObject(linkId));
            if (owned == m_nodes.end())
                continue;
            if (!Walk(owned->second, depth + 1))
                return false;
            height = std::max(height, owned->second.height + 1);
            visits += owned->second.visits;
        }
        node.height = height;
        node.visits = visits;
        return height <= kMaxDepth && visits <= m_uiMaxVisits;
    }

    const ObjectStream& m_stream;
    const size_t m_uiMaxVisits;
    std::unordered_map<const CObject*, Node> m_nodes;
};

bool ReadRecords(ObjectStream& stream)
{
    uint32_t header[3] = {};
    StreamReadWords(stream, header);
    const auto [major, minor, recordCount] = header;
    stream.SetVersion({major, minor});
    for (uint32_t i = 0; i < recordCount && stream.IsGood(); ++i) {
        const ClassFactoryMap::Creator create = ClassFactoryMap::Find(stream.ReadString());
        stream.Require(create && create(stream));
    }
    return stream.Require(recordCount > 0 && stream.GetBytesLeft() == 0);
}

bool LinkRecords(ObjectStream& stream)
{
    for (LinkRecord& link : stream.GetLinkRecords())
        if (!link.shared)
            link.object->Link(stream, link);
    return stream.IsGood() &&
           std::ranges::all_of(stream.GetLinkRecords(), [](const auto& link) { return link.object->IsValid(); });
}

} // namespace

Bytes SaveObjects(CObject& root)
{
    ObjectStream stream;
    root.Register(stream);
    StreamWriteU32(stream, kCurrentStreamVersion.GetMajor());
    StreamWriteU32(stream, kCurrentStreamVersion.GetMinor());
    StreamWriteU32(stream, stream.GetSaveList().size());

    // GetDiskUsed also prepares what Save needs, such as the JPEG block of a picture.
    size_t size = 0;
    for (CObject* object : stream.GetSaveList())
        size += object->GetDiskUsed();
    stream.Reserve(size);
    for (CObject* object : stream.GetSaveList())
        object->Save(stream);
    return stream.IsGood() ? stream.TakeOutput() : Bytes();
}

bool SaveObjectFile(CObject& root, const std::string& path)
{
    const Bytes bytes = SaveObjects(root);
    return !bytes.empty() && ReplaceFile(path, bytes);
}

SmartPointer<CObject> LoadObjects(ByteSpan bytes, const std::string& folder)
{
    ObjectStream stream(bytes, folder);
    if (!ReadRecords(stream) || !COwnershipCheck(stream).Passes() || !LinkRecords(stream))
        return nullptr;
    return stream.GetLinkRecords().front().object;
}

SmartPointer<CObject> LoadObjectFile(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    return bytes ? LoadObjects(*bytes, FolderOf(path)) : nullptr;
}
