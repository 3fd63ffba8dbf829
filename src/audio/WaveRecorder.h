// Records from a microphone on a thread of its own, which hands out each filled block and queues a fresh one.
//
// In pool mode a block is recycled as soon as it has been handed out. Otherwise all blocks are kept, and are joined in
// the attached buffer when the recording stops.
//
// The public operations belong to the owner's thread. The On functions run with the recorder's lock held, on the
// recording thread but for the calls that StartRecording makes; a class that overrides them closes the device in its
// own destructor.
#pragma once

#include "audio/BlockPool.h"
#include "audio/WaveBuffer.h"
#include "platform/sound/SoundInput.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct RecordBlock {
    /// How many bytes of `data` were recorded.
    uint32_t bytes = 0;
    uint8_t* data = nullptr;
    /// The data is the recorder's copy of the joined sound, and not the block's own.
    bool foreignData = false;
    SoundBuffer header;
    RecordBlock* next = nullptr;
};

enum class StopReason { Requested, LimitReached, DeviceRanDry };

/// The best 16-bit format among the codes of a mask, or among all that can be recorded for mask 0. Gives its code and
/// fills `format`; or gives 0.
uint32_t ChooseRecordFormat(uint32_t mask, WaveFormat* format);

class CWaveRecorder {
public:
    CWaveRecorder() = default;
    virtual ~CWaveRecorder();

    /// The buffer receives the format that is chosen, and the joined sound.
    bool AttachBuffer(CWaveBuffer* buffer);
    void DetachBuffer() { AttachBuffer(nullptr); }

    /// An index into ListRecordingDevices, for the next time that the device is opened.
    void SetDevice(int device);
    /// 0 is a fifth of a second.
    void SetBlockSize(uint32_t bytes);
    /// Ignored while recording.
    void SetPoolMode(bool on);
    /// How long a recording may get outside pool mode, from the next time that the device is opened.
    void SetLimit(uint32_t milliseconds);
    bool SetFormatMask(uint32_t mask) { return SelectFormat(mask); }

    bool OpenDevice(uint32_t mask);
    /// False when the system can start no further thread.
    bool StartThread();
    bool StartRecording(uint32_t mask);
    /// Only asks for the stop; OnStop reports it.
    bool StopRecording();
    /// True when it has started.
    bool ToggleRecording(uint32_t mask);
    /// Stops, and waits until OnStop has returned.
    void ResetDevice();
    void CloseDevice();

    /// Safe on any thread.
    bool IsRecording() const { return m_bRecording; }

protected:
    /// The time recorded so far, after each buffer that is queued. Always 0 in pool mode.
    virtual void OnPosition(uint32_t /*milliseconds*/) {}
    /// The last block of a recording comes when IsRecording is false already: the joined sound, or null in pool mode.
    virtual void OnBlock(RecordBlock* /*block*/) {}
    virtual void OnStart() {}
    virtual void OnStop(uint32_t /*milliseconds*/, StopReason /*reason*/) {}

    /// Guards everything below but the atomic flag and the thread's queue.
    mutable std::recursive_mutex m_lock;
    CWaveBuffer* m_pBuffer = nullptr;
    int m_iDevice = CSoundInput::kDefaultDevice;

private:
    enum ThreadMessage { kBufferReturned, WM_RECORDER_QUIT = 0x601 };

    /// A second of the microphone.
    static constexpr uint32_t kPoolBlockBytes = 96000;

    void Post(ThreadMessage message);
    ThreadMessage WaitForMessage();
    void RecordThreadProc();
    void WaitThreadPumping();
    void OnBufferReturned();
    void FinishRecording();

    bool SelectFormat(uint32_t mask);
    uint32_t MillisecondsOf(uint64_t bytes) const;
    bool AddBuffer();
    RecordBlock* NewBlock(uint32_t length);
    void FreeData(RecordBlock* block);
    void FreeBlocks(RecordBlock* first);
    bool StopData();
    void CleanStream();

    WaveFormat m_format;
    std::unique_ptr<CSoundInput> m_pDevice;
    uint32_t m_nBlockBytes = 0;
    bool m_bResetting = false;
    std::atomic<bool> m_bRecording = false;

    bool m_bPoolMode = false;
    CBlockPool m_nodePool;
    CBlockPool m_dataPool;

    uint32_t m_nLimitMs = 60000;
    uint64_t m_nLimitBytes = 0;
    uint64_t m_nBytesQueued = 0;
    uint64_t m_nBytesRecorded = 0;
    Bytes m_joinedCopy;

    /// The blocks, oldest first. Those behind the cursor are with the device, which returns them in this order.
    RecordBlock* m_pHead = nullptr;
    RecordBlock* m_pCursor = nullptr;
    RecordBlock* m_pTail = nullptr;

    std::mutex m_queueLock;
    std::condition_variable m_queueFilled;
    std::vector<ThreadMessage> m_queue; // guarded by m_queueLock
    std::atomic<bool> m_bThreadEnded = false;
    std::thread m_thread;
};
