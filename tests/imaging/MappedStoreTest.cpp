/*
 * Tests a store that hands out blocks of memory backed by temporary files. A handle holds the
 * number of the file in its upper 16 bits and the block's first 64 KB page in the lower 16, both
 * counted from 1. Blocks are allocated, locked to get a pointer, and freed, and a file is expected
 * to vanish with its last block.
 */
#include "imaging/MappedStore.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <thread>

namespace {

constexpr uint32_t kPage = 0x10000;
constexpr uint32_t kSegment = 0x4000000;

std::string StoreFolder()
{
    return PrivateTempFolder() + "ZQTmp/";
}

std::vector<uintmax_t> FileSizes()
{
    std::vector<uintmax_t> sizes;
    for (const std::string& path : ListFiles(StoreFolder(), "ZQ_*.tmp"))
        sizes.push_back(std::filesystem::file_size(path));
    return sizes;
}

uint32_t Alloc(uint32_t size)
{
    // Starts at 1 so that a refused size of 0 is seen to set the handle to 0.
    uint32_t handle = 1;
    EXPECT_EQ(MappedStoreAlloc(size, handle), size > 0);
    return handle;
}

} // namespace

TEST(MappedStore, PlacesBlocksFirstFitAndKeepsFilesOnlyWhileTheyAreUsed)
{
    EXPECT_EQ(Alloc(0), 0u);
    // Braces evaluate from left to right, which the expected handles rely on. The second block
    // needs two pages, 2 and 3, so the third starts at page 4.
    std::vector handles = {Alloc(1), Alloc(kPage + 1), Alloc(kPage), Alloc(kSegment), Alloc(kSegment + 1)};
    EXPECT_THAT(handles, testing::ElementsAre(0x10001, 0x10002, 0x10004, 0x20001, 0x30001));
    EXPECT_THAT(FileSizes(), testing::UnorderedElementsAre(kSegment, kSegment, kSegment + 1));

    MappedStoreFree(handles[1]);
    MappedStoreFree(handles[3]);
    EXPECT_EQ(handles[1], 0u);
    EXPECT_EQ(FileSizes().size(), 2u);
    handles.push_back(Alloc(3 * kPage)); // too long for the gap
    handles.push_back(Alloc(2 * kPage));
    handles.push_back(Alloc(kSegment));
    EXPECT_THAT(std::span(handles).last(3), testing::ElementsAre(0x10005, 0x10002, 0x20001));

    for (uint32_t& handle : handles)
        MappedStoreFree(handle);
    EXPECT_FALSE(FolderExists(StoreFolder()));
}

TEST(MappedStore, LocksShareOneViewAndAReusedBlockIsClear)
{
    // The keeper holds the file open for use, so the freed block's old bytes could still be there
    // when it is handed out again.
    uint32_t keeper = Alloc(1), handle = Alloc(100);
    char fallback = 0;
    char* view = nullptr;
    {
        const ScopedMapLock outer(handle);
        view = outer.GetPointer(&fallback);
        // The inner lock ends with this line, yet the view must stay mapped for the write below.
        EXPECT_EQ(ScopedMapLock(handle).GetPointer(&fallback), view);
        view[99] = 'x';
    }
    // msync fails on an address that is no longer mapped.
    EXPECT_NE(msync(view, 1, MS_ASYNC), 0) << "still mapped";
    EXPECT_EQ(ScopedMapLock(handle).GetPointer(&fallback)[99], 'x');

    const uint32_t freed = handle;
    MappedStoreFree(handle);
    for (const uint32_t none : {0u, freed, 0x7FFF0001u, 0x1u})
        EXPECT_EQ(ScopedMapLock(none).GetPointer(&fallback), &fallback);

    handle = Alloc(100);
    EXPECT_EQ(handle, freed);
    EXPECT_EQ(ScopedMapLock(handle).GetPointer(&fallback)[99], 0);
    MappedStoreFree(handle);
    MappedStoreFree(keeper);
}

TEST(MappedStore, ThreadsGetBlocksOfTheirOwn)
{
    std::vector<std::jthread> threads;
    for (char mark = 1; mark <= 4; ++mark) {
        // The marks are not 0, so neither a cleared page nor another thread's writing can pass for
        // a thread's own bytes.
        threads.emplace_back([mark] {
            for (int round = 0; round < 100; ++round) {
                uint32_t handle = Alloc(kPage);
                std::fill_n(static_cast<char*>(MappedStoreLock(handle)), kPage, mark);
                std::this_thread::yield();
                const char* view = static_cast<char*>(MappedStoreLock(handle));
                EXPECT_EQ(std::count(view, view + kPage, mark), kPage);
                MappedStoreFree(handle);
            }
        });
    }
}

TEST(MappedStoreDeathTest, TheEndOfTheProgramClearsItsFilesAndThoseOfAnEarlierRun)
{
    ASSERT_TRUE(CreateFolders(StoreFolder()) && ReplaceFile(StoreFolder() + "ZQ_1.tmp", "left over"));
    // The child must see two files, the left-over one and its own, and std::exit lets its cleanup
    // run before the parent looks.
    EXPECT_EXIT(std::exit(Alloc(1) && FileSizes().size() == 2 ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_FALSE(FolderExists(StoreFolder()));
}
