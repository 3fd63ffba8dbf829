// A store for large pixel and sample buffers outside the heap, in memory-mapped temporary files.
//
// The owner of a block keeps a 32-bit handle and maps the block only while it touches it:
//
//     ScopedMapLock lock(handle);
//     uint8_t* bytes = lock.GetPointer(heapPointer);
//
// A handle holds the manager in bits 30-31, the file's slot + 1 in bits 16-29 and the first
// page + 1 in bits 0-15; 0 stands for no block. Everything here may be called on any thread.
#pragma once

#include <cstdint>

constexpr uint32_t kSmallestStoreHandle = 0x10001;

/// Allocates `size` zero-filled bytes. On failure, and for size 0, the handle is 0.
bool MappedStoreAlloc(uint32_t size, uint32_t& handle);

/// Frees the block, also while it is mapped, and sets the handle to 0.
void MappedStoreFree(uint32_t& handle);

/// Maps the block; null for no block. Locks are counted and share one view.
void* MappedStoreLock(uint32_t handle);
void MappedStoreUnlock(uint32_t handle);

/// Keeps a block mapped for a scope. Costs nothing for handle 0.
class ScopedMapLock {
public:
    explicit ScopedMapLock(uint32_t handle) : m_nHandle(handle), m_pView(MappedStoreLock(handle)) {}
    ScopedMapLock(const ScopedMapLock&) = delete;
    ScopedMapLock& operator=(const ScopedMapLock&) = delete;
    ~ScopedMapLock()
    {
        if (m_pView)
            MappedStoreUnlock(m_nHandle);
    }

    /// The block's view, or the owner's own pointer when there is no block.
    template <typename T>
    T* GetPointer(T* fallback) const
    {
        return m_pView ? static_cast<T*>(m_pView) : fallback;
    }

private:
    uint32_t m_nHandle;
    void* m_pView;
};
