/*
 * Each frame starts with a timer on PipeWire's loop thread, which triggers the stream; the
 * stream's process callback then renders the store's picture into a free buffer and queues it.
 * Format events decide size and layout, state events start and stop the timer, and the registry
 * shows which links hang on the node, so that a new mode or fresh buffers are offered at the right
 * moment. A failed or lost connection arms a second timer that rebuilds everything. The public
 * methods lock the loop before they touch this shared state.
 */
#include "components/vircam/PipeWireCamera.h"

#include "components/vircam/FrameStore.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <pipewire/pipewire.h>
#include <set>
#include <spa/param/video/format-utils.h>
#include <spa/utils/string.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The wait before each new attempt, after a refused connection as well as after a lost one.
constexpr auto kReconnectPeriod = 2s;

// Pairs the two libraries' names for a layout. The order in kFormats is the order in which the
// layouts are offered.
struct FormatName {
    PixelFormat ours;
    spa_video_format theirs;
};

// BGRx comes first: it leaves the reader no colour matrix to guess.
constexpr std::array kFormats = {
    FormatName{PixelFormat::Bgrx, SPA_VIDEO_FORMAT_BGRx},
    FormatName{PixelFormat::Yuy2, SPA_VIDEO_FORMAT_YUY2},
    FormatName{PixelFormat::I420, SPA_VIDEO_FORMAT_I420},
};

/// What the connected readers agreed on.
struct ReaderFormat {
    PixelFormat pixels;
    CSize size;

    int Stride() const { return FrameStride(pixels, size.cx); }
    uint32_t Bytes() const { return FrameBytes(pixels, size); }
};

// Gives nothing for a null param, which PipeWire sends when a format is cleared, for one that does
// not parse, and for a layout that kFormats lacks.
std::optional<ReaderFormat> ParseFormat(const spa_pod* param)
{
    spa_video_info_raw info = {};
    if (!param || spa_format_video_raw_parse(param, &info) < 0)
        return std::nullopt;
    const auto format = std::ranges::find(kFormats, info.format, &FormatName::theirs);
    if (format == kFormats.end())
        return std::nullopt;
    return ReaderFormat{format->ours, {static_cast<int>(info.size.width), static_cast<int>(info.size.height)}};
}

/// A list of stream parameters, with the memory they are built in.
class CParams {
public:
    // The builder and the finished parameters point into m_memory, so the list cannot be copied
    // and must live until the PipeWire call that takes it has returned.
    CParams() { spa_pod_builder_init(&m_builder, m_memory.data(), m_memory.size()); }
    CParams(const CParams&) = delete;

    // Adds one format for each entry of kFormats, all with the same size and rate. The rate is a
    // fraction in lowest terms: 20000 frames per kilosecond share the divisor 1000 with 1000 and
    // become 20/1, while 29970 share only 10 and become 2997/100.
    void AddFormats(const OutputMode& mode)
    {
        const uint32_t perKilosecond = mode.FramesPerKilosecond();
        const uint32_t divisor = std::gcd(perKilosecond, 1000u);
        spa_video_info_raw info = {};
        info.size = {static_cast<uint32_t>(mode.size.cx), static_cast<uint32_t>(mode.size.cy)};
        info.framerate = {perKilosecond / divisor, 1000 / divisor};
        for (const FormatName& format : kFormats) {
            info.format = format.theirs;
            Add(spa_format_video_raw_build(&m_builder, SPA_PARAM_EnumFormat, &info));
        }
    }

