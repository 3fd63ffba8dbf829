/*
 * Tracks IDs as one flag each; the live count is tested first, so the wrapping search for a clear
 * flag has an end.
 */
#include "imaging/object/ObjectIdTable.h"

std::optional<uint32_t> ObjectIdTable::Take()
{
    const std::lock_guard lock(m_mutex);
    if (m_uiLiveCount == m_used.size())
        return std::nullopt;
    while (m_used[m_uiCursor])
        m_uiCursor = (m_uiCursor + 1) % m_used.size();
    m_used[m_uiCursor] = true;
    ++m_uiLiveCount;
    return m_uiCursor;
}

void ObjectIdTable::Free(uint32_t id)
{
    const std::lock_guard lock(m_mutex);
    m_used[id] = false;
    --m_uiLiveCount;
}
