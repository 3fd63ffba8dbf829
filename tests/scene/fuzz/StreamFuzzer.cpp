// Loads the input as an object stream, and then does all that can be done with what it holds.
#include "../SampleScene.h"
#include "imaging/object/HtmlPage.h"
#include "imaging/object/StreamFile.h"
#include "platform/base/Text.h"
#include "scene/RegisterClasses.h"
#include "scene/geometry/Shapes.h"

#include <cstdlib>

namespace {

// Nothing can be created below it, so pages and logs are composed but not stored.
const std::string kNoFolder = "/dev/null/";

std::vector<CObject*> ObjectsOf(CObject& root)
{
    ObjectStream stream;
    root.Register(stream);
    return stream.GetSaveList();
}

void Play(CObject& root)
{
    if (CSpatial* spatial = DynamicCast<CSpatial>(&root)) {
        for (const float time : {0.0f, 3.0f, 3.5f, 1e30f, -1.0f, NAN})
            RunFrame(*spatial, time);
        spatial->PropagateRenderStates();
    }
    for (CObject* object : ObjectsOf(root)) {
        object->Update(11);
        object->GetMemoryUsed();
        if (const CShape* shape = DynamicCast<CShape>(object))
            shape->ContainsPoint(shape->GetWorldCenter());
    }
}

} // namespace

/// Seeds the corpus, the first argument that is a folder, with the sample scene and with each object of it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    RegisterAllClasses();
    const std::span arguments(*argv, *argc);
    if (const auto corpus = std::ranges::find_if(arguments, FolderExists); corpus != arguments.end()) {
        const auto scene = MakeSampleScene();
        for (int seed = 0; CObject * object : ObjectsOf(*scene))
            SaveObjectFile(*object, JoinPath(*corpus, Format("seed-%d", seed++)));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SmartPointer<CObject> root = LoadObjects({data, size}, kNoFolder);
    if (!root)
        return 0;
    Play(*root);
    root->WriteTreeView(kNoFolder);
    HtmlDocument page;
    root->WriteHTML(kNoFolder, page);

    size_t announced = 3 * sizeof(uint32_t);
    for (CObject* object : ObjectsOf(*root))
        announced += object->GetDiskUsed();
    if (SaveObjects(*root).size() != announced)
        std::abort();

    CCopyMap map;
    const SmartPointer<CObject> copy = root->Copy(map);
    copy->BroadcastEx(map);
    Play(*copy);
    copy->Broadcast(root);
    Play(*copy);
    return 0;
}