    // Asks for four buffers, with two to eight accepted. The whole picture lies in a single block,
    // also for I420, so SendFrame needs to look at datas[0] only.
    void AddBuffers(const ReaderFormat& format)
    {
        // clang-format off
        Add(spa_pod_builder_add_object(&m_builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers,
            SPA_PARAM_BUFFERS_buffers, SPA_POD_CHOICE_RANGE_Int(4, 2, 8),
            SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
            SPA_PARAM_BUFFERS_size, SPA_POD_Int(format.Bytes()),
            SPA_PARAM_BUFFERS_stride, SPA_POD_Int(format.Stride())));
        // Without this request the buffers need not have room for the header in which SendFrame
        // puts time and sequence number.
        Add(spa_pod_builder_add_object(&m_builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
            SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
            SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
        // clang-format on
    }

    const spa_pod** Data() { return m_params.data(); }
    uint32_t Count() const { return m_params.size(); }

private:
    void Add(const void* param) { m_params.push_back(static_cast<const spa_pod*>(param)); }

    // Pods must start on 8-byte boundaries. All parameters of one list share these bytes, so a
    // longer kFormats needs a look at this size.
    alignas(8) std::array<uint8_t, 1024> m_memory;
    spa_pod_builder m_builder = {};
    std::vector<const spa_pod*> m_params;
};

// Splits into whole seconds and the remaining nanoseconds: 1500 ms become {1, 500000000}.
timespec ToTimespec(std::chrono::nanoseconds time)
{
    return {time / 1s, (time % 1s).count()};
}

} // namespace

/// Runs on PipeWire's loop thread. Other threads lock the node, which holds that loop.
class CPipeWireCamera::CNode {
public:
    CNode(std::string name, CFrameStore& frames);
    ~CNode();

    // Named in lower case so that std::lock_guard can take the node itself.
    void lock() { pw_thread_loop_lock(m_pLoop); }
    void unlock() { pw_thread_loop_unlock(m_pLoop); }

    // Tells that a stream exists, not that somebody reads. After an error it stays true until the
    // reconnect timer has run Connect.
    bool IsConnected() const { return m_pStream != nullptr; }
    void PaceFrames();
    void OfferMode();

private:
    // Every callback gets the node as its data pointer, because `this` is what was registered.
    static CNode& From(void* data) { return *static_cast<CNode*>(data); }

    void Connect();
    void WatchLinks();
    void Disconnect();
    void OnStateChanged(pw_stream_state state);
    void OnFormatChanged(const spa_pod* param);
    void OnObjectAdded(uint32_t id, const char* type, const spa_dict* properties);
    void SendFrame();
    void RecoverBuffers();
    /// Fires `timer` after `first`, then every `period`. Zero means never.
    void SetTimer(spa_source* timer, std::chrono::nanoseconds first, std::chrono::nanoseconds period);

