// The recorder as its owner drives it. WaveRecorderBlocks.cpp has what happens on the recording thread.
#include "audio/WaveRecorder.h"

#include "platform/sound/RecordingDevices.h"
#include "platform/ui/Message.h"

#include <system_error>

namespace {

constexpr int kBuffersInFlight = 4;
constexpr int kPoolBlocks = 9;
constexpr int kToggleWaitMs = 10;
constexpr int kThreadEndWaitMs = 1000;

} // namespace

uint32_t ChooseRecordFormat(uint32_t mask, WaveFormat* format)
{
    static constexpr uint32_t kPreferred[] = {
        WAVE_FORMAT_2M16, WAVE_FORMAT_1M16, WAVE_FORMAT_4M16, WAVE_FORMAT_48M16, WAVE_FORMAT_96M16, WAVE_FORMAT_32M16,
        WAVE_FORMAT_2S16, WAVE_FORMAT_1S16, WAVE_FORMAT_4S16, WAVE_FORMAT_48S16, WAVE_FORMAT_96S16, WAVE_FORMAT_32S16};

    // The sound server converts, so any microphone offers every format.
    if (mask == 0 && !ListRecordingDevices().empty())
        mask = ~0u;
    for (const uint32_t code : kPreferred)
        if (mask & code) {
            *format = *FormatOfCode(code);
            return code;
        }
    return 0;
}

CWaveRecorder::~CWaveRecorder()
{
    CloseDevice();
    if (m_thread.joinable()) {
        Post(WM_RECORDER_QUIT);
        WaitThreadPumping();
    }
    CleanStream();
}

void CWaveRecorder::WaitThreadPumping()
{
    SleepUntil([this] { return m_bThreadEnded.load(); }, kThreadEndWaitMs);
    m_thread.join();
}

bool CWaveRecorder::AttachBuffer(CWaveBuffer* buffer)
{
    const std::scoped_lock lock(m_lock);
    m_pBuffer = buffer;
    return true;
}

void CWaveRecorder::SetDevice(int device)
{
    const std::scoped_lock lock(m_lock);
    m_iDevice = device;
}

void CWaveRecorder::SetBlockSize(uint32_t bytes)
{
    const std::scoped_lock lock(m_lock);
    m_nBlockBytes = bytes;
}

void CWaveRecorder::SetLimit(uint32_t milliseconds)
{
    const std::scoped_lock lock(m_lock);
    m_nLimitMs = milliseconds;
}

void CWaveRecorder::SetPoolMode(bool on)
{
    const std::scoped_lock lock(m_lock);
    if (m_bRecording)
        return;
    CleanStream();
    m_bPoolMode = on;
    if (on) {
        m_nodePool.Init(kPoolBlocks, sizeof(RecordBlock));
        m_dataPool.Init(kPoolBlocks, kPoolBlockBytes);
    }
}

bool CWaveRecorder::SelectFormat(uint32_t mask)
{
    const std::scoped_lock lock(m_lock);
    return m_pBuffer && ChooseRecordFormat(mask, &m_format) && m_pBuffer->SetFormat(&m_format);
}

bool CWaveRecorder::StartThread()
{
    if (m_thread.joinable())
        return true;
    try {
        m_thread = std::thread(&CWaveRecorder::RecordThreadProc, this);
    } catch (const std::system_error&) {
        return false; // the system has no thread to spare
    }
    return true;
}

bool CWaveRecorder::OpenDevice(uint32_t mask)
{
    CloseDevice();
    const std::scoped_lock lock(m_lock);
    CleanStream();
    if (!SetFormatMask(mask) || !StartThread())
        return false;
    m_pDevice = CSoundInput::Open(m_iDevice, m_format, [this](SoundBuffer*) { Post(kBufferReturned); });
    m_nLimitBytes = uint64_t{m_format.bytesPerSecond} * m_nLimitMs / 1000;
    return m_pDevice != nullptr;
}

bool CWaveRecorder::StartRecording(uint32_t mask)
{
    const std::scoped_lock lock(m_lock);
    if (m_bRecording)
        return false;
    CleanStream();
    m_nBytesQueued = m_nBytesRecorded = 0;

    // A device that is open may have been unplugged since; a first buffer tells.
    if (!(m_pDevice && AddBuffer()) && !OpenDevice(mask))
        return false;
    for (int added = 0; added < kBuffersInFlight && AddBuffer();)
        ++added;
    if (!m_pHead)
        return false;

    m_bResetting = false;
    m_bRecording = true;
    m_pDevice->Start();
    OnStart();
    return true;
}

bool CWaveRecorder::StopRecording()
{
    const std::scoped_lock lock(m_lock);
    if (!m_pDevice)
        return false;
    m_bResetting = true;
    m_pDevice->Reset();
    return true;
}

bool CWaveRecorder::ToggleRecording(uint32_t mask)
{
    if (!m_bRecording)
        return StartRecording(mask);
    StopRecording();
    Sleep(kToggleWaitMs);
    return false;
}

void CWaveRecorder::ResetDevice()
{
    StopRecording();
    m_bRecording.wait(true);
    // The recording thread keeps the lock until it has reported the stop.
    const std::scoped_lock lock(m_lock);
}

void CWaveRecorder::CloseDevice()
{
    ResetDevice();
    const std::scoped_lock lock(m_lock);
    m_pDevice.reset();
}
