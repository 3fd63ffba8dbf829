/*
 * Checks how animated images get their frames from linked GIF files and how a controller draws
 * them. A GIF and an object stream are built byte by byte, written to a temporary folder or loaded
 * directly, and the resulting objects are inspected. The load tests register the classes first,
 * since the stream names its classes by text. The drawing test needs no file: it makes its frames
 * in memory and reads the canvas bytes after each update.
 */
#include "SampleScene.h"
#include "imaging/object/StreamFile.h"
#include "scene/RegisterClasses.h"
#include "scene/control/AnmImageControl.h"
#include "scene/material/Texture.h"
#include "support/RecordBytes.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace {

/// A GIF file of two frames of one pixel: a red one, and after 20 hundredths a blue one at (1, 2).
std::string TwoFrameGif()
{
    // The parameter types set the widths of the fields: GIF keeps the delay and the offsets in two
    // bytes each.
    const auto frame = [](uint16_t delay, uint16_t x, uint16_t y, uint8_t pixelCode) {
        return RecordBytes(Bytes{0x21, 0xF9, 4, 0}, delay, Bytes{0, 0, ','}, x, y,
                           Bytes{1, 0, 1, 0, 0, 2, 2, pixelCode, 1, 0});
    };
    const Bytes screen{'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 255};
    return std::string(AsText(RecordBytes(screen, frame(10, 0, 0, 0x44), frame(20, 1, 2, 0x4C), ';')));
}

/// A stream in which a texture has two animated images with these link files. The second has extra data.
Bytes LinkedTwice(const char* first, const char* second)
{
    // The number after a class name is the id by which other records refer to it: the texture
    // names 2 and 3, and the second image names 4, its raw data.
    return RecordBytes(1, 1, 4, "CNormalBumpTex", 1, "", 0, 0, 0, Bytes(11), 2, 3, //
                       "CAnmImage", 2, "", 0, 0, 0, first,                         //
                       "CAnmImage", 3, "", 0, 0, 4, second,                        //
                       "CRawData", 4, "", 0, 0, 0, Bytes(24));
}

} // namespace

TEST(AnmImage, RecordsThatLinkToOneFileShareItsFrames)
{
    RegisterAllClasses();
    const CTempFolder folder;
    const std::string path = folder.Write("gif:a[0].gif", TwoFrameGif());
    {
        // The second link names a folder that does not exist here. Its file name is looked for in
        // the folder given to the load, so both records end at one file.
        const auto loaded = LoadObjects(LinkedTwice(path.c_str(), "D:\\old\\gif:a[0].gif"), folder.Path());
        ASSERT_TRUE(loaded);
        CAnmImage* animation = Find<CAnmImage>(loaded);
        EXPECT_EQ(Find<CNormalBumpTex>(loaded)->m_aspkMap[1].Get(), animation);
        EXPECT_EQ(animation->GetFirstCustomData(), nullptr) << "linked by its own record only";
        EXPECT_EQ(CAnmImage::FindLinkFile(path), animation);
        EXPECT_EQ(animation->GetDiskUsed(), 24 + 9 + 4 + path.size());

        // A frame's delay counts before it, in hundredths of a second, while key times are in
        // milliseconds. The second frame is due at 20 * 10 = 200, and the first frame's delay of
        // 10 plays no part.
        ASSERT_THAT(animation->GetKeyTimes(), testing::ElementsAre(0, 200));
        const AnmImageFrame frame = animation->GetFrame(1);
        EXPECT_EQ(std::tuple(frame.delay, frame.x, frame.y), std::tuple(20, 1, 2));
        // The bytes of a pixel start with blue.
        EXPECT_EQ(Bytes(frame.image->GetData(), frame.image->GetData() + 3), (Bytes{255, 0, 0}));
        // An index past the last frame gives a frame without an image.
        EXPECT_FALSE(animation->GetFrame(2).image);

        CCopyMap map;
        // A copy does not take over the link, but its frames point to the copied pictures that the
        // map holds.
        EXPECT_EQ(map.Copy(animation)->GetLinkFileName(), "");
        EXPECT_EQ(map.Copy(animation)->GetFrame(1).image.Get(), map.Find(frame.image->GetID()));
    }
    // The inner block has released the loaded objects by now, so this shows that the lookup by
    // path does not keep an image alive.
    EXPECT_EQ(CAnmImage::FindLinkFile(path), nullptr);
    EXPECT_EQ(CAnmImage::ReadPictureFile(path, STORAGE_MAPPED, 1)->GetFrameCount(), 1);
}

TEST(AnmImage, AFileThatCannotBeReadIsLoggedAndTheLoadGoesOn)
{
    RegisterAllClasses();
    const CTempFolder folder;
    const auto loaded = LoadObjects(LinkedTwice("one.gif", "pics\\two.gif"), folder.Path());
    ASSERT_TRUE(loaded);
    // The image object exists although its file does not, and simply has no frames.
    EXPECT_EQ(Find<CAnmImage>(loaded)->GetFrameCount(), 0);
    // The log holds the entry of the second record alone, and its local name drops the folder
    // "pics".
    EXPECT_EQ(ReadFileText(folder.Path("ImageLoadFailed.txt")),
              "LinkFileName = pics\\two.gif\r\nLocalLinkFileName = " + folder.Path("two.gif") + "\r\n");
}

TEST(AnmImage, ItsControllerDrawsTheFrameThatIsDueOverTheCanvas)
{
    const auto animation = [](uint8_t frames) {
        const auto made = MakeObject<CAnmImage>();
        // Frame n waits n * 100 milliseconds and is filled with the value n, so one canvas byte
        // tells which frame was drawn.
        for (uint8_t frame = 1; frame <= frames; ++frame)
            made->AddFrame({.delay = 10 * frame, .x = 1, .y = 1, .image = MakePicture(2, frame)});
        return made;
    };
    const auto canvas = MakePicture(2, 99);
    auto* control = AddControl<CAnmImageControl>(canvas);
    control->m_fMaxTime = 1000;
    EXPECT_FALSE(control->Update(0));

    control->m_spkAnmImage = animation(3);
    // The second frame is due at 200 and the third at 200 + 300 = 500. After that the third one
    // stays.
    for (const auto& [time, frame] : {std::pair{0, 1}, {199, 1}, {200, 2}, {499, 2}, {500, 3}, {2000, 3}}) {
        EXPECT_TRUE(control->Update(time));
        // With three bytes to a pixel and two pixels to a row, pixel (1, 1) starts at byte (1 * 2
        // + 1) * 3 = 9. Byte 8 belongs to the pixel before it and must keep the canvas value.
        EXPECT_EQ(canvas->GetData()[9], frame) << time;
    }
    EXPECT_EQ(canvas->GetData()[8], 99);

    control->m_spkAnmImage = animation(2);
    control->Update(100);
    EXPECT_EQ(canvas->GetData()[9], 1) << "the kept index was beyond these frames";
}
