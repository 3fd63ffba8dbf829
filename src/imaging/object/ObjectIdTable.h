// Hands out the IDs of live objects. Any thread may call it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class ObjectIdTable {
public:
    explicit ObjectIdTable(uint32_t capacity) : m_used(capacity) {}

    /// The first free ID from the one given last, or none when all are in use.
    std::optional<uint32_t> Take();
    void Free(uint32_t id);

private:
    std::mutex m_mutex;
    std::vector<bool> m_used;   // guarded by m_mutex
    uint32_t m_uiCursor = 0;    // guarded by m_mutex
    uint32_t m_uiLiveCount = 0; // guarded by m_mutex
};
