// The bytes of a saved object graph, and the state that its objects share while they load or save.
// StreamFile.h reads and writes whole graphs.
//
// Values are little-endian and unaligned. Reading never leaves the buffer: the first bad read marks
// the stream as failed and from then on everything reads as zero, so a Load needs no error paths.
#pragma once

#include "imaging/object/Pointers.h"
#include "platform/base/Files.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

static_assert(std::endian::native == std::endian::little, "values are stored as they lie");

class StreamVersion {
public:
    constexpr StreamVersion(uint32_t major, uint32_t minor) : m_uiMajor(major), m_uiMinor(minor) {}

    constexpr uint32_t GetMajor() const { return m_uiMajor; }
    constexpr uint32_t GetMinor() const { return m_uiMinor; }
    constexpr uint32_t GetValue() const { return m_uiMajor * 100 + m_uiMinor; }
    constexpr auto operator<=>(StreamVersion other) const { return GetValue() <=> other.GetValue(); }

private:
    uint32_t m_uiMajor;
    uint32_t m_uiMinor;
};

inline constexpr StreamVersion kCurrentStreamVersion(1, 1);

/// What one record leaves for the link pass.
struct LinkRecord {
    /// Load may put an object that was loaded before in the place of its own; the record is then
    /// `shared`, and is not linked.
    SmartPointer<CObject> object;
    bool shared = false;

    std::vector<uint32_t> linkIds;  // Load appends them, Link takes them in the same order
    size_t cursor = 0;              // the next one to take
    std::vector<uint32_t> ownedIds; // those of them that will hold a count
};

class ObjectStream {
public:
    /// A stream to write.
    ObjectStream() = default;
    /// A stream to read. The bytes must outlive it; linked files are looked for in `folder`.
    explicit ObjectStream(ByteSpan bytes, std::string folder = {});
    ObjectStream(const ObjectStream&) = delete;
    ObjectStream& operator=(const ObjectStream&) = delete;

    StreamVersion GetVersion() const { return m_version; }
    void SetVersion(StreamVersion version) { m_version = version; }

    /// Fails the stream unless the condition holds; true while the stream is good.
    bool Require(bool condition) { return m_bGood = m_bGood && condition; }
    bool IsGood() const { return m_bGood; }

    /// For elements that take memory without being stored: all records together may claim one for each byte.
    bool ClaimElements(size_t count) { return Require((m_uiClaimed += count) <= m_input.size()); }

    size_t GetBytesLeft() const { return m_input.size() - m_uiPosition; }
    /// The next `size` bytes, or none when the stream has fewer.
    ByteSpan ReadBytes(size_t size);
    std::string ReadString();
    template <class T>
    T Read()
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        T value{};
        ReadInto(&value, sizeof value);
        return value;
    }
    void ReadInto(void* destination, size_t size);

    void WriteBytes(const void* bytes, size_t size);
    void WriteString(std::string_view text);
    template <class T>
    void Write(T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        WriteBytes(&value, sizeof value);
    }
    void Reserve(size_t size) { m_output.reserve(m_output.size() + size); }
    Bytes TakeOutput() { return std::move(m_output); }

    /// The number that stands for an object in a saved stream; 0 for null.
    static uint32_t GetLinkId(const CObject* object);
    /// False, and no change, when the ID is taken. Saving enters null records to mark its visits.
    bool RegisterLink(uint32_t linkId, LinkRecord* link);
    /// Null for an ID that no record has, 0 among them.
    CObject* FindObject(uint32_t linkId) const;

    /// Loads the next record into a new object; gives that object or the one that Load shared.
    CObject* LoadObject(SmartPointer<CObject> object);
    std::deque<LinkRecord>& GetLinkRecords() { return m_linkRecords; }

    bool IsRegistered(const CObject* object) const { return m_linkMap.contains(GetLinkId(object)); }
    /// Registers an object that the caller does not own. Such references can chain without end, so beyond a few
    /// levels the object waits until the outermost call has done its own.
    void RegisterUnowned(CObject& object);
    void AddToSaveList(CObject* object) { m_saveList.push_back(object); }
    const std::vector<CObject*>& GetSaveList() const { return m_saveList; }

    /// Where the picture file that a record names lies on this machine. A relative name loses its
    /// first folder; an absolute one that does not exist is looked for beside the stream.
    std::string ResolveLinkFile(std::string_view name) const;
    /// Replaces "ImageLoadFailed.txt" in the stream's folder.
    void LogImageLoadFailure(const std::string& name, const std::string& localPath) const;

private:
    StreamVersion m_version = kCurrentStreamVersion;
    std::unordered_map<uint32_t, LinkRecord*> m_linkMap;
    std::deque<LinkRecord> m_linkRecords; // a deque, so that the map's pointers stay valid
    std::vector<CObject*> m_saveList;
    std::deque<CObject*> m_waiting; ///< to be registered
    int m_iUnownedDepth = 0;
    std::string m_strFolder;
    ByteSpan m_input;
    size_t m_uiPosition = 0;
    size_t m_uiClaimed = 0;
    Bytes m_output;
    bool m_bGood = true;
};

inline uint32_t StreamReadU32(ObjectStream& stream)
{
    return stream.Read<uint32_t>();
}

inline void StreamWriteU32(ObjectStream& stream, uint32_t word)
{
    stream.Write(word);
}

inline void StreamReadWords(ObjectStream& stream, std::span<uint32_t> words)
{
    stream.ReadInto(words.data(), words.size_bytes());
}
