// Video and music files, made by ffmpeg in the format that their extension names.
#pragma once

#include "support/Cameras.h"

struct MediaRecipe {
    double seconds = 3;
    /// The picture shows kTestCameraQuarters, at 25 frames a second. 0 by 0 for none.
    CSize size = {320, 240};
    /// The sound is a tone of kMediaToneAmplitude. 0 for none.
    int hertz = 1000;
    /// When above 0, the file is dark and silent but for a flash and a beep of half a second at that time.
    double flashAt = 0;
    /// For ffmpeg's encoder.
    Command options;
};

constexpr double kMediaToneAmplitude = 8192;

/// Both return the path.
std::string MakeMediaFile(const std::string& path, const MediaRecipe& recipe = {});
std::string MakeMusicFile(const std::string& path, double seconds, int hertz, const Command& options = {});