    const std::string m_strName;
    CFrameStore& m_frames;
    pw_thread_loop* m_pLoop = nullptr;
    spa_source* m_pFrameTimer = nullptr;
    spa_source* m_pReconnectTimer = nullptr;
    pw_stream* m_pStream = nullptr;
    pw_registry* m_pRegistry = nullptr;
    spa_hook m_registryListener = {};
    std::set<uint32_t> m_links; // one for each reader, whether it runs or pauses
    // What the readers were last offered. It can lag behind the store's mode while links exist.
    OutputMode m_offered;
    // Empty until a format is agreed on, and again when it is cleared; SendFrame sends nothing
    // then.
    std::optional<ReaderFormat> m_format;
    bool m_bStreaming = false;
    // Runs on across reconnections, as m_nCycle does.
    uint64_t m_nSequence = 0;
    uint64_t m_nCycle = 0;                 // counts the frame timer's rounds that had a format
    std::map<pw_buffer*, uint64_t> m_sent; // the round in which each buffer last went to the readers
    std::optional<uint64_t> m_readerLeft;  // the round in which a reader last left others behind
};

// Both timers must exist before Connect, which sets them. The loop's thread starts last, so
// nothing here needs the lock, and IsConnected has an answer as soon as the constructor is done.
CPipeWireCamera::CNode::CNode(std::string name, CFrameStore& frames) : m_strName(std::move(name)), m_frames(frames)
{
    pw_init(nullptr, nullptr);
    m_pLoop = pw_thread_loop_new("camera-node", nullptr);
    pw_loop* loop = pw_thread_loop_get_loop(m_pLoop);
    // m_pStream is not null when this fires, since Disconnect stops the timer. The trigger leads
    // to the process callback and so to SendFrame.
    m_pFrameTimer = pw_loop_add_timer(
        loop, [](void* node, uint64_t) { pw_stream_trigger_process(From(node).m_pStream); }, this);
    m_pReconnectTimer = pw_loop_add_timer(
        loop, [](void* node, uint64_t) { From(node).Connect(); }, this);
    Connect();
    pw_thread_loop_start(m_pLoop);
}

// Stopping the loop joins its thread, so no callback can run into the teardown. The loop itself
// goes last, because the stream, the registry and the timers live on it.
CPipeWireCamera::CNode::~CNode()
{
    pw_thread_loop_stop(m_pLoop);
    Disconnect();
    pw_thread_loop_destroy(m_pLoop);
}

// Builds the stream from nothing, at the start and at each firing of the reconnect timer. When it
// fails, everything is taken down again and the timer is set for the next attempt.
void CPipeWireCamera::CNode::Connect()
{
    // Static because PipeWire keeps the pointer for as long as the stream lives. A buffer that is
    // added counts as sent in the current round, which gives RecoverBuffers a starting value for
    // it.
    static const pw_stream_events events = {
        .version = PW_VERSION_STREAM_EVENTS,
        .state_changed = [](void* node, pw_stream_state, pw_stream_state state,
                            const char*) { From(node).OnStateChanged(state); },
        .param_changed =
            [](void* node, uint32_t id, const spa_pod* param) {
                // Other kinds of parameters arrive here too and must not be parsed as a format.
                if (id == SPA_PARAM_Format)
                    From(node).OnFormatChanged(param);
            },
        .add_buffer = [](void* node, pw_buffer* buffer) { From(node).m_sent[buffer] = From(node).m_nCycle; },
        .remove_buffer = [](void* node, pw_buffer* buffer) { From(node).m_sent.erase(buffer); },
        .process = [](void* node) { From(node).SendFrame(); },
    };

    Disconnect();
    pw_properties* properties =
        pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_ROLE, "Camera", PW_KEY_NODE_NAME,
                          m_strName.c_str(), PW_KEY_NODE_DESCRIPTION, m_strName.c_str(), nullptr);
    // The stream takes over the properties, so they are not freed here.
    m_pStream = pw_stream_new_simple(pw_thread_loop_get_loop(m_pLoop), m_strName.c_str(), properties, &events, this);
    m_offered = m_frames.GetMode();
    CParams params;
    params.AddFormats(m_offered);
    // As the driver, the stream sets the pace of its graph with our timer. Mapped buffers give
    // SendFrame a plain pointer to write through.
    const auto flags = pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS);
    if (m_pStream &&
        pw_stream_connect(m_pStream, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params.Data(), params.Count()) < 0)
        Disconnect();
    if (m_pStream)
        WatchLinks();
    // Comes last, to override whatever OnStateChanged may have armed while a stream was torn down
    // above. Zero switches the timer off; otherwise it fires once, after two seconds.
    SetTimer(m_pReconnectTimer, m_pStream ? 0s : kReconnectPeriod, 0s);
}

