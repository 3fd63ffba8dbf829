/*
 * Passes recorded blocks and stop reasons on to the sink, and tells how long the recording is,
 * running or finished.
 */
#include "audio/LipSyncRecorder.h"

void CLipSyncRecorder::SetSink(CRecordSink* sink)
{
    const std::scoped_lock lock(m_lock);
    m_pSink = sink;
}

uint32_t CLipSyncRecorder::GetPositionMs() const
{
    const std::scoped_lock lock(m_lock);
    if (IsRecording())
        return m_nPosition;
    return m_pBuffer ? static_cast<uint32_t>(m_pBuffer->GetDurationMs()) : 0;
}

void CLipSyncRecorder::OnBlock(RecordBlock* block)
{
    // Takes no lock here, so the caller has to hold m_lock, which guards m_pSink.
    if (m_pSink)
        m_pSink->OnData(m_iDevice, m_pBuffer ? m_pBuffer->GetFormat() : nullptr, block, 0);
}

void CLipSyncRecorder::OnStop(uint32_t, StopReason reason)
{
    if (m_pSink)
        m_pSink->OnEvent(reason);
}
