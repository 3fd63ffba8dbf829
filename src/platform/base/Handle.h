// Owners for the handles of C libraries and of the kernel.
#pragma once

#include <memory>
#include <utility>

template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* handle) const
    {
        Free(handle);
    }
};

/// Owns a pointer that `Free` releases: `CHandle<FILE, fclose>`.
template <class T, auto Free>
using CHandle = std::unique_ptr<T, FreeWith<Free>>;

/// Owns a file descriptor.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int descriptor = -1) : m_iDescriptor(descriptor) {}
    CFileDescriptor(CFileDescriptor&& other) noexcept : m_iDescriptor(std::exchange(other.m_iDescriptor, -1)) {}
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept;
    ~CFileDescriptor() { Close(); }

    int Get() const { return m_iDescriptor; }
    explicit operator bool() const { return m_iDescriptor >= 0; }

    /// False when closing reported an error, as it can for data that was not written.
    bool Close();

private:
    int m_iDescriptor;
};