// The stream is not told when its last reader leaves: it only pauses, and keeps its format.
void CPipeWireCamera::CNode::WatchLinks()
{
    static const pw_registry_events events = {
        .version = PW_VERSION_REGISTRY_EVENTS,
        .global = [](void* node, uint32_t id, uint32_t, const char* type, uint32_t,
                     const spa_dict* properties) { From(node).OnObjectAdded(id, type, properties); },
        .global_remove =
            [](void* node, uint32_t id) {
                // Objects of every kind are reported here by id. Only an id that OnObjectAdded
                // stored erases something, so the rest are ignored.
                if (From(node).m_links.erase(id)) {
                    // The link is already erased, so OfferMode sees an empty set when this was the
                    // last reader. The round noted next starts the wait in RecoverBuffers.
                    From(node).OfferMode();
                    From(node).m_readerLeft = From(node).m_nCycle;
                }
            },
    };
    // The registry comes from the stream's own connection, so Disconnect must release it before
    // the stream. It also reports the objects that exist already.
    m_pRegistry = pw_core_get_registry(pw_stream_get_core(m_pStream), PW_VERSION_REGISTRY, 0);
    if (m_pRegistry)
        pw_registry_add_listener(m_pRegistry, &m_registryListener, &events, this);
}

// Keeps only links whose output end is our node. Properties are text, so the node's id is compared
// as text, such as "42". Properties may be null.
void CPipeWireCamera::CNode::OnObjectAdded(uint32_t id, const char* type, const spa_dict* properties)
{
    const char* source = properties ? spa_dict_lookup(properties, PW_KEY_LINK_OUTPUT_NODE) : nullptr;
    if (source && spa_streq(type, PW_TYPE_INTERFACE_Link) && source == std::to_string(pw_stream_get_node_id(m_pStream)))
        m_links.insert(id);
}

// May be called with nothing connected, as the first Connect does. Each pointer is cleared before
// its object is destroyed, so a callback during the destruction does not find a dying stream.
void CPipeWireCamera::CNode::Disconnect()
{
    if (m_pRegistry) {
        spa_hook_remove(&m_registryListener);
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(std::exchange(m_pRegistry, nullptr)));
    }
    if (m_pStream)
        pw_stream_destroy(std::exchange(m_pStream, nullptr));
    m_links.clear();
    // The keys are buffers of the stream that has just been destroyed.
    m_sent.clear();
    m_readerLeft.reset();
    m_format.reset();
    m_bStreaming = false;
    SetTimer(m_pFrameTimer, 0s, 0s);
}

// Reconnecting is left to the timer, since Connect would destroy the stream from within its own
// callback.
void CPipeWireCamera::CNode::OnStateChanged(pw_stream_state state)
{
    m_bStreaming = state == PW_STREAM_STATE_STREAMING;
    PaceFrames();
    if (state == PW_STREAM_STATE_UNCONNECTED || state == PW_STREAM_STATE_ERROR)
        SetTimer(m_pReconnectTimer, kReconnectPeriod, 0s);
}

// Answers an agreed format with the buffers it needs. A cleared or unknown format empties
// m_format, and frames stop until another one comes.
void CPipeWireCamera::CNode::OnFormatChanged(const spa_pod* param)
{
    m_format = ParseFormat(param);
    if (!m_format)
        return;
    CParams params;
    params.AddBuffers(*m_format);
    pw_stream_update_params(m_pStream, params.Data(), params.Count());
}

void CPipeWireCamera::CNode::PaceFrames()
{
    // A first delay of zero disarms the timer whatever the period, so a running stream starts
    // after 1 ms instead. At 20 frames a second it then fires every 50 ms. A new rate takes effect
    // at once, even while readers are linked.
    SetTimer(m_pFrameTimer, m_bStreaming ? 1ms : 0ms, m_frames.GetMode().Period());
}

// Called when the mode changes and whenever a link goes. A change that comes while someone is
// linked is put off, and the last link's removal picks up whatever mode the store has by then.
void CPipeWireCamera::CNode::OfferMode()
{
    // New formats under a linked reader would hand it buffers of the wrong size.
    const OutputMode mode = m_frames.GetMode();
    if (!m_pStream || !m_links.empty() || mode == m_offered)
        return;
    m_offered = mode;
    CParams params;
    params.AddFormats(mode);
    pw_stream_update_params(m_pStream, params.Data(), params.Count());
}

