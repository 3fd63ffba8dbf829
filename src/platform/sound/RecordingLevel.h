// The recording level of a microphone, as the desktop's own volume control shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CSoundServer;

/// Devices are named by RecordingDevice::id. The connection is made when it is needed, and again after it was lost.
class CRecordingLevel {
public:
    /// The level at which sound passes unchanged. The scale from 0 is the server's, a cubic one.
    static constexpr uint32_t kFull = 65535;

    CRecordingLevel();
    ~CRecordingLevel();

    /// That of the loudest channel, and at most kFull.
    std::optional<uint32_t> Get(const std::string& device);
    /// Keeps the balance between the channels.
    bool Set(const std::string& device, uint32_t level);

private:
    CSoundServer& Server();

    std::unique_ptr<CSoundServer> m_pServer;
};
