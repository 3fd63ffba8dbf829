#include "platform/sound/RecordingDevices.h"

#include "platform/sound/SoundServer.h"

std::vector<RecordingDevice> ListRecordingDevices()
{
    CSoundServer server;
    const std::scoped_lock lock(server);
    return server.RecordingDevices();
}
