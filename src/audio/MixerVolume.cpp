/*
 * Keeps a copy of the microphone level, so that the main thread need not wait for the sound server
 * to show or change it. Open picks a device, FindVolumeControl reads its level and starts a
 * ticker, and Close ends the ticker and forgets both. From then on the ticker's Serve carries
 * chosen levels to the server and readings back, and the two threads meet only in m_level and
 * m_wanted.
 */
#include "audio/MixerVolume.h"

#include "platform/base/Ticker.h"

#include <algorithm>
#include <utility>

namespace {

/// As often as the main window shows it.
constexpr auto kReadPeriod = std::chrono::seconds(1);

} // namespace

CMixerVolume::CMixerVolume() = default;

CMixerVolume::~CMixerVolume() = default;

void CMixerVolume::SetNotifyWindow(CWnd* window)
{
    m_pNotifyWindow = window;
    Close();
}

bool CMixerVolume::Open()
{
    Close();
    if (const std::vector<RecordingDevice> devices = ListRecordingDevices(); !devices.empty())
        m_device = devices.front();
    return m_device.has_value();
}

bool CMixerVolume::FindVolumeControl()
{
    // The old thread has to end first, since Serve uses m_control without a lock.
    m_pLevelThread.reset();
    const std::optional<uint32_t> level = m_device ? m_control.emplace().Get(m_device->id) : std::nullopt;
    KeepLevel(level);
    if (!level) {
        m_control.reset();
        return false;
    }
    // The id is copied into the thread's function, so Serve does not touch m_device, which belongs
    // to the main thread.
    m_pLevelThread = std::make_unique<CTicker>("recording-level", [this, device = m_device->id] {
        Serve(device);
        return kReadPeriod;
    });
    return true;
}

bool CMixerVolume::Close()
{
    m_pLevelThread.reset();
    m_control.reset();
    m_device.reset();
    KeepLevel(std::nullopt);
    return true;
}

bool CMixerVolume::GetVolume(uint32_t* value)
{
    const std::scoped_lock lock(m_levelLock);
    if (m_level)
        *value = *m_level;
    return m_level.has_value();
}

bool CMixerVolume::SetVolume(uint32_t value)
{
    if (!m_pLevelThread)
        return false;
    {
        const std::scoped_lock lock(m_levelLock);
        m_wanted = m_level = std::min(value, kMaximum);
    }
    m_pLevelThread->Wake();
    return true;
}

void CMixerVolume::Serve(const std::string& device)
{
    if (const std::optional<uint32_t> wanted = TakeWantedLevel(); wanted && !m_control->Set(device, *wanted)) {
        const std::scoped_lock lock(m_levelLock);
        if (!m_wanted) // the next tick tries again, unless the user has chosen another since
            m_wanted = wanted;
        return;
    }
    const std::optional<uint32_t> level = m_control->Get(device);
    const std::scoped_lock lock(m_levelLock);
    if (!m_wanted) // one set while the server was asked stays
        m_level = level;
}

std::optional<uint32_t> CMixerVolume::TakeWantedLevel()
{
    const std::scoped_lock lock(m_levelLock);
    // Emptying m_wanted here is what lets Serve recognise a newer choice: whatever it finds there
    // afterwards was set while the server was busy.
    return std::exchange(m_wanted, std::nullopt);
}

void CMixerVolume::KeepLevel(std::optional<uint32_t> level)
{
    const std::scoped_lock lock(m_levelLock);
    m_level = level;
    m_wanted.reset();
}
