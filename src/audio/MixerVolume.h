// The recording level of the default microphone, which the main window's volume slider shows.
//
// The sound server is asked on a thread of its own, the level's thread, so that a server that does not answer holds up
// no window: it reads the level once a second, and sets the one that the user chose. Everything else belongs to the
// main thread.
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
    /// Reads the level once, and from then on on the level's thread. Until it has one, nothing can be read or set.
    bool FindVolumeControl();
    /// Waits for the level's thread to finish what it is doing. A level that has not reached the server is dropped.
    bool Close();

    /// What the last reading found, or the level set since, at once. False when there is neither.
    bool GetVolume(uint32_t* value);
    /// Hands the level to the level's thread, at once, which sets it as soon as the server answers. Only the newest
    /// level waits there, and no reading replaces it. False when FindVolumeControl found no level.
    bool SetVolume(uint32_t value);

private:
    /// One tick of the level's thread.
    void Serve(const std::string& device);
    std::optional<uint32_t> TakeWantedLevel();
    /// Also forgets a level that waits to be set.
    void KeepLevel(std::optional<uint32_t> level);

    CWnd* m_pNotifyWindow = nullptr;
    std::optional<RecordingDevice> m_device;
    /// The level's thread's alone while there is one.
    std::optional<CRecordingLevel> m_control;

    /// Never held while the server is asked.
    std::mutex m_levelLock;
    std::optional<uint32_t> m_level;  // guarded by m_levelLock
    std::optional<uint32_t> m_wanted; // guarded by m_levelLock: set by the user, not yet on the server

    std::unique_ptr<CTicker> m_pLevelThread; // the last member: it ends before what it uses
};
