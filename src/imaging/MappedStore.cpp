#include "imaging/MappedStore.h"

#include "imaging/MappedStorageFile.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int kManagerShift = 30;
constexpr int kSlotShift = 16;
constexpr uint32_t kSlotMask = 0x3FFF;
constexpr uint32_t kPageMask = 0xFFFF;
constexpr char kFilePrefix[] = "ZQ_";

uint32_t SlotOf(uint32_t handle)
{
    return (handle >> kSlotShift & kSlotMask) - 1;
}

uint32_t PageOf(uint32_t handle)
{
    return (handle & kPageMask) - 1;
}

std::string StoreFolder()
{
    return PrivateTempFolder() + "ZQTmp/";
}

/// Keeps storage files in numbered slots, and their folder for as long as there is one.
class MappedStoreManager {
public:
    ~MappedStoreManager()
    {
        m_files.clear();
        // Asking for the folder would bring back a temporary folder that is already gone.
        if (std::error_code error; std::filesystem::temp_directory_path(error).empty())
            return;
        // This also takes away what an earlier run that ended abruptly has left.
        const std::string folder = StoreFolder();
        for (const std::string& path : ListFiles(folder, "*.tmp"))
            RemoveFile(path);
        rmdir(folder.c_str());
    }

    /// The handle without its manager bits; 0 on failure.
    uint32_t Alloc(uint32_t size)
    {
        const std::lock_guard lock(m_mutex);
        for (size_t slot = 0; slot < m_files.size(); ++slot) {
            if (const auto page = m_files[slot] ? m_files[slot]->Alloc(size) : std::nullopt)
                return MakeHandle(slot, *page);
        }

        const size_t slot = std::ranges::find(m_files, FilePointer()) - m_files.begin();
        FilePointer file;
        if (size <= MappedSegment::kSize)
            file = std::make_unique<MappedSegment>();
        else
            file = std::make_unique<MappedLargeBlock>(size);
        const auto page =
            slot < kSlotMask && file->Create(kFilePrefix, StoreFolder()) ? file->Alloc(size) : std::nullopt;
        if (!page)
            return 0;
        m_nTotal += file->GetSize();
        m_files.resize(std::max(m_files.size(), slot + 1));
        m_files[slot] = std::move(file);
        return MakeHandle(slot, *page);
    }

    void Free(uint32_t handle)
    {
        const std::lock_guard lock(m_mutex);
        CMappedStorageFile* file = FileOf(handle);
        if (!file)
            return;
        file->Free(PageOf(handle));
        if (!file->IsEmpty())
            return;
        m_nTotal -= file->GetSize();
        m_files[SlotOf(handle)].reset();
        if (m_nTotal == 0)
            rmdir(StoreFolder().c_str());
    }

    void* Lock(uint32_t handle)
    {
        const std::lock_guard lock(m_mutex);
        CMappedStorageFile* file = FileOf(handle);
        return file ? file->Lock(PageOf(handle)) : nullptr;
    }

    void Unlock(uint32_t handle)
    {
        const std::lock_guard lock(m_mutex);
        if (CMappedStorageFile* file = FileOf(handle))
            file->Unlock(PageOf(handle));
    }

private:
    using FilePointer = std::unique_ptr<CMappedStorageFile>;

    static uint32_t MakeHandle(size_t slot, uint32_t page)
    {
        return static_cast<uint32_t>(slot + 1) << kSlotShift | (page + 1);
    }

    CMappedStorageFile* FileOf(uint32_t handle) const
    {
        return SlotOf(handle) < m_files.size() ? m_files[SlotOf(handle)].get() : nullptr;
    }

    std::mutex m_mutex;               // guards the members below and the files themselves
    std::vector<FilePointer> m_files; // null where a file was freed
    uint64_t m_nTotal = 0;            // the sum of the files' sizes
};

// Made first and destroyed last, since other static objects may own blocks.
[[gnu::init_priority(101)]] std::array<MappedStoreManager, 4> s_managers;

MappedStoreManager& ManagerOf(uint32_t handle)
{
    return s_managers[handle >> kManagerShift];
}

} // namespace

bool MappedStoreAlloc(uint32_t size, uint32_t& handle)
{
    handle = 0;
    for (uint32_t index = 0; size > 0 && !handle && index < s_managers.size(); ++index) {
        if (const uint32_t block = s_managers[index].Alloc(size))
            handle = index << kManagerShift | block;
    }

    void* view = MappedStoreLock(handle);
    if (!view) {
        MappedStoreFree(handle);
        return false;
    }
    std::memset(view, 0, size);
    MappedStoreUnlock(handle);
    return true;
}

void MappedStoreFree(uint32_t& handle)
{
    if (handle)
        ManagerOf(handle).Free(handle);
    handle = 0;
}

void* MappedStoreLock(uint32_t handle)
{
    return handle ? ManagerOf(handle).Lock(handle) : nullptr;
}

void MappedStoreUnlock(uint32_t handle)
{
    if (handle)
        ManagerOf(handle).Unlock(handle);
}
