#include "components/capture/CameraFilter.h"

#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadName.h"
#include "platform/gstreamer/GstHandles.h"

#include <algorithm>
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace {

constexpr GstClockTime kPollPeriod = 50 * GST_MSECOND;
constexpr int kSilenceMs = 1000;
constexpr std::chrono::seconds kClosingPatience(2);

// Without dont-reconnect, a reader whose camera goes is moved to another: perhaps to our own output.
constexpr char kPipeWireSource[] = "pipewiresrc always-copy=true stream-properties=p,node.dont-reconnect=true";
constexpr char kJpegDecoder[] = "jpegdec max-errors=-1 ! "; // cameras do send the odd broken picture
constexpr char kConversion[] =
    "videoconvert ! video/x-raw,format=BGR ! appsink name=Grabber sync=false max-buffers=1 drop=true";

int64_t TimePerFrame(int frames, int seconds)
{
    return frames > 0 ? kVideoTimeUnitsPerSecond * seconds / frames : 0;
}

/// Best first, and in the end anything: asking a PipeWire camera only for what it lacks hangs.
std::string WantedFormats(const CameraCapability& capability, int frameRate)
{
    const char* type = capability.encoding == CameraCapability::kJpeg ? "image/jpeg" : "video/x-raw";
    const std::string sized = Format("%s,width=%d,height=%d%s", type, capability.size.cx, capability.size.cy,
                                     capability.encoding == CameraCapability::kYuyv ? ",format=YUY2" : "");
    return Format("%s,framerate=%d/1;%s;%s", sized.c_str(), frameRate, sized.c_str(), type);
}

} // namespace

/// One run of the camera. Opening and closing can block for many seconds, so they too happen on the stream's thread.
class CCameraFilter::CStream {
public:
    CStream(CameraDevice camera, int frameRate, SampleHandler handler)
        : m_camera(std::move(camera)), m_iFrameRate(frameRate), m_handler(std::move(handler))
    {
    }

    void Run()
    {
        NameThisThread("web-camera");
        GstPipelineHandle pipeline = BuildPipeline();
        if (pipeline && gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE)
            PullSamples(pipeline.get());
        m_state = State::Lost;
        pipeline.reset();
        m_connection.Close();
    }

    void Cancel()
    {
        m_bCancelled = true;
        const std::lock_guard lock(m_handlerLock);
        m_handler = nullptr;
    }

    State GetState() const { return m_state; }

private:
    GstPipelineHandle BuildPipeline()
    {
        const bool isPipeWire = !m_camera.serial.empty();
        const std::string description =
            Format("%s name=Cap ! %s ! %s%s", isPipeWire ? kPipeWireSource : "v4l2src",
                   WantedFormats(*m_camera.capability, m_iFrameRate).c_str(),
                   m_camera.capability->encoding == CameraCapability::kJpeg ? kJpegDecoder : "", kConversion);
        GstPipelineHandle pipeline = MakePipeline(description.c_str());
        if (!pipeline)
            return nullptr;

        const auto source = FindElement(pipeline.get(), "Cap");
        if (!isPipeWire) {
            g_object_set(source.get(), "device", m_camera.path.c_str(), nullptr);
            return pipeline;
        }
        m_connection = ConnectToPipeWire();
        g_object_set(source.get(), "fd", m_connection.Get(), "target-object", m_camera.serial.c_str(), nullptr);
        return m_connection ? std::move(pipeline) : nullptr;
    }

    void PullSamples(GstElement* pipeline)
    {
        const auto grabber = FindElement(pipeline, "Grabber");
        GstAppSink* sink = GST_APP_SINK(grabber.get());
        const GstHandle<GstBus> bus(gst_element_get_bus(pipeline));
        int64_t lastSign = TickCount();
        while (!m_bCancelled && !GstMessageHandle(gst_bus_pop_filtered(
                                    bus.get(), GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS)))) {
            if (const GstSampleHandle sample{gst_app_sink_try_pull_sample(sink, kPollPeriod)}) {
                Deliver(sample.get());
                lastSign = TickCount();
            } else if (TickCount() - lastSign > kSilenceMs) {
                // When a PipeWire camera goes, its frames just stop.
                if (!IsStillListed())
                    return;
                lastSign = TickCount();
            }
        }
    }

    bool IsStillListed() const
    {
        return std::ranges::any_of(ListCameras(), [this](const CameraDevice& camera) {
            return camera.path == m_camera.path && camera.serial == m_camera.serial;
        });
    }

    void Deliver(GstSample* sample)
    {
        GstVideoInfo format;
        GstVideoFrame frame;
        if (!gst_video_info_from_caps(&format, gst_sample_get_caps(sample)) ||
            !gst_video_frame_map(&frame, &format, gst_sample_get_buffer(sample), GST_MAP_READ))
            return;

        // A copy, because the handler changes the pixels and the buffer may be the camera's own.
        const VideoInfoHeader info = {format.width, -format.height, TimePerFrame(format.fps_n, format.fps_d)};
        m_pixels.resize(info.ImageSize());
        const auto* rows = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
        for (ptrdiff_t y = 0; y < info.Rows(); ++y)
            std::copy_n(rows + y * GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), info.width * 3,
                        &m_pixels[y * info.Stride()]);
        gst_video_frame_unmap(&frame);

        m_state = State::Running;
        const std::lock_guard lock(m_handlerLock);
        if (m_handler)
            m_handler(info, m_pixels);
    }

    const CameraDevice m_camera;
    const int m_iFrameRate;
    CFileDescriptor m_connection;
    std::atomic<State> m_state = State::Starting;
    std::atomic<bool> m_bCancelled = false;
    std::vector<uint8_t> m_pixels;
    std::mutex m_handlerLock;
    SampleHandler m_handler; // guarded by m_handlerLock
};

VideoInfoHeader CCameraFilter::SetFormat(int framesPerSecond)
{
    m_iFrameRate = std::max(framesPerSecond, 1);
    return {m_camera.capability->size.cx, -m_camera.capability->size.cy, TimePerFrame(m_iFrameRate, 1)};
}

void CCameraFilter::Start(SampleHandler handler)
{
    Stop();
    m_pStream = std::make_shared<CStream>(m_camera, m_iFrameRate, std::move(handler));
    std::packaged_task<void()> run([stream = m_pStream] { stream->Run(); });
    m_closed = run.get_future();
    m_thread = std::thread(std::move(run));
}

void CCameraFilter::Stop()
{
    if (!m_pStream)
        return;
    std::exchange(m_pStream, nullptr)->Cancel();
    if (m_closed.wait_for(kClosingPatience) == std::future_status::ready)
        m_thread.join();
    else
        m_thread.detach();
}

CCaptureFilter::State CCameraFilter::GetState() const
{
    return m_pStream ? m_pStream->GetState() : State::Stopped;
}
