/*
 * Copies, converts or exports a picked file into a content folder, and reports success as a bool.
 * Each import is a chain of steps in which the first failure ends the rest. A model that already
 * carries a content ID is only checked and copied, while one without takes the longer way through
 * a work folder. Scripts are exported straight to a free name in the target folder and removed
 * again if they cannot be given a display name.
 */
#include "avatar/ContentImport.h"

#include "common/Paths.h"
#include "content/ContentIndex.h"
#include "content/ModelConverter.h"
#include "platform/base/Files.h"
#include "player/VVExtend.h"
#include "player/face/AvatarModel.h"

namespace {

constexpr int kModelQuality = 98;
constexpr int kModelWidth = 320;
constexpr int kModelHeight = 240;

constexpr uint32_t kScriptPictureSide = 640;
constexpr int kScriptQuality = 85;
constexpr uint32_t kScriptSampleRate = 22050;

constexpr char kDisplayNameTag[] = "s03";

// Only the last extension goes: "a.b.vvm" gives "a.b". Without a dot rfind returns npos, and the
// whole name is kept.
std::string BaseNameOf(const std::string& path)
{
    const std::string name = FileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

bool ImportUnderNewId(const std::string& source, const std::string& folder, CContentIndex& index)
{
    const CWorkFolder work;
    const std::string converted = work.Path("_export.vvm");
    const std::string identified = work.Path("_temp_.vvm");
    std::string id;
    // A lambda, because the ID is empty until AssignNewContentId has filled it; the steps below
    // run strictly from left to right.
    const auto target = [&] { return JoinPath(folder, id + ".vvm"); };

    const bool imported =
        ConvertModelForImport(source, converted, kModelQuality, kModelWidth, kModelHeight, 0) &&
        AvatarModel::Load(converted) && CContentIndex::AssignNewContentId(converted, &id, identified) &&
        CContentIndex::SetStringRecord(identified, kDisplayNameTag, BaseNameOf(source), true, target());
    if (imported)
        index.AddContentFile(target());
    return imported;
}

} // namespace

bool ImportModel(const std::string& source, const std::string& folder, CContentIndex& index)
{
    CContentInfo info;
    if (!CContentIndex::ReadContentInfo(source, info))
        return ImportUnderNewId(source, folder, index);
    // The ID becomes the file name, so one that is not a plain name is refused before a path is
    // built from it.
    return IsPlainFileName(info.m_strContentId) && AvatarModel::Load(source) &&
           CopyFile(source, JoinPath(folder, info.m_strContentId + ".vvm"));
}

bool ImportScript(const std::string& source, const std::string& folder)
{
    CVVExtend exporter;
    exporter.Initialize(CVVExtend::kForExport, nullptr, 1, nullptr);
    const std::string target = MakeUniqueFileName(folder, FileNameOf(source));
    const bool exported =
        exporter.LoadTPS(source.c_str()) &&
        exporter.ExportTPS(target.c_str(), kScriptPictureSide, kScriptQuality, 3, kScriptSampleRate, 4);
    // The result is kept in a variable so that this runs after a failure too.
    exporter.Finalize();

    const bool named =
        exported && CContentIndex::SetStringRecord(target, kDisplayNameTag, BaseNameOf(source), true, "");
    if (exported && !named)
        RemoveFile(target);
    return named;
}

std::string MakeUniqueFileName(const std::string& folder, const std::string& name)
{
    constexpr size_t kSuffixLength = 3;
    std::string path = JoinPath(folder, name);
    // A name that differs only in case counts as taken. Each try starts from the original name, so
    // suffixes do not pile up.
    while (FileExists(FindIgnoringCase(path))) {
        const std::string id = NewGuidString();
        path = JoinPath(folder, BaseNameOf(name) + "_" + id.substr(id.size() - kSuffixLength) + ExtensionOf(name));
    }
    return path;
}
