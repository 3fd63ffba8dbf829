#include "platform/diagnostics/Diagnostics.h"

#include "platform/gstreamer/GStreamer.h"

#include <algorithm>

std::optional<MediaVersion> QueryMediaVersion()
{
    return ListMissingMediaPackages().empty() ? std::optional(MediaVersion{9, 0, 'c'}) : std::nullopt;
}

std::vector<std::string> ListMissingMediaPackages()
{
    const std::pair<const char*, std::vector<const char*>> needs[] = {
        {"gstreamer1.0-plugins-base", {"appsink", "audioconvert", "audioresample", "playbin", "videoconvert"}},
        {"gstreamer1.0-plugins-good", {"avidemux", "pulsesink", "v4l2src", "wavparse"}},
        {"gstreamer1.0-plugins-bad", {"mpegpsdemux"}},
        {"gstreamer1.0-plugins-ugly", {"asfdemux"}},
        {"gstreamer1.0-libav", {"avdec_mpeg4", "avdec_wmav2"}},
        {"gstreamer1.0-pipewire", {"pipewiresrc"}},
    };
    std::vector<std::string> missing;
    for (const auto& [package, elements] : needs) {
        if (!std::ranges::all_of(elements, HasGstElement))
            missing.push_back(package);
    }
    return missing;
}
