#include "audio/MixerVolume.h"

#include "platform/base/Ticker.h"

#include <algorithm>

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
    m_pReader.reset();
    {
        const std::scoped_lock lock(m_controlLock);
        const std::optional<uint32_t> level = m_device ? m_control.emplace().Get(m_device->id) : std::nullopt;
        if (!level)
            m_control.reset();
        KeepLevel(level);
    }
    if (!m_control)
        return false;
    m_pReader = std::make_unique<CTicker>("recording-level", [this, device = m_device->id] {
        ReadLevel(device);
        return kReadPeriod;
    });
    return true;
}

bool CMixerVolume::Close()
{
    m_pReader.reset();
    const std::scoped_lock lock(m_controlLock);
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
    const std::scoped_lock lock(m_controlLock);
    if (!m_control || !m_control->Set(m_device->id, value))
        return false;
    KeepLevel(std::min(value, kMaximum));
    return true;
}

void CMixerVolume::ReadLevel(const std::string& device)
{
    const std::scoped_lock lock(m_controlLock);
    KeepLevel(m_control->Get(device));
}

void CMixerVolume::KeepLevel(std::optional<uint32_t> level)
{
    const std::scoped_lock lock(m_levelLock);
    m_level = level;
}
