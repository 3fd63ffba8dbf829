#include "platform/sound/RecordingLevel.h"

#include "platform/sound/SoundServer.h"

#include <algorithm>

namespace {

std::optional<pa_cvolume> ReadVolume(CSoundServer& server, const std::string& device)
{
    const auto onSource = [](pa_context*, const pa_source_info* source, int, void* volume) {
        if (source)
            *static_cast<std::optional<pa_cvolume>*>(volume) = source->volume;
    };
    std::optional<pa_cvolume> volume;
    server.Finish(pa_context_get_source_info_by_name(server.Context(), device.c_str(), onSource, &volume));
    return volume;
}

bool IsAlive(CSoundServer& server)
{
    const std::scoped_lock lock(server);
    return server.IsConnected();
}

} // namespace

CRecordingLevel::CRecordingLevel() = default;

CRecordingLevel::~CRecordingLevel() = default;

std::optional<uint32_t> CRecordingLevel::Get(const std::string& device)
{
    CSoundServer& server = Server();
    const std::scoped_lock lock(server);
    const std::optional<pa_cvolume> volume = ReadVolume(server, device);
    return volume ? std::optional(std::min(pa_cvolume_max(&*volume), kFull)) : std::nullopt;
}

bool CRecordingLevel::Set(const std::string& device, uint32_t level)
{
    CSoundServer& server = Server();
    const std::scoped_lock lock(server);
    std::optional<pa_cvolume> volume = ReadVolume(server, device);
    if (!volume || !pa_cvolume_scale(&*volume, level < kFull ? level : PA_VOLUME_NORM))
        return false;

    const auto onDone = [](pa_context*, int success, void* result) { *static_cast<bool*>(result) = success; };
    bool done = false;
    server.Finish(pa_context_set_source_volume_by_name(server.Context(), device.c_str(), &*volume, onDone, &done));
    return done;
}

CSoundServer& CRecordingLevel::Server()
{
    if (!m_pServer || !IsAlive(*m_pServer))
        m_pServer = std::make_unique<CSoundServer>();
    return *m_pServer;
}
