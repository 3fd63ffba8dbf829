#include "audio/MixerVolume.h"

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
    if (m_device && !m_control.emplace().Get(m_device->id))
        m_control.reset();
    return m_control.has_value();
}

bool CMixerVolume::Close()
{
    m_control.reset();
    m_device.reset();
    return true;
}

bool CMixerVolume::GetVolume(uint32_t* value)
{
    const std::optional<uint32_t> level = m_control ? m_control->Get(m_device->id) : std::nullopt;
    if (level)
        *value = *level;
    return level.has_value();
}

bool CMixerVolume::SetVolume(uint32_t value)
{
    return m_control && m_control->Set(m_device->id, value);
}
