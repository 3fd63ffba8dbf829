#include "components/vircam/LoopbackCamera.h"

#include "components/vircam/FrameStore.h"
#include "platform/base/Text.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kSearchPeriod = 2s;
constexpr auto kWatchPeriod = 50ms; // how soon a reader that comes or goes is noticed

std::string ReadAttribute(const std::string& path)
{
    return std::string(Trim(ReadFileText(path).value_or("")));
}

/// Reads the labels from sysfs, because opening a real camera to ask for its name would wake it.
std::string FindDevice(const std::string& label)
{
    for (const std::string& entry : ListFolders("/sys/class/video4linux")) {
        if (EqualsNoCase(ReadAttribute(JoinPath(entry, "name")), label))
            return "/dev/" + FileNameOf(entry);
    }
    return "";
}

/// The driver does not tell of its readers, but every open file counts as a use of the module, ours included. The count
/// errs on the safe side: it takes in other loopback devices, and is 1 when it cannot be had.
int CountOtherUsers()
{
    const int users = ParseInt(ReadAttribute("/sys/module/v4l2loopback/refcnt"));
    return users > 0 ? users - 1 : 1;
}

/// Makes `device` a camera of YUYV frames, and tells their size: under a reader the driver keeps the old one.
std::optional<CSize> StartOutput(int device, CSize size)
{
    v4l2_format format = {.type = V4L2_BUF_TYPE_VIDEO_OUTPUT};
    v4l2_pix_format& picture = format.fmt.pix;
    picture.width = size.cx;
    picture.height = size.cy;
    picture.pixelformat = V4L2_PIX_FMT_YUYV;
    picture.field = V4L2_FIELD_NONE;
    picture.colorspace = V4L2_COLORSPACE_SRGB;
    if (ioctl(device, VIDIOC_S_FMT, &format) < 0 && ioctl(device, VIDIOC_G_FMT, &format) < 0)
        return std::nullopt;
    if (picture.pixelformat != V4L2_PIX_FMT_YUYV || picture.width % 2 != 0)
        return std::nullopt;

    // Without this the driver does not see us leave, and refuses every later writer.
    int type = V4L2_BUF_TYPE_VIDEO_OUTPUT;
    ioctl(device, VIDIOC_STREAMON, &type);
    return CSize{static_cast<int>(picture.width), static_cast<int>(picture.height)};
}

} // namespace

CLoopbackCamera::CLoopbackCamera(std::string label, CFrameStore& frames)
    : m_strLabel(std::move(label)), m_frames(frames)
{
    m_lastFrame = std::chrono::steady_clock::now();
    Open(m_frames.GetMode());
    m_ticker.emplace("loopback-camera", [this] { return Tick(); });
}

std::chrono::nanoseconds CLoopbackCamera::Tick()
{
    const OutputMode mode = m_frames.GetMode();
    const int users = m_device ? CountOtherUsers() : 0;
    const bool someoneLeft = users < m_iOtherUsers;
    if (!m_device || (mode.size != m_size && (mode.size != m_asked.size || someoneLeft)))
        Open(mode);
    if (!m_device)
        return kSearchPeriod;
    if (mode != m_asked)
        SetRate(mode);

    const auto now = std::chrono::steady_clock::now();
    // A new reader gets the last frame at once, so the next keeps its distance too. A reader that is there as we start
    // may have had its last frame from an earlier writer.
    if (users > m_iOtherUsers)
        m_nextFrame = std::max(now, m_lastFrame + mode.Period());
    m_iOtherUsers = users;
    if (users == 0) {
        if (someoneLeft)
            WriteBlackFrame();
        return kWatchPeriod;
    }
    if (now >= m_nextFrame) {
        WriteFrame(m_frames, m_lastFrame + mode.Period());
        m_nextFrame = std::max(m_nextFrame + mode.Period(), now);
    }
    return std::min<std::chrono::nanoseconds>(m_nextFrame - now, kWatchPeriod);
}

void CLoopbackCamera::Open(const OutputMode& mode)
{
    m_device.Close(); // the driver lets go of its size only when nobody has it open
    if (const std::string path = FindDevice(m_strLabel); !path.empty())
        m_device = CFileDescriptor(open(path.c_str(), O_RDWR | O_CLOEXEC));
    const std::optional<CSize> size = m_device ? StartOutput(m_device.Get(), mode.size) : std::nullopt;
    m_bOpen = size.has_value();
    if (!size) {
        m_device.Close();
        return;
    }
    m_size = *size;
    m_pixels.resize(FrameBytes(PixelFormat::Yuy2, m_size));
    SetRate(mode);
    if (CountOtherUsers() == 0)
        WriteBlackFrame();
}

void CLoopbackCamera::SetRate(const OutputMode& mode)
{
    v4l2_streamparm stream = {.type = V4L2_BUF_TYPE_VIDEO_OUTPUT};
    stream.parm.output.timeperframe = {1000, mode.FramesPerKilosecond()};
    ioctl(m_device.Get(), VIDIOC_S_PARM, &stream);
    m_asked = mode;
}

void CLoopbackCamera::WriteFrame(CFrameStore& frames, std::chrono::steady_clock::time_point notBefore)
{
    frames.Render(m_size, PixelFormat::Yuy2, m_pixels.data());
    // The driver stamps a frame as it is written, and readers that count by the rate take two that come closer than a
    // period for one. Rendering some frames takes longer than others, so the wait is short.
    std::this_thread::sleep_until(notBefore);
    m_lastFrame = std::chrono::steady_clock::now();
    if (write(m_device.Get(), m_pixels.data(), m_pixels.size()) < 0) {
        m_device.Close();
        m_bOpen = false;
    }
}

// A new reader starts with the last frame written, which must not be a picture from an earlier call.
void CLoopbackCamera::WriteBlackFrame()
{
    CFrameStore empty;
    WriteFrame(empty);
}
