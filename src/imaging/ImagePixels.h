// The way to the pixels of a record, wherever they are stored.
#pragma once

#include "imaging/ImageRecord.h"
#include "imaging/MappedStore.h"

#include <cstddef>
#include <cstdlib>

/// Holds the pixels of a valid record in memory for the length of a scope. Every operation reaches the rows through
/// this, so that a negative stride needs no case of its own.
class CImagePixels {
public:
    explicit CImagePixels(const ImageRecord& record)
        : m_lock(record.storeHandle), m_pData(m_lock.GetPointer(record.data)), m_iStride(record.stride),
          m_iBytesPerPixel(record.bytesPerPixel)
    {
    }

    uint8_t* Row(int y) const { return m_pData + y * m_iStride; }
    uint8_t* At(int x, int y) const { return Row(y) + x * m_iBytesPerPixel; }
    /// The bytes of each row, padding included, whichever way the rows run.
    ptrdiff_t RowBytes() const { return std::abs(m_iStride); }

private:
    ScopedMapLock m_lock;
    uint8_t* m_pData;
    ptrdiff_t m_iStride;
    ptrdiff_t m_iBytesPerPixel;
};
