#include "imaging/MappedStorageFile.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kLastFileNumber = 0xFFFF;

off_t PageOffset(uint32_t page)
{
    return static_cast<off_t>(page) * CMappedStorageFile::kPageSize;
}

} // namespace

CMappedStorageFile::~CMappedStorageFile()
{
    Close();
}

bool CMappedStorageFile::Create(const std::string& prefix, const std::string& folder)
{
    Close();
    if (prefix.empty() || folder.empty())
        return false;
    mkdir(folder.c_str(), 0700);
    for (unsigned number = 1; number <= kLastFileNumber; ++number) {
        const std::string path = JoinPath(folder, prefix + Format("%X.tmp", number));
        m_file = CFileDescriptor(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (m_file) {
            m_strPath = path;
            return ftruncate(m_file.Get(), m_nSize) == 0;
        }
        if (errno != EEXIST)
            break;
    }
    return false;
}

void CMappedStorageFile::Close()
{
    while (!m_blocks.empty())
        Free(m_blocks.begin()->first);
    if (!m_file)
        return;
    m_file.Close();
    RemoveFile(m_strPath);
    m_strPath.clear();
}

std::optional<uint32_t> CMappedStorageFile::AddBlock(uint32_t firstPage, uint32_t length)
{
    // Reserved now, a full disk fails the allocation and not a later write through the view.
    if (posix_fallocate(m_file.Get(), PageOffset(firstPage), length) != 0)
        return std::nullopt;
    m_blocks[firstPage] = Block{.length = length};
    return firstPage;
}

void CMappedStorageFile::Free(uint32_t firstPage)
{
    const auto entry = m_blocks.extract(firstPage);
    if (entry && entry.mapped().view)
        munmap(entry.mapped().view, entry.mapped().length);
}

void* CMappedStorageFile::Lock(uint32_t firstPage)
{
    const auto found = m_blocks.find(firstPage);
    if (found == m_blocks.end())
        return nullptr;
    Block& block = found->second;
    if (block.mapCount == 0) {
        void* view =
            mmap(nullptr, block.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_file.Get(), PageOffset(firstPage));
        if (view == MAP_FAILED)
            return nullptr;
        block.view = view;
    }
    ++block.mapCount;
    return block.view;
}

void CMappedStorageFile::Unlock(uint32_t firstPage)
{
    const auto found = m_blocks.find(firstPage);
    if (found == m_blocks.end())
        return;
    Block& block = found->second;
    if (block.mapCount > 0 && --block.mapCount == 0) {
        munmap(block.view, block.length);
        block.view = nullptr;
    }
}

std::optional<uint32_t> MappedSegment::Alloc(uint32_t size)
{
    const uint32_t pages = size == 0 ? 1 : (size - 1) / kPageSize + 1;
    uint32_t page = 0;
    for (const auto& [firstPage, block] : GetBlocks()) {
        if (page + pages <= firstPage)
            break;
        page = firstPage + block.length / kPageSize;
    }
    if (page + pages > kPageCount)
        return std::nullopt;
    return AddBlock(page, pages * kPageSize);
}

std::optional<uint32_t> MappedLargeBlock::Alloc(uint32_t size)
{
    if (!IsEmpty() || size > GetSize())
        return std::nullopt;
    return AddBlock(0, GetSize());
}
