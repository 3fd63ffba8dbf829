#include "platform/sound/SoundInput.h"

#include "platform/sound/SoundServer.h"

#include <algorithm>
#include <cstring>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

struct CSoundInput::Impl {
    CSoundServer server;
    SoundStream stream;
    Receiver receiver;
    std::vector<SoundBuffer*> queue;
    /// How much of the stream's oldest fragment has been taken.
    size_t fragmentTaken = 0;
    bool running = false;

    ~Impl()
    {
        const std::scoped_lock lock(server);
        stream.reset();
    }

    bool IsReady() const { return pa_stream_get_state(stream.get()) == PA_STREAM_READY; }

    bool Connect(int device, const WaveFormat& format)
    {
        const std::scoped_lock lock(server);
        const std::vector<RecordingDevice> devices = server.RecordingDevices();
        const size_t index = device == kDefaultDevice ? 0 : device;
        if (index >= devices.size() || !(stream = server.NewStream("Microphone", format)))
            return false;

        pa_stream_set_state_callback(
            stream.get(), [](pa_stream*, void* self) { static_cast<Impl*>(self)->OnStateChange(); }, this);
        pa_stream_set_read_callback(
            stream.get(), [](pa_stream*, size_t, void* self) { static_cast<Impl*>(self)->Fill(); }, this);

        // Unless it is asked for short fragments, the server starts seconds late and delivers in bursts.
        const pa_buffer_attr buffering{.maxlength = format.bytesPerSecond,
                                       .fragsize = format.sampleRate / 10 * format.FrameSize()};
        // A stream that may move would be moved, when its device goes, to whatever is left: even to our own output.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        return pa_stream_connect_record(stream.get(), devices[index].id.c_str(), &buffering, flags) == 0 &&
               server.Await([this] { return pa_stream_get_state(stream.get()) != PA_STREAM_CREATING; }) && IsReady();
    }

    void OnStateChange()
    {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream.get())))
            ReturnAll();
        server.Wake();
    }

    /// Moves what the server has delivered into the queued buffers. While stopped, it is thrown away.
    void Fill()
    {
        const void* fragment = nullptr;
        size_t size = 0;
        while ((!running || !queue.empty()) && pa_stream_peek(stream.get(), &fragment, &size) == 0 && size > 0) {
            fragmentTaken += running && fragment ? Take(static_cast<const uint8_t*>(fragment), size) : size;
            if (fragmentTaken >= size) {
                pa_stream_drop(stream.get());
                fragmentTaken = 0;
            }
        }
    }

    size_t Take(const uint8_t* fragment, size_t size)
    {
        SoundBuffer& buffer = *queue.front();
        const size_t count = std::min<size_t>(size - fragmentTaken, buffer.length - buffer.bytesRecorded);
        std::memcpy(buffer.data + buffer.bytesRecorded, fragment + fragmentTaken, count);
        buffer.bytesRecorded += count;
        if (buffer.bytesRecorded == buffer.length) {
            queue.erase(queue.begin());
            receiver(&buffer);
        }
        return count;
    }

    void ReturnAll()
    {
        running = false;
        for (SoundBuffer* buffer : queue)
            receiver(buffer);
        queue.clear();
    }
};

std::unique_ptr<CSoundInput> CSoundInput::Open(int device, const WaveFormat& format, Receiver receiver)
{
    auto impl = std::make_unique<Impl>();
    impl->receiver = std::move(receiver);
    return std::unique_ptr<CSoundInput>(impl->Connect(device, format) ? new CSoundInput(std::move(impl)) : nullptr);
}

CSoundInput::CSoundInput(std::unique_ptr<Impl> impl) : m_pImpl(std::move(impl)) {}

CSoundInput::~CSoundInput() = default;

bool CSoundInput::AddBuffer(SoundBuffer* buffer)
{
    const std::scoped_lock lock(m_pImpl->server);
    if (!m_pImpl->IsReady() || buffer->length == 0)
        return false;
    buffer->bytesRecorded = 0;
    m_pImpl->queue.push_back(buffer);
    m_pImpl->Fill();
    return true;
}

void CSoundInput::Start()
{
    const std::scoped_lock lock(m_pImpl->server);
    m_pImpl->running = true;
}

void CSoundInput::Stop()
{
    const std::scoped_lock lock(m_pImpl->server);
    m_pImpl->running = false;
}

void CSoundInput::Reset()
{
    const std::scoped_lock lock(m_pImpl->server);
    m_pImpl->ReturnAll();
}

void MakeThreadTimeCritical()
{
    constexpr int kNiceness = -15;
    const sched_param lowestRealTime{1};
    if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &lowestRealTime) != 0)
        setpriority(PRIO_PROCESS, gettid(), kNiceness);
}
