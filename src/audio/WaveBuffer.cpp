/*
 * Holds a block of sound with its format, either in its own memory or in a mapped store reached by
 * a handle, and copies it, gives access to single samples and saves it as a WAV file. The size of
 * the sound and the memory behind it are tracked separately, and CAccess exposes no more than the
 * smaller of the two. CopyFrom goes through CopyRange to SetData, which replaces the memory. On a
 * mapped buffer each Lock needs its Unlock, and until then HasData gives false.
 */
#include "audio/WaveBuffer.h"

#include <algorithm>

namespace {

constexpr uint32_t kFormatChunkSize = 16;

void Append(Bytes& file, ByteSpan bytes)
{
    file.insert(file.end(), bytes.begin(), bytes.end());
}

void AppendChunkHeader(Bytes& file, std::string_view tag, uint32_t size)
{
    Append(file, AsBytes(tag));
    Append(file, {reinterpret_cast<const uint8_t*>(&size), sizeof size});
}

Bytes WaveFile(const WaveFormat& format, ByteSpan sound)
{
    // Chunks are padded to an even length, which the RIFF size counts and the data size does not.
    // For 5 bytes of sound the RIFF size is 4 + 24 + 14 = 42, the data size is 5 and the file has
    // 50 bytes.
    const size_t padding = sound.size() % 2;
    Bytes file;
    AppendChunkHeader(file, "RIFF", 4 + (8 + kFormatChunkSize) + (8 + sound.size() + padding));
    Append(file, AsBytes("WAVE"));
    AppendChunkHeader(file, "fmt ", kFormatChunkSize);
    Append(file, {reinterpret_cast<const uint8_t*>(&format), kFormatChunkSize});
    AppendChunkHeader(file, "data", sound.size());
    Append(file, sound);
    file.resize(file.size() + padding);
    return file;
}

} // namespace

void CProgressSink::Report(CProgressSink* sink, int percent)
{
    if (sink) {
        sink->SetPercent(percent);
        sink->Refresh();
    }
}

CWaveBuffer::CAccess::CAccess(const CWaveBuffer& buffer)
    : m_lock(buffer.m_nStoreHandle), m_format(buffer.m_format.value_or(WaveFormat{}))
{
    // SetDataSize may announce a size before there is memory for it, so the smaller number counts.
    // Without a pointer `bytes` stays empty.
    if (uint8_t* data = m_lock.GetPointer(buffer.m_pData.get()))
        bytes = {data, std::min(buffer.m_nSize, buffer.m_nAllocated)};
}

CWaveBuffer::CWaveBuffer(WaveStorage storage, uint32_t storeHandle)
    : m_storage(storage), m_nStoreHandle(storage == WaveStorage::Mapped ? storeHandle : 0)
{
}

bool CWaveBuffer::SetFormatCode(uint32_t code)
{
    const std::optional<WaveFormat> format = FormatOfCode(code);
    // An unknown code leaves an existing format alone. A buffer that had none gets an empty one,
    // so that m_format is set afterwards either way.
    if (format || !m_format)
        m_format = format.value_or(WaveFormat{.extraSize = WaveFormat::kStoredSize});
    return format || code == 0;
}

bool CWaveBuffer::SetFormat(const WaveFormat* format)
{
    if (format)
        m_format = *format;
    return format;
}

void CWaveBuffer::SetSampleRate(uint32_t rate)
{
    if (!m_format)
        m_format = WaveFormat{.channels = 1, .extraSize = WaveFormat::kStoredSize};
    m_format->sampleRate = rate;
    // Has to follow the rate: 16-bit mono at 16000 Hz gives 2 * 16000 = 32000.
    m_format->bytesPerSecond = m_format->FrameSize() * rate;
}

bool CWaveBuffer::Allocate(uint32_t bytes)
{
    const bool mapped = IsMapped();
    Free();
    if (!mapped) {
        m_pData.reset(static_cast<uint8_t*>(std::calloc(bytes, 1)));
    } else if (!MappedStoreAlloc(bytes, m_nStoreHandle)) {
        EmptyHook("ZQMMF Create buffer fail");
        return false;
    }
    m_nAllocated = mapped || m_pData ? bytes : 0;
    return true;
}

void CWaveBuffer::Free()
{
    // A lock still held on the mapped store is given up before the store is freed.
    m_lock.reset();
    if (IsMapped())
        MappedStoreFree(m_nStoreHandle);
    m_pData.reset();
    m_nAllocated = 0;
}

