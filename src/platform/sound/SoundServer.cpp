/*
 * Runs a PulseAudio connection on its own thread and turns the library's asynchronous answers into
 * calls that wait. State callbacks do nothing but wake the waiting thread, which then tests its
 * condition again under the lock. Everything that waits goes through Await, which sets a timer so
 * that a silent server cannot block it for good. Except in the constructor and destructor, the
 * caller holds the lock.
 */
#include "platform/sound/SoundServer.h"

#include "platform/base/Text.h"

#include <algorithm>

namespace {

constexpr pa_usec_t kAnswerLimit = 2 * PA_USEC_PER_SEC;

template <class T>
void WakeServer(T*, void* server)
{
    static_cast<CSoundServer*>(server)->Wake();
}

pa_sample_format_t SampleFormatOf(const WaveFormat& format)
{
    // A tag other than PCM is treated as 0 bits, so it ends in the default case, as 24 bits do.
    // pa_stream_new refuses such a format and gives null.
    switch (format.formatTag == kWaveFormatPcm ? format.bitsPerSample : 0) {
    case 8:
        return PA_SAMPLE_U8;
    case 16:
        return PA_SAMPLE_S16LE;
    case 32:
        return PA_SAMPLE_S32LE;
    default:
        return PA_SAMPLE_INVALID;
    }
}

struct SourceSearch {
    std::string defaultSource;
    std::string defaultSink;
    std::vector<RecordingDevice> devices;

    // A monitor hears what is played. That is a microphone only where the user has made it one: the server also falls
    // back on the monitor of the loudspeakers, and a call that recorded those would hear itself.
    bool IsMicrophone(const pa_source_info& source) const
    {
        if (source.monitor_of_sink == PA_INVALID_INDEX)
            return !EqualsNoCase(source.name, kVirtualMicrophone);
        // With the default sink "a", a default source "a.monitor" is left out, while a default
        // source "b.monitor" counts as a microphone.
        return source.name == defaultSource && source.name != defaultSink + ".monitor";
    }
};

} // namespace

void CloseSoundStream(pa_stream* stream)
{
    // The callbacks go first: disconnecting changes the state, and the library may keep its own
    // reference to the stream after ours is released.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

CSoundServer::CSoundServer()
    : m_pLoop(pa_threaded_mainloop_new()),
      m_pContext(pa_context_new(pa_threaded_mainloop_get_api(m_pLoop.get()), "VV4Skype"))
{
    pa_context_set_state_callback(Context(), WakeServer<pa_context>, this);
    // If either call fails, the object stays usable but unconnected: IsConnected gives false and
    // NewStream gives null.
    if (pa_context_connect(Context(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(m_pLoop.get()) < 0)
        return;

    // From here on the loop's thread is running, so the context may only be touched under the
    // lock. The wait also ends when the context fails, not just when it is ready.
    const std::scoped_lock lock(*this);
    Await([this] { return IsConnected() || !PA_CONTEXT_IS_GOOD(pa_context_get_state(Context())); });
}

CSoundServer::~CSoundServer()
{
    // The thread must be stopped first, without the lock held; after that no callback can run and
    // the context can be disconnected without locking.
    pa_threaded_mainloop_stop(m_pLoop.get());
    pa_context_disconnect(Context());
}

bool CSoundServer::IsConnected() const
{
    return pa_context_get_state(Context()) == PA_CONTEXT_READY;
}

bool CSoundServer::Finish(pa_operation* request)
{
    // The library gives a null operation when a request could not be sent.
    if (!request)
        return false;
    const CHandle<pa_operation, pa_operation_unref> owner(request);
    pa_operation_set_state_callback(request, WakeServer<pa_operation>, this);
    // A late answer would be written to variables that are gone.
    if (!Await([request] { return pa_operation_get_state(request) != PA_OPERATION_RUNNING; }))
        pa_operation_cancel(request);
    // A cancelled operation is not DONE, so a time-out gives false here.
    return pa_operation_get_state(request) == PA_OPERATION_DONE;
}

bool CSoundServer::Await(const std::function<bool()>& condition)
{
    struct Alarm {
        CSoundServer* server;
        bool rang = false;
    } alarm{this};
    // Runs on the loop's thread. Without this timer, the wait below would end only when some
    // callback called Wake.
    const auto ring = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
        static_cast<Alarm*>(data)->rang = true;
        static_cast<Alarm*>(data)->server->Wake();
    };

    pa_time_event* timer = pa_context_rttime_new(Context(), pa_rtclock_now() + kAnswerLimit, ring, &alarm);
    // The condition is tested before the first wait, so an answer that is already there costs no
    // time. Waiting gives up the lock, which lets callbacks run, and takes it again before
    // returning.
    while (!condition() && !alarm.rang)
        pa_threaded_mainloop_wait(m_pLoop.get());
    // Must be freed before `alarm` goes out of scope, since the timer holds a pointer to it.
    pa_threaded_mainloop_get_api(m_pLoop.get())->time_free(timer);
    return condition();
}

SoundStream CSoundServer::NewStream(const char* name, const WaveFormat& format)
{
    if (!IsConnected() || format.channels > 2)
        return nullptr;
    const pa_sample_spec spec{SampleFormatOf(format), format.sampleRate, static_cast<uint8_t>(format.channels)};
    SoundStream stream(pa_stream_new(Context(), name, &spec, nullptr));
    if (stream)
        pa_stream_set_state_callback(stream.get(), WakeServer<pa_stream>, this);
    return stream;
}

std::vector<RecordingDevice> CSoundServer::RecordingDevices()
{
    const auto onServer = [](pa_context*, const pa_server_info* info, void* data) {
        auto& search = *static_cast<SourceSearch*>(data);
        search.defaultSource = info && info->default_source_name ? info->default_source_name : "";
        search.defaultSink = info && info->default_sink_name ? info->default_sink_name : "";
    };
    const auto onSource = [](pa_context*, const pa_source_info* source, int, void* data) {
        auto& search = *static_cast<SourceSearch*>(data);
        // The list ends with one more call whose source is null.
        if (source && search.IsMicrophone(*source))
            search.devices.push_back({source->name, source->description ? source->description : source->name});
    };

    SourceSearch search;
    // The order matters: IsMicrophone compares each source with the default names that the first
    // answer supplies. If the second request fails, sources already received are dropped as well.
    if (!Finish(pa_context_get_server_info(Context(), onServer, &search)) ||
        !Finish(pa_context_get_source_info_list(Context(), onSource, &search)))
        return {};
    // Moves the default source to the front and leaves the others in the server's order.
    std::ranges::stable_partition(search.devices,
                                  [&](const auto& device) { return device.id == search.defaultSource; });
    return search.devices;
}
