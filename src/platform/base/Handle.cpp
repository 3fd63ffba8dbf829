#include "platform/base/Handle.h"

#include <unistd.h>

CFileDescriptor& CFileDescriptor::operator=(CFileDescriptor&& other) noexcept
{
    if (this != &other) {
        Close();
        m_iDescriptor = std::exchange(other.m_iDescriptor, -1);
    }
    return *this;
}

bool CFileDescriptor::Close()
{
    return m_iDescriptor < 0 || close(std::exchange(m_iDescriptor, -1)) == 0;
}
