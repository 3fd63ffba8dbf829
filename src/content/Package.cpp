#include "content/Package.h"

#include "content/ChunkFile.h"
#include "content/ContentKind.h"
#include "platform/base/Text.h"

namespace {

constexpr std::string_view kSignature = "pak";

} // namespace

bool WritePackage(const std::string& package, const std::string& contentFile, const ImageRecord* thumbnail)
{
    const std::optional<Bytes> content = ReadFileBytes(contentFile);
    CChunkFile file;
    return content && file.Create(package, kSignature) && file.WriteImageRecord("thm", thumbnail) &&
           file.WriteTextRecord("name", FileNameOf(contentFile)) && file.WriteRecord("file", *content) && file.Close();
}

std::optional<std::string> UnpackPackage(const std::string& package, const std::string& folder)
{
    CChunkFile file;
    if (!file.OpenRead(package) || !EqualsNoCase(file.GetSignature(), kSignature))
        return std::nullopt;

    std::string name;
    Bytes content;
    for (ChunkHeader header; file.NextRecord(header);) {
        const bool read = header.Is("name")   ? file.ReadTextRecord(header, name)
                          : header.Is("file") ? file.ReadRecordData(header, content)
                                              : file.SkipRecordData(header);
        if (!read)
            return std::nullopt;
    }

    const std::string path = JoinPath(folder, name);
    if (KindOfEmbeddedFile(name, content) == ContentKind::None || !ReplaceFile(path, content))
        return std::nullopt;
    return path;
}
