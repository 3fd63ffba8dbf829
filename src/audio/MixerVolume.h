// The recording level of the default microphone, which the main window's volume slider shows. Main thread only.
#pragma once

#include "platform/sound/RecordingDevices.h"
#include "platform/sound/RecordingLevel.h"

class CWnd;

class CMixerVolume {
public:
    static constexpr uint32_t kMaximum = CRecordingLevel::kFull;

    /// Also forgets the device. The window is sent nothing: it asks once a second.
    void SetNotifyWindow(CWnd* window);

    /// Chooses the first device that records.
    bool Open();
    /// Checks that it has a level. Until then nothing can be read or set.
    bool FindVolumeControl();
    bool Close();

    bool GetVolume(uint32_t* value);
    bool SetVolume(uint32_t value);

private:
    CWnd* m_pNotifyWindow = nullptr;
    std::optional<RecordingDevice> m_device;
    std::optional<CRecordingLevel> m_control;
};
