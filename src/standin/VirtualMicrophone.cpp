#include "standin/VirtualMicrophone.h"

#include "platform/base/Handle.h"
#include "platform/base/Log.h"
#include "platform/sound/RecordingDevices.h"
#include "platform/sound/SoundRing.h"

#include <algorithm>
#include <mutex>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

namespace {

constexpr uint32_t kRate = 16000;
constexpr uint32_t kSampleSize = 2;

// Sound arrives in blocks of 100 ms and not quite on time, so a second block is awaited before the first is played.
constexpr size_t kCushion = kRate * kSampleSize / 5;
// This much delay can build up while nobody listens.
constexpr size_t kCapacity = kRate * kSampleSize * 3 / 5;

} // namespace

/// Runs on PipeWire's loop thread. Other threads lock the node, which holds that loop.
struct CVirtualMicrophone::Node {
    CSoundRing ring{kCapacity};
    bool playing = false;
    CHandle<pw_thread_loop, pw_thread_loop_destroy> loop;
    CHandle<pw_stream, pw_stream_destroy> stream;

    void lock() { pw_thread_loop_lock(loop.get()); }
    void unlock() { pw_thread_loop_unlock(loop.get()); }

    bool Connect()
    {
        static const pw_stream_events events = {.version = PW_VERSION_STREAM_EVENTS,
                                                .process = [](void* node) { static_cast<Node*>(node)->Play(); }};
        pw_properties* properties =
            pw_properties_new(PW_KEY_MEDIA_CLASS, "Audio/Source", PW_KEY_NODE_NAME, kVirtualMicrophone,
                              PW_KEY_NODE_DESCRIPTION, kVirtualMicrophone, nullptr);
        stream.reset(
            pw_stream_new_simple(pw_thread_loop_get_loop(loop.get()), kVirtualMicrophone, properties, &events, this));

        alignas(8) uint8_t memory[256];
        spa_pod_builder builder = {};
        spa_pod_builder_init(&builder, memory, sizeof memory);
        spa_audio_info_raw info = {
            .format = SPA_AUDIO_FORMAT_S16_LE, .rate = kRate, .channels = 1, .position = {SPA_AUDIO_CHANNEL_MONO}};
        const spa_pod* format = spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info);
        return stream && pw_stream_connect(stream.get(), PW_DIRECTION_OUTPUT, PW_ID_ANY, PW_STREAM_FLAG_MAP_BUFFERS,
                                           &format, 1) >= 0;
    }

    void Play()
    {
        pw_buffer* buffer = pw_stream_dequeue_buffer(stream.get());
        if (!buffer)
            return;
        spa_data& data = buffer->buffer->datas[0];
        const uint64_t wanted = buffer->requested ? buffer->requested : kRate / 50;
        const uint32_t size = data.data ? std::min<uint64_t>(wanted, data.maxsize / kSampleSize) * kSampleSize : 0;
        const std::span out(static_cast<uint8_t*>(data.data), size);

        playing = (playing || ring.Queued() >= kCushion) && ring.Read(out);
        if (!playing)
            std::ranges::fill(out, 0);
        *data.chunk = {.size = size, .stride = kSampleSize};
        pw_stream_queue_buffer(stream.get(), buffer);
    }
};

CVirtualMicrophone::CVirtualMicrophone() : m_pNode(std::make_unique<Node>())
{
    pw_init(nullptr, nullptr);
    m_pNode->loop.reset(pw_thread_loop_new("microphone-node", nullptr));
    if (!m_pNode->Connect())
        Warn("PipeWire is not running, so the stand-in's calls cannot be listened to");
    pw_thread_loop_start(m_pNode->loop.get());
}

CVirtualMicrophone::~CVirtualMicrophone()
{
    pw_thread_loop_stop(m_pNode->loop.get());
}

void CVirtualMicrophone::Write(ByteSpan samples)
{
    const std::scoped_lock lock(*m_pNode);
    m_pNode->ring.Write(samples);
}

void CVirtualMicrophone::Discard()
{
    const std::scoped_lock lock(*m_pNode);
    m_pNode->ring.Clear();
}
