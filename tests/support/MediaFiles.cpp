/*
 * Builds an ffmpeg command that generates a picture, a tone or both from filter descriptions and
 * encodes them into the wanted file. A failed run is a test failure, yet the path is returned all
 * the same.
 */
#include "support/MediaFiles.h"

#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFlashSeconds = 0.5;

std::string PictureSource(const MediaRecipe& recipe)
{
    std::string source = Format("color=black:size=%dx%d:rate=25", recipe.size.cx, recipe.size.cy);
    // Negating black gives white: a flash at 1 lasts from 1 to 1.5 seconds. The quarters are not
    // drawn then.
    if (recipe.flashAt > 0)
        return source + Format(",negate=enable='between(t,%g,%g)'", recipe.flashAt, recipe.flashAt + kFlashSeconds);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Rgb color = kTestCameraQuarters[quarter];
        source += Format(",drawbox=iw/2*%d:ih/2*%d:iw/2:ih/2:0x%02x%02x%02x:fill", quarter % 2, quarter / 2, color.red,
                         color.green, color.blue);
    }
    return source;
}

std::string SoundSource(const MediaRecipe& recipe)
{
    // An eighth of 32768 is 4096, so an amplitude of 8192 needs a gain of 2.
    constexpr double kGain = kMediaToneAmplitude / 4096; // the sine source has an eighth of full scale
    std::string source =
        Format("sine=%d:samples_per_frame=882,pan=stereo|c0=%g*c0|c1=%g*c0", recipe.hertz, kGain, kGain);
    if (recipe.flashAt > 0)
        source += Format(",volume=0:enable='not(between(t,%g,%g))'", recipe.flashAt, recipe.flashAt + kFlashSeconds);
    return source;
}

} // namespace

std::string MakeMediaFile(const std::string& path, const MediaRecipe& recipe)
{
    Command command = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
    if (recipe.size.cx > 0)
        command.insert(command.end(), {"-f", "lavfi", "-i", PictureSource(recipe)});
    if (recipe.hertz > 0)
        command.insert(command.end(), {"-f", "lavfi", "-i", SoundSource(recipe)});
    // The generated sources have no end, so -t after the inputs limits the output.
    command.insert(command.end(),
                   {"-t", Format("%g", recipe.seconds), "-q:v", "3", "-threads", "1", "-compression_level", "9"});
    // The recipe's options come after the defaults and so can replace them. The path goes last,
    // since ffmpeg applies options to the file that follows them.
    command.insert(command.end(), recipe.options.begin(), recipe.options.end());
    command.push_back(path);
    CreateFolders(FolderOf(path));
    EXPECT_TRUE(RunCommand(command)) << path;
    return path;
}

std::string MakeMusicFile(const std::string& path, double seconds, int hertz, const Command& options)
{
    return MakeMediaFile(path, {.seconds = seconds, .size = {}, .hertz = hertz, .options = options});
}
