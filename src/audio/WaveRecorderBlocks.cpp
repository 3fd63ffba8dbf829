// The recording thread, and the list of blocks that it keeps the device supplied from.
#include "audio/WaveRecorder.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadName.h"

void CWaveRecorder::Post(ThreadMessage message)
{
    const std::scoped_lock lock(m_queueLock);
    m_queue.push_back(message);
    m_queueFilled.notify_one();
}

CWaveRecorder::ThreadMessage CWaveRecorder::WaitForMessage()
{
    std::unique_lock lock(m_queueLock);
    m_queueFilled.wait(lock, [this] { return !m_queue.empty(); });
    const ThreadMessage message = m_queue.front();
    m_queue.erase(m_queue.begin());
    return message;
}

void CWaveRecorder::RecordThreadProc()
{
    NameThisThread("recorder");
    MakeThreadTimeCritical();
    while (WaitForMessage() != WM_RECORDER_QUIT)
        OnBufferReturned();
    m_bThreadEnded = true;
}

void CWaveRecorder::OnBufferReturned()
{
    const std::scoped_lock lock(m_lock);
    RecordBlock* block = m_pCursor ? m_pCursor->next : m_pHead;
    block->bytes = block->header.bytesRecorded;
    if (!m_bPoolMode)
        m_nBytesRecorded += block->bytes;
    if (block->bytes > 0 && !m_bResetting)
        AddBuffer();

    const bool wasLast = !block->next;
    if (m_bPoolMode)
        m_pHead = std::exchange(block->next, nullptr);
    else
        m_pCursor = block;
    if (!wasLast)
        OnBlock(block);
    if (m_bPoolMode)
        FreeBlocks(block);
    if (wasLast)
        FinishRecording();
}

void CWaveRecorder::FinishRecording()
{
    StopReason reason = m_bResetting ? StopReason::Requested : StopReason::DeviceRanDry;
    if (!m_bPoolMode && m_nBytesRecorded >= m_nLimitBytes)
        reason = StopReason::LimitReached;

    m_pDevice->Stop();
    StopData();
    m_bRecording = false;
    m_bRecording.notify_all();
    OnBlock(m_pCursor);
    OnStop(MillisecondsOf(m_nBytesRecorded), reason);
}

uint32_t CWaveRecorder::MillisecondsOf(uint64_t bytes) const
{
    return bytes * 1000 / m_format.bytesPerSecond;
}

bool CWaveRecorder::AddBuffer()
{
    if (!m_bPoolMode && m_nBytesQueued >= m_nLimitBytes) {
        OnPosition(MillisecondsOf(m_nBytesRecorded));
        return false;
    }

    RecordBlock* block = NewBlock(m_nBlockBytes ? m_nBlockBytes : m_format.bytesPerSecond / 5);
    if (!block || !block->data || !m_pDevice->AddBuffer(&block->header)) {
        FreeBlocks(block);
        return false;
    }
    m_nBytesQueued += block->header.length;
    OnPosition(MillisecondsOf(m_nBytesRecorded));

    (m_pHead ? m_pTail->next : m_pHead) = block;
    m_pTail = block;
    return true;
}

RecordBlock* CWaveRecorder::NewBlock(uint32_t length)
{
    void* node = m_bPoolMode ? m_nodePool.Alloc() : std::malloc(sizeof(RecordBlock));
    if (!node)
        return nullptr;
    void* data = !m_bPoolMode ? std::malloc(length) : length <= kPoolBlockBytes ? m_dataPool.Alloc() : nullptr;
    auto* bytes = static_cast<uint8_t*>(data);
    return new (node) RecordBlock{.data = bytes, .header = {bytes, length}};
}

void CWaveRecorder::FreeData(RecordBlock* block)
{
    if (m_bPoolMode)
        m_dataPool.Free(block->data);
    else if (!block->foreignData)
        std::free(block->data);
}

void CWaveRecorder::FreeBlocks(RecordBlock* first)
{
    while (RecordBlock* block = first) {
        first = block->next;
        FreeData(block);
        if (m_bPoolMode)
            m_nodePool.Free(block);
        else
            std::free(block);
    }
}

/// Joins the blocks in the attached buffer. The first block stays, and stands for the whole recording.
bool CWaveRecorder::StopData()
{
    DebugOutput("StopData");
    if (!m_pBuffer)
        return false;

    DebugOutput("StopData-CopyData");
    m_joinedCopy.clear();
    for (const RecordBlock* block = m_pHead; block; block = block->next)
        m_joinedCopy.insert(m_joinedCopy.end(), block->data, block->data + block->bytes);
    if (!m_pBuffer->SetData(m_joinedCopy))
        return false;

    if (m_pHead) {
        FreeBlocks(m_pHead->next);
        FreeData(m_pHead);
        *m_pHead = {.bytes = m_pBuffer->GetDataSize(), .data = m_joinedCopy.data(), .foreignData = true};
    }
    m_pCursor = m_pTail = m_pHead;
    return true;
}

void CWaveRecorder::CleanStream()
{
    DebugOutput("CleanStream");
    m_pCursor = m_pTail = nullptr;
    DebugOutput("CleanStream-release");
    FreeBlocks(std::exchange(m_pHead, nullptr));
}
