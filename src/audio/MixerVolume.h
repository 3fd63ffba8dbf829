// The recording level of the default microphone, which the main window's volume slider shows.
//
// The level is read once a second on a thread of its own, so that a sound server that does not answer holds up no
// window. Everything else belongs to the main thread.
#pragma once

#include "platform/sound/RecordingDevices.h"
#include "platform/sound/RecordingLevel.h"

#include <memory>
#include <mutex>

class CTicker;
class CWnd;

class CMixerVolume {
public:
    static constexpr uint32_t kMaximum = CRecordingLevel::kFull;

    CMixerVolume();
    ~CMixerVolume();

    /// Also forgets the device. The window is sent nothing: it asks once a second.
    void SetNotifyWindow(CWnd* window);

    /// Chooses the first device that records.
    bool Open();
    /// Reads the level once, and from then on on the reading thread. Until it has one, nothing can be read or set.
    bool FindVolumeControl();
    /// Waits for a reading that is under way.
    bool Close();

    /// What the last reading found, at once. False when it found nothing.
    bool GetVolume(uint32_t* value);
    /// Waits for the server, and for a reading that is under way. Once it is set, GetVolume gives this level.
    bool SetVolume(uint32_t value);

private:
    void ReadLevel(const std::string& device);
    void KeepLevel(std::optional<uint32_t> level);

    CWnd* m_pNotifyWindow = nullptr;
    std::optional<RecordingDevice> m_device;

    /// Held while the server is asked, so that a level set is kept after any reading that was under way.
    std::mutex m_controlLock;
    std::optional<CRecordingLevel> m_control; // guarded by m_controlLock
    /// Never held while the server is asked.
    std::mutex m_levelLock;
    std::optional<uint32_t> m_level; // guarded by m_levelLock

    std::unique_ptr<CTicker> m_pReader; // the last member: it ends before what it reads
};
