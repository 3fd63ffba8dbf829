// A recorder in pool mode that passes its blocks to a sink.
#pragma once

#include "audio/WaveRecorder.h"

/// Both are called on the recording thread.
class CRecordSink {
public:
    virtual void OnData(int device, const WaveFormat* format, RecordBlock* block, int reserved) = 0;
    virtual void OnEvent(StopReason reason) = 0;

protected:
    ~CRecordSink() = default;
};

class CLipSyncRecorder final : public CWaveRecorder {
public:
    CLipSyncRecorder() { SetPoolMode(true); }
    ~CLipSyncRecorder() override { CloseDevice(); }

    /// When it returns, the sink before is not being called and never will be again.
    void SetSink(CRecordSink* sink);
    uint32_t GetPositionMs() const;

private:
    void OnPosition(uint32_t milliseconds) override { m_nPosition = milliseconds; }
    void OnBlock(RecordBlock* block) override;
    void OnStop(uint32_t milliseconds, StopReason reason) override;

    uint32_t m_nPosition = 0;       // guarded by m_lock
    CRecordSink* m_pSink = nullptr; // guarded by m_lock
};
