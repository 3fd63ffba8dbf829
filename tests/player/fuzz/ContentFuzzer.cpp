// Gives any bytes to everything that reads content files: the index, the thumbnails, the player, packages, the
// converter.
#include "content/ContentIndex.h"
#include "content/ModelConverter.h"
#include "content/Package.h"
#include "content/Thumbnail.h"
#include "platform/base/Clock.h"
#include "player/ScriptPlayback.h"
#include "player/face/FaceRenderer.h"
#include "support/Sandbox.h"

#include <cstdlib>

namespace {

// One input goes under three extensions, so that a loader that picks its reader by name meets the
// same bytes each time. Results are ignored, and the tip read from the file, empty or not, goes
// back into it as a record.
void Browse(const CTempFolder& folder, std::string_view content)
{
    CThumbnail loader([] { return 32; });
    for (const char* name : {"a.vvm", "a.vvs", "a.pak"})
        loader.LoadData(folder.Write(name, content), 40, 30);
    std::string tip;
    loader.GetTipText(folder.Path("a.vvm"), tip);
    CContentIndex::SetStringRecord(folder.Path("a.vvm"), "s03", tip, true, "");
}

void PlayModel(const std::string& path)
{
    std::optional<AvatarModel> model = AvatarModel::Load(path);
    if (!model)
        return;
    CFaceRenderer renderer(std::move(*model));
    CPose pose;
    for (int channel = 0; channel < kChannelCount; ++channel)
        pose[static_cast<Channel>(channel)] = 1;
    renderer.Render(pose);
    // The second pose turns the sign of each channel and then offsets Open and LeftLid by 1.5.
    renderer.Render(pose * -1 + CPose{{Channel::Open, 1.5f}, {Channel::LeftLid, 1.5f}});
}

void PlayScript(const std::string& path, const std::string& copy)
{
    const std::optional<CEmotionScript> script = CEmotionScript::Load(path);
    if (!script)
        return;
    CScriptPlayback playback(*script, 0, script->Length());
    // The added 20 keeps the clock moving for a script of length 0. A length of 800 gives steps of
    // 120, so seven steps cover it.
    for (; !playback.IsOver(); AdvanceClock(script->Length() / 8 + 20)) {
        playback.CurrentPose();
        playback.DeliverSound([](uint32_t, ByteSpan) {});
    }
    // An export may fail, but one that reports success has to load again.
    if (script->Export(copy, 640, 85, 22050) && !CEmotionScript::Load(copy))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CTempFolder folder;
    const std::string path = folder.Write("content", AsText({data, size}));
    const std::string copy = folder.Path("copy");

    Browse(folder, AsText({data, size}));
    PlayModel(path);
    PlayScript(path, copy);
    // The converter gets the same target path as the script export, so it may find a file there.
    ConvertModelForImport(path, copy, 98, 320, 240, 0);
    UnpackEmotions(path, folder.Path());
    UnpackPackage(path, folder.Path());
    return 0;
}
