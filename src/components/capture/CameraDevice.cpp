#include "components/capture/CameraDevice.h"

#include "platform/base/Files.h"

#include <algorithm>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>

namespace {

CSize FirstSize(int device, uint32_t pixelFormat)
{
    v4l2_frmsizeenum size = {.pixel_format = pixelFormat};
    if (ioctl(device, VIDIOC_ENUM_FRAMESIZES, &size) == 0 && size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
        return {static_cast<int>(size.discrete.width), static_cast<int>(size.discrete.height)};
    v4l2_format current = {.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
    ioctl(device, VIDIOC_G_FMT, &current);
    return {static_cast<int>(current.fmt.pix.width), static_cast<int>(current.fmt.pix.height)};
}

std::optional<CameraCapability> FirstCapability(int device)
{
    for (v4l2_fmtdesc format = {.type = V4L2_BUF_TYPE_VIDEO_CAPTURE}; ioctl(device, VIDIOC_ENUM_FMT, &format) == 0;
         ++format.index) {
        const CSize size = FirstSize(device, format.pixelformat);
        if (format.pixelformat == V4L2_PIX_FMT_MJPEG || format.pixelformat == V4L2_PIX_FMT_JPEG)
            return CameraCapability{CameraCapability::kJpeg, size};
        if (format.pixelformat == V4L2_PIX_FMT_YUYV)
            return CameraCapability{CameraCapability::kYuyv, size};
        if (!(format.flags & V4L2_FMT_FLAG_COMPRESSED))
            return CameraCapability{CameraCapability::kOtherRaw, size};
    }
    return std::nullopt;
}

std::vector<CameraDevice> ListV4l2Cameras()
{
    std::vector<CameraDevice> cameras;
    for (const std::string& entry : ListFolders("/sys/class/video4linux")) {
        if (!FileNameOf(entry).starts_with("video"))
            continue;
        const std::string path = "/dev/" + FileNameOf(entry);
        const CFileDescriptor device(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        v4l2_capability about = {};
        if (ioctl(device.Get(), VIDIOC_QUERYCAP, &about) == 0 && (about.device_caps & V4L2_CAP_VIDEO_CAPTURE))
            cameras.push_back({reinterpret_cast<const char*>(about.card), path, "", FirstCapability(device.Get())});
    }
    return cameras;
}

} // namespace

std::vector<CameraDevice> ListCameras()
{
    std::vector<CameraDevice> cameras = ListV4l2Cameras();
    for (CameraDevice& node : ListPipeWireCameras()) {
        if (node.path.empty() || std::ranges::count(cameras, node.path, &CameraDevice::path) == 0)
            cameras.push_back(std::move(node));
    }
    return cameras;
}
