// One block of PCM sound together with its format. It has no lock: one thread uses it at a time.
//
// The size and the allocation are set separately. Allocate and Free leave the size alone; SetData sets both.
#pragma once

#include "audio/FormatCode.h"
#include "audio/Frames.h"
#include "imaging/MappedStore.h"
#include "platform/base/Files.h"
#include "platform/base/Handle.h"

#include <cstdlib>

/// Is told how far a long operation has come. Every SetPercent is followed by a Refresh.
class CProgressSink {
public:
    virtual void SetPercent(int percent) = 0;
    virtual void Refresh() = 0;

    /// Does both, unless `sink` is null.
    static void Report(CProgressSink* sink, int percent);

protected:
    ~CProgressSink() = default;
};

enum class WaveStorage { Heap, Mapped };

class CWaveBuffer {
public:
    /// The mask that cuts nothing off.
    static constexpr uint32_t kWhole = 0xFFFFFFFF;

    /// Mapped storage is used only while the buffer holds a block of the mapped store, which it can take over here and
    /// which Allocate replaces. Without one it is heap storage.
    explicit CWaveBuffer(WaveStorage storage = WaveStorage::Heap, uint32_t storeHandle = 0);
    CWaveBuffer(const CWaveBuffer&) = delete;
    ~CWaveBuffer() { Free(); }

    /// Code 0 keeps the format. So does an unknown code, which gives false.
    bool SetFormatCode(uint32_t code);
    bool SetFormat(const WaveFormat* format);
    /// Declares another rate for the same bytes.
    void SetSampleRate(uint32_t rate);
    bool IsSameFormat(const CWaveBuffer& other) const { return m_format && m_format == other.m_format; }
    /// Null until a format has been set.
    const WaveFormat* GetFormat() const { return m_format ? &*m_format : nullptr; }

    uint32_t GetDataSize() const { return m_nSize; }
    void SetDataSize(uint32_t bytes) { m_nSize = bytes; }
    /// Replaces the data by zeros. When the heap has no room it still gives true, and HasData false.
    bool Allocate(uint32_t bytes);
    void Free();
    /// Replaces the data by a copy of `bytes`, and sets the size.
    bool SetData(ByteSpan bytes);

    /// The data, or null. Mapped storage gives null also until an earlier Lock has had its Unlock.
    uint8_t* Lock();
    void Unlock(const void* data);
    /// The valid bytes of a buffer on the heap, until it is changed.
    ByteSpan Data() const;

    bool HasData() const;
    double GetDurationMs() const;

    StereoSample GetSample(uint32_t frame) const;
    bool PutSample(uint32_t frame, int left, int right);

    /// Becomes a copy of frames of `source`, in its format. Gives the number of frames copied.
    uint32_t CopyRange(const CWaveBuffer* source, uint32_t first, uint32_t count);
    bool CopyFrom(const CWaveBuffer* source, uint32_t frameMask = kWhole);

    /// The same sound in another format, by linear interpolation. Stereo to mono keeps the left side.
    std::unique_ptr<CWaveBuffer> ConvertTo(uint32_t code, uint32_t sizeMask = kWhole,
                                           CProgressSink* progress = nullptr) const;

    /// Writes a RIFF/WAVE file in the format of `code`, or as it is for code 0. A null path is the last one used.
    bool SaveWav(const char* path, uint32_t code = 0, CProgressSink* progress = nullptr);

private:
    /// Keeps the data within reach for a scope.
    class CAccess {
    public:
        explicit CAccess(const CWaveBuffer& buffer);

        std::span<uint8_t> bytes;
        CFrames Frames() const { return {bytes.data(), static_cast<uint32_t>(bytes.size()), m_format}; }

    private:
        ScopedMapLock m_lock;
        WaveFormat m_format;
    };

    /// Takes the reason of a failure, for a debugger's breakpoint. Callers act on the result alone.
    static void EmptyHook(const char*) {}

    bool IsMapped() const { return m_nStoreHandle >= kSmallestStoreHandle; }
    /// A silent buffer of this one's storage; null when `size` is too large.
    std::unique_ptr<CWaveBuffer> NewSilence(const WaveFormat& format, uint64_t size) const;

    std::string m_strName;
    std::optional<WaveFormat> m_format;
    uint32_t m_nSize = 0;
    uint32_t m_nAllocated = 0;
    CHandle<uint8_t, std::free> m_pData;
    std::optional<ScopedMapLock> m_lock;
    WaveStorage m_storage;
    uint32_t m_nStoreHandle;
};
