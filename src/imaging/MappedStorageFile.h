// The temporary files behind the mapped store. Their manager's lock guards them.
#pragma once

#include "platform/base/Handle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

/// A file that holds blocks and deletes itself. Its two kinds differ in where they put a block.
class CMappedStorageFile {
public:
    static constexpr uint32_t kPageSize = 0x10000;

    CMappedStorageFile(const CMappedStorageFile&) = delete;
    CMappedStorageFile& operator=(const CMappedStorageFile&) = delete;
    virtual ~CMappedStorageFile();

    /// Makes the folder and in it a file named by the prefix, hexadecimal digits and ".tmp".
    bool Create(const std::string& prefix, const std::string& folder);
    void Close();

    /// Gives the first page of a new block, which names the block in the calls below.
    virtual std::optional<uint32_t> Alloc(uint32_t size) = 0;
    void Free(uint32_t firstPage);
    void* Lock(uint32_t firstPage);
    void Unlock(uint32_t firstPage);

    uint32_t GetSize() const { return m_nSize; }
    bool IsEmpty() const { return m_blocks.empty(); }

protected:
    struct Block {
        uint32_t length = 0;
        int mapCount = 0;
        void* view = nullptr;
    };

    explicit CMappedStorageFile(uint32_t size) : m_nSize(size) {}

    std::optional<uint32_t> AddBlock(uint32_t firstPage, uint32_t length);
    const std::map<uint32_t, Block>& GetBlocks() const { return m_blocks; }

private:
    std::string m_strPath;
    CFileDescriptor m_file;
    uint32_t m_nSize;
    std::map<uint32_t, Block> m_blocks; // by first page
};

/// 64 MB shared by many blocks, each a run of whole pages, placed first fit.
class MappedSegment final : public CMappedStorageFile {
public:
    static constexpr uint32_t kPageCount = 1024;
    static constexpr uint32_t kSize = kPageCount * kPageSize;

    MappedSegment() : CMappedStorageFile(kSize) {}
    std::optional<uint32_t> Alloc(uint32_t size) override;
};

/// A file for one block that no segment can hold.
class MappedLargeBlock final : public CMappedStorageFile {
public:
    explicit MappedLargeBlock(uint32_t size) : CMappedStorageFile(size) {}
    std::optional<uint32_t> Alloc(uint32_t size) override;
};
