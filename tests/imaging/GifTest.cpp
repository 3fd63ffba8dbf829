#include "TestImages.h"
#include "imaging/picture/GifPicture.h"
#include "platform/base/Text.h"
#include "support/Process.h"
#include "support/Sandbox.h"

using namespace std::string_view_literals;
using testing::ElementsAre;

namespace {

/// A 3 by 2 screen with two greys; a comment, a plain text, an image of 2 by 1 at (1, 1) and a coloured one at (0, 0).
constexpr std::string_view kEveryRecord = "GIF89a\3\0\2\0\x80\1\x09"
                                          "\x10\x10\x10\x70\x70\x70"
                                          "\x21\xFE\2he\3llo\0"
                                          "stray"
                                          "\x21\x01\x0C\1\0\2\0\3\0\4\0\5\6\7\x08\2hi\0"
                                          "\x21\xF9\4\x0B\x2C\1\1\0"
                                          "\x21\xFF\1x\0"
                                          "\x2C\1\0\1\0\2\0\1\0\0"
                                          "\2\2\x44\x0A\0"
                                          "\x2C\0\0\0\0\2\0\1\0\x80"
                                          "\1\2\3\4\5\6"
                                          "\2\2\x44\x0A\0"
                                          ";"sv;

} // namespace

TEST(GifDecoder, AgreesWithImageMagickOnFilesOfOtherWriters)
{
    const struct {
        const char* command;
        size_t frames;
        bool isInterlaced, hasLocalColors;
    } cases[] = {
        {"convert rose: -interlace GIF", 1, true, false},
        {"convert -size 9x3 gradient: -interlace GIF", 1, true, false},
        {"convert -size 301x203 xc: +noise Random", 1, false, false},
        {"convert -size 900x900 xc:red", 1, false, false},
        {"convert rose: granite: ( rose: -monochrome ) -strip", 3, false, true},
        {"ffmpeg -f lavfi -i testsrc=s=161x121 -frames:v 6", 6, false, false},
        {"ffmpeg -f lavfi -i mandelbrot=s=120x90 -frames:v 3 -lavfi "
         "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1",
         3, false, true},
    };
    for (const auto& [command, frames, isInterlaced, hasLocalColors] : cases) {
        SCOPED_TRACE(command);
        const CTempFolder folder;
        const std::string path = folder.Path("a.gif");
        ASSERT_TRUE(RunCommand(Split(command + (" " + path), ' ')));
        const std::optional<GifScreen> screen = DecodeGif(*ReadFileBytes(path));
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->records.size(), frames);
        EXPECT_EQ(screen->records.back().isInterlaced, isInterlaced);
        EXPECT_EQ(screen->records.back().localColors.count > 0, hasLocalColors);

        Bytes pixels;
        for (const GifRecord& image : screen->records) {
            for (const uint8_t index : image.data) {
                const GifColor color =
                    (image.localColors.count ? image.localColors : screen->globalColors).colors[index];
                pixels.insert(pixels.end(), {color.red, color.green, color.blue,
                                             uint8_t(index == image.control.transparentIndex ? 0 : 255)});
            }
        }
        EXPECT_EQ(LargestDifference(pixels, Convert(path + " -depth 8 rgba:-")), 0);
    }
}

TEST(GifDecoder, ListsEveryRecordAndGivesAControlToTheNextOnly)
{
    const GifScreen screen = DecodeGif(AsBytes(kEveryRecord)).value();
    EXPECT_EQ(std::tuple(screen.width, screen.height, screen.backgroundIndex, screen.aspect), std::tuple(3, 2, 1, 9));
    ASSERT_EQ(screen.records.size(), 4u);
    EXPECT_EQ(AsText(screen.records[0].data), "hello");
    const GifRecord& text = screen.records[1];
    EXPECT_EQ(std::tuple(AsText(text.data), text.top, text.cellWidth, text.backgroundIndex),
              std::tuple("hi"sv, 2, 5, 8));
    const GifControl& control = screen.records[2].control;
    EXPECT_EQ(std::tuple(control.transparentIndex, control.delay, control.waitsForInput, control.disposal),
              std::tuple(1, 300, true, 2));
    EXPECT_EQ(screen.records[3].control.transparentIndex, -1);
}

TEST(GifDecoder, KeepsTheWholeRecordsOfADamagedFile)
{
    EXPECT_FALSE(DecodeGif(AsBytes(kEveryRecord.substr(0, 12))));
    EXPECT_FALSE(DecodeGif(AsBytes(ReplaceAll(kEveryRecord, "89a", "88a"))));
    const std::pair<std::string, size_t> cases[] = {
        {std::string(kEveryRecord.substr(0, 15)), 0},
        {std::string(kEveryRecord.substr(0, kEveryRecord.size() - 3)), 3},
        {ReplaceAll(kEveryRecord, "\x44\x0A", "\x7C\x0A"), 2},                   // a code that is not defined yet
        {ReplaceAll(kEveryRecord, "\2\0\1\0\x80"sv, "\xFF\xFF\xFF\xFF\x80"), 3}, // 65535 by 65535
    };
    for (const auto& [file, records] : cases)
        EXPECT_EQ(DecodeGif(AsBytes(file)).value().records.size(), records);
}

TEST(GifDevice, ShowsEachImageOnTheScreenInItsOwnChannels)
{
    const CTempFolder folder;
    const std::string path = folder.Write("a.gif", kEveryRecord);
    const auto open = PictureDevices()[1].open;
    EXPECT_FALSE(open(path, "w"));
    EXPECT_FALSE(open(folder.Path("missing.gif"), "r"));
    EXPECT_FALSE(open(folder.Write("no-image.gif", kEveryRecord.substr(0, 30)), "r"));

    const auto picture = open(path, "r");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetBox(), (PictureBox{0, 0, 3, 2}));
    Bytes grey(3);
    picture->ReadRow(1, 0, grey);
    EXPECT_THAT(grey, ElementsAre(0x70, 0x10, 0x70));

    ASSERT_TRUE(picture->NextPicture());
    PictureRgba colored[1] = {{.alpha = 9}};
    picture->ReadRowRgba(0, 1, colored);
    EXPECT_EQ(colored[0], (PictureRgba{4, 5, 6, 9}));
    EXPECT_FALSE(picture->NextPicture());
}