bool CWaveBuffer::SetData(ByteSpan bytes)
{
    // The length is checked before it is narrowed to 32 bits. `bytes` must not point into this
    // buffer, because Allocate frees the old sound before the copy.
    if (bytes.size() > kWhole || !Allocate(bytes.size()))
        return false;
    m_nSize = bytes.size();
    const CAccess target(*this);
    std::copy_n(bytes.begin(), target.bytes.size(), target.bytes.begin());
    // Also false when calloc gave no memory, since the target is then empty.
    return target.bytes.size() == bytes.size();
}

uint8_t* CWaveBuffer::Lock()
{
    if (!IsMapped())
        return m_pData.get();
    // A second Lock before Unlock gives null.
    return m_lock ? nullptr : m_lock.emplace(m_nStoreHandle).GetPointer<uint8_t>(nullptr);
}

void CWaveBuffer::Unlock(const void* data)
{
    // Only the pointer that Lock gave releases the store.
    if (m_lock && m_lock->GetPointer<void>(nullptr) == data)
        m_lock.reset();
}

ByteSpan CWaveBuffer::Data() const
{
    // A mapped store is locked only as long as the CAccess lives, so a span into it would outlast
    // the lock.
    return IsMapped() ? ByteSpan() : CAccess(*this).bytes;
}

bool CWaveBuffer::HasData() const
{
    // m_lock is tested before CAccess, which would lock the same store again.
    return m_format && !m_lock && !CAccess(*this).bytes.empty();
}

double CWaveBuffer::GetDurationMs() const
{
    // 3200 bytes at 32000 bytes per second are 100 ms.
    return HasData() && m_format->bytesPerSecond ? m_nSize * 1000.0 / m_format->bytesPerSecond : 0.0;
}

StereoSample CWaveBuffer::GetSample(uint32_t frame) const
{
    return CAccess(*this).Frames().Get(frame);
}

bool CWaveBuffer::PutSample(uint32_t frame, int left, int right)
{
    return CAccess(*this).Frames().Put(frame, {left, right});
}

uint32_t CWaveBuffer::CopyRange(const CWaveBuffer* source, uint32_t first, uint32_t count)
{
    if (!source || !source->HasData())
        return 0;
    // SetData would free the sound that it is to copy from, so a range of the buffer itself is
    // taken from a temporary copy.
    if (source == this) {
        CWaveBuffer copy;
        return copy.CopyFrom(this) ? CopyRange(&copy, first, count) : 0;
    }

    const CAccess from(*source);
    const uint32_t frames = from.Frames().Count();
    if (first > frames)
        return 0;
    // Of 100 frames, a request for 50 from frame 90 gets 10. Starting at frame 100 passes the test
    // above and leaves this buffer empty.
    count = std::min(count, frames - first);
    if (!IsSameFormat(*source))
        SetFormat(source->GetFormat());
    const uint32_t frameSize = m_format->FrameSize();
    return SetData(from.bytes.subspan(first * frameSize, count * frameSize)) ? count : 0;
}

bool CWaveBuffer::CopyFrom(const CWaveBuffer* source, uint32_t frameMask)
{
    if (!source || !source->HasData()) {
        EmptyHook("No input data to copy !");
        return false;
    }
    // The mask clears bits of the count: 0xFFFFFFFE turns 101 frames into 100.
    const uint32_t count = CAccess(*source).Frames().Count() & frameMask;
    return CopyRange(source, 0, count) == count;
}

bool CWaveBuffer::SaveWav(const char* path, uint32_t code, CProgressSink* progress)
{
    const auto fail = [](const char* reason) {
        EmptyHook(reason);
        return false;
    };

    CProgressSink::Report(progress, 0);
    const auto sound = code ? ConvertTo(code) : std::make_unique<CWaveBuffer>(m_storage);
    if (!sound || (code == 0 && !sound->CopyFrom(this)))
        return fail("Unable to convert data format (or no source data) !");
    // HasData also makes sure that there is a format, which is dereferenced below.
    if (!sound->HasData())
        return fail("No wave data while saving !");

    // Without a path, the name from an earlier call is used again.
    if (path)
        m_strName = path;
    if (!ReplaceFile(m_strName, WaveFile(*sound->m_format, sound->Data())))
        return fail("Failed to open wave file !");
    CProgressSink::Report(progress, 100);
    return true;
}