// One round. It runs on the loop's thread, because the stream is not connected with real-time
// processing.
void CPipeWireCamera::CNode::SendFrame()
{
    if (!m_format)
        return;
    ++m_nCycle;
    RecoverBuffers();
    // Null means that all buffers are still with the readers. This frame is dropped, but its round
    // has been counted, so the wait in RecoverBuffers goes on.
    pw_buffer* buffer = pw_stream_dequeue_buffer(m_pStream);
    if (!buffer)
        return;
    spa_data& data = buffer->buffer->datas[0];
    *data.chunk = {};
    // The chunk was cleared before, so a buffer that is unmapped or too small goes out with size 0
    // and not with the length of an older frame.
    if (data.data && data.maxsize >= m_format->Bytes()) {
        m_frames.Render(m_format->size, m_format->pixels, static_cast<uint8_t*>(data.data));
        data.chunk->size = m_format->Bytes();
        data.chunk->stride = m_format->Stride();
    }
    if (auto* header = static_cast<spa_meta_header*>(
            spa_buffer_find_meta_data(buffer->buffer, SPA_META_Header, sizeof(spa_meta_header)))) {
        *header = {};
        // Nanoseconds of the monotonic clock, which steady_clock is on Linux and which PipeWire
        // uses too.
        header->pts = std::chrono::steady_clock::now().time_since_epoch() / 1ns;
        header->seq = m_nSequence++;
    }
    m_sent[buffer] = m_nCycle;
    // Queued even when nothing was rendered; a buffer that was dequeued and kept would be lost to
    // the stream.
    pw_stream_queue_buffer(m_pStream, buffer);
}

// A reader that is killed never gives back the buffers that it held, and the others get fewer and fewer frames.
// Offering the same formats again has the server hand out a fresh set of buffers, in the size that the readers have.
void CPipeWireCamera::CNode::RecoverBuffers()
{
    // Within this many rounds every buffer that came back has been sent again.
    if (!m_readerLeft || m_nCycle < *m_readerLeft + 2 * m_sent.size() + 2)
        return;
    // With four buffers and a reader gone in round 100, this is reached in round 110. A buffer
    // last sent in round 100 or earlier is then taken as held by the reader that left. Clearing
    // the mark makes this one check for each departure; another departure during the wait starts
    // it afresh.
    const uint64_t left = *std::exchange(m_readerLeft, std::nullopt);
    if (m_links.empty() || std::ranges::none_of(m_sent, [&](const auto& sent) { return sent.second <= left; }))
        return;
    CParams params;
    // Uses m_offered and not the store's mode, which may have changed while these readers were
    // linked.
    params.AddFormats(m_offered);
    pw_stream_update_params(m_pStream, params.Data(), params.Count());
}

void CPipeWireCamera::CNode::SetTimer(spa_source* timer, std::chrono::nanoseconds first,
                                      std::chrono::nanoseconds period)
{
    timespec value = ToTimespec(first);
    timespec interval = ToTimespec(period);
    // The last argument makes `first` relative to now. Setting a timer replaces what it was set to
    // before.
    pw_loop_update_timer(pw_thread_loop_get_loop(m_pLoop), timer, &value, &interval, false);
}

CPipeWireCamera::CPipeWireCamera(std::string name, CFrameStore& frames)
    : m_pNode(std::make_unique<CNode>(std::move(name), frames))
{
}

// Defined here because the header knows CNode only by name, and unique_ptr needs the whole class
// to delete it.
CPipeWireCamera::~CPipeWireCamera() = default;

bool CPipeWireCamera::IsConnected() const
{
    const std::lock_guard lock(*m_pNode);
    return m_pNode->IsConnected();
}

// The new rate applies immediately, while the new size may have to wait in OfferMode.
void CPipeWireCamera::OnModeChanged()
{
    const std::lock_guard lock(*m_pNode);
    m_pNode->PaceFrames();
    m_pNode->OfferMode();
}
