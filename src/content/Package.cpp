/*
 * Writes and opens packages, and takes embedded scripts out of models. An embedded file is a
 * "name" record followed by a "file" record. Reading gathers all of them in memory first, and each
 * is checked by name and signature before it reaches the disk.
 */
#include "content/Package.h"

#include "content/ChunkFile.h"
#include "content/ContentKind.h"
#include "platform/base/Text.h"

namespace {

constexpr std::string_view kSignature = "pak";

struct EmbeddedFile {
    std::string name;
    Bytes content;
};

/// None at all from a file that is damaged.
std::vector<EmbeddedFile> ReadEmbeddedFiles(CChunkFile& file)
{
    std::vector<EmbeddedFile> files;
    std::string name;
    for (ChunkHeader header; file.NextRecord(header);) {
        // Taking the name with an exchange makes it serve one file, so a later "file" record
        // without its own name gets an empty one.
        const bool read =
            header.Is("name") ? file.ReadTextRecord(header, name)
            : header.Is("file")
                ? file.ReadRecordData(header, files.emplace_back(EmbeddedFile{std::exchange(name, "")}).content)
                : file.SkipRecordData(header);
        if (!read)
            return {};
    }
    return files;
}

} // namespace

bool WritePackage(const std::string& package, const std::string& contentFile, const ImageRecord* thumbnail)
{
    CChunkFile file;
    // The content file is looked for before the package is created, so a missing one does not
    // leave an empty package behind.
    return FileExists(contentFile) && file.Create(package, kSignature) && file.WriteImageRecord("thm", thumbnail) &&
           WriteEmbeddedFile(file, contentFile) && file.Close();
}

std::optional<std::string> UnpackPackage(const std::string& package, const std::string& folder)
{
    CChunkFile file;
    if (!file.OpenRead(package) || !EqualsNoCase(file.GetSignature(), kSignature))
        return std::nullopt;
    const std::vector<EmbeddedFile> files = ReadEmbeddedFiles(file);
    if (files.empty())
        return std::nullopt;

    // If there are several files, the last one counts.
    const auto& [name, content] = files.back();
    const std::string path = JoinPath(folder, name);
    // The kind is checked before the write because this is what rejects a name that could lead out
    // of the folder.
    if (KindOfEmbeddedFile(name, content) == ContentKind::None || !ReplaceFile(path, content))
        return std::nullopt;
    return path;
}

bool WriteEmbeddedFile(CChunkFile& file, const std::string& path)
{
    // The whole file is read before the first record is written, so an unreadable file adds
    // nothing to the target.
    const std::optional<Bytes> content = ReadFileBytes(path);
    return content && file.WriteTextRecord("name", FileNameOf(path)) && file.WriteRecord("file", *content);
}

void UnpackEmotions(const std::string& model, const std::string& folder)
{
    CChunkFile file;
    if (folder.empty() || !file.OpenRead(model))
        return;
    // Results of the writes are ignored, so one script that cannot be written does not hold up the
    // others.
    for (const auto& [name, content] : ReadEmbeddedFiles(file))
        if (KindOfEmbeddedFile(name, content) == ContentKind::Script)
            ReplaceFile(JoinPath(folder, name), content);
}
