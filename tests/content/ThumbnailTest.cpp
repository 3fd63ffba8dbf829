#include "ContentFiles.h"

#include "content/Thumbnail.h"
#include "imaging/ImageFile.h"
#include "platform/base/Folders.h"
#include "support/Sandbox.h"

namespace {

template <int kBits>
int Depth()
{
    return kBits;
}

COwnedImage BluePicture(CSize size)
{
    return PlainImage(size.cx, size.cy, IMAGE_BGR24, {255, 0, 0});
}

std::string WriteWithThumbnail(const std::string& path, const char* signature, CSize size, bool first = true)
{
    const COwnedImage picture = BluePicture(size);
    CChunkFile file;
    file.Create(path, signature);
    if (!first)
        file.WriteTextRecord("s03", "Name");
    file.WriteImageRecord("thm", &picture);
    return path;
}

/// The bounds of the pixels that are not the grey of the padding.
CRect Unpadded(const ImageRecord& bitmap)
{
    const std::string_view grey = bitmap.format == IMAGE_RGB565 ? "\x59\xCE" : "\xC8\xC8\xC8\xFF";
    const CImagePixels pixels(bitmap);
    CRect bounds{bitmap.width, bitmap.height, 0, 0};
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (std::memcmp(pixels.At(x, y), grey.data(), bitmap.bytesPerPixel) != 0)
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1), y + 1};
    return bounds;
}

} // namespace

TEST(Thumbnail, PadsEachKindToItsShapeOnEveryScreen)
{
    const CTempFolder folder;
    const COwnedImage picture = BluePicture({40, 60});
    ImageWriteFile(&picture, folder.Path("g.bmp"));
    const struct {
        std::string path;
        CSize size;
        CRect picture;
    } cases[] = {
        {WriteWithThumbnail(folder.Path("a.vvm"), "cm0", {32, 32}), {42, 32}, {5, 0, 37, 32}},
        {WriteWithThumbnail(folder.Path("b.VVM2"), "XM1", {100, 50}, false), {100, 75}, {0, 12, 100, 62}},
        {WriteWithThumbnail(folder.Path("c.tjm"), "xm0", {96, 72}), {40, 30}, {0, 0, 40, 30}},
        {WriteWithThumbnail(folder.Path("d.vvs"), "xs0", {60, 20}), {24, 24}, {0, 0, 24, 24}},
        {WriteWithThumbnail(folder.Path("e.pak"), "pak", {60, 40}), {60, 60}, {0, 10, 60, 50}},
        {folder.Path("g.bmp"), {60, 60}, {10, 0, 50, 60}},
    };
    for (const auto depth : {Depth<16>, Depth<24>, Depth<32>}) {
        CThumbnail loader(depth);
        for (const auto& [path, size, picture] : cases) {
            SCOPED_TRACE(path + " at " + std::to_string(depth()));
            const CBitmapSet* set = loader.LoadData(path, size.cx, size.cy);
            ASSERT_TRUE(set);
            const ImageRecord& bitmap = set->front();
            EXPECT_EQ(bitmap.bytesPerPixel * 8, depth());
            EXPECT_EQ((CSize{bitmap.width, bitmap.height}), size);
            EXPECT_EQ(Unpadded(bitmap), picture);
        }
    }
    EXPECT_FALSE(CThumbnail(Depth<8>).LoadData(cases[0].path, 40, 30));
}

TEST(Thumbnail, TellsAFileWithoutAPictureFromABadOne)
{
    const CTempFolder folder;
    CThumbnail loader(Depth<24>);
    for (const std::string& path : {folder.Write("a.png", ""), folder.Write("a", ""),
                                    WriteWithThumbnail(folder.Path("late.pak"), "pak", {4, 4}, false)}) {
        const CBitmapSet* set = loader.LoadData(path, 8, 8);
        EXPECT_TRUE(set && !set->front().data) << path;
    }
    for (const std::string& path :
         {folder.Path("missing.vvm"), WriteContent(folder.Path("bare.vvm"), "xm0", {}),
          WriteWithThumbnail(folder.Path("script.vvm"), "xs0", {4, 4}),
          WriteWithThumbnail(folder.Path("thin.vvm"), "xm0", {1, 5000}), folder.Write("text.jpg", "text")})
        EXPECT_FALSE(loader.LoadData(path, 8, 8)) << path;
}

TEST(Thumbnail, ScriptWithoutAPictureShowsTheProgramsOwnAndItsName)
{
    const CTempFolder folder;
    const std::string script = WriteContent(folder.Path("a.vvs"), "cs0", {{"s03", "Wink"}});
    const std::string program = ProgramPath();
    SetProgramPath(folder.Path("VV4Skype"));

    CThumbnail loader(Depth<24>);
    EXPECT_FALSE(loader.LoadData(script, 8, 8));
    const COwnedImage picture = BluePicture({8, 4});
    ImageWriteFile(&picture, folder.Path("VVSThumb.bmp"));
    const CBitmapSet* set = loader.LoadData(script, 8, 8);
    SetProgramPath(program);
    ASSERT_TRUE(set);
    EXPECT_EQ(Unpadded(set->front()), (CRect{0, 2, 8, 6}));

    std::string tip;
    loader.GetTipText(script, tip);
    EXPECT_EQ(tip, "Wink");
    loader.GetTipText(folder.Path("VVSThumb.bmp"), tip);
    EXPECT_EQ(tip, "");
}

TEST(Thumbnail, BorderIsOnePixelWide)
{
    COwnedImage picture = PlainImage(4, 3, IMAGE_RGB565, {1, 1});
    ASSERT_TRUE(CThumbnail::DrawBorder(&picture));
    EXPECT_EQ(AsText({picture.data, 24}), std::string(10, 0) + "\1\1\1\1" + std::string(10, 0));
}
