// What this machine offers for cameras and media files.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct MediaVersion {
    unsigned major = 0;
    unsigned minor = 0;
    char letter = ' ';
};

/// 9.0c when GStreamer has the elements that cameras and media files need, and nothing otherwise.
std::optional<MediaVersion> QueryMediaVersion();

/// The packages that would bring the missing elements.
std::vector<std::string> ListMissingMediaPackages();
