// Paths and whole files. Nothing here throws, and every write replaces its file in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

ByteSpan AsBytes(std::string_view text);
std::string_view AsText(ByteSpan bytes);

/// "b.txt" of "/a/b.txt".
std::string FileNameOf(std::string_view path);
/// "/a/" of "/a/b.txt"; empty for a bare name.
std::string FolderOf(std::string_view path);
/// ".txt" of "/a/b.txt"; empty when the name has no dot.
std::string ExtensionOf(std::string_view path);
/// Joins with exactly one "/".
std::string JoinPath(std::string_view folder, std::string_view name);
std::string AbsolutePath(const std::string& path);
/// Whether a name from outside stays in the folder that it is joined to.
bool IsPlainFileName(std::string_view name);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool IsSameFile(const std::string& a, const std::string& b);
/// The path of the entry that has this file name in any case; `path` itself when it exists or there is none.
std::string FindIgnoringCase(const std::string& path);

/// The paths of a folder's files whose names fit the pattern, and of its sub-folders; both sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern = "*");
std::vector<std::string> ListFolders(const std::string& folder);

/// Creates the folder with its parents. True when it exists afterwards.
bool CreateFolders(const std::string& path);
bool RemoveFile(const std::string& path);
/// Gives a file or a folder another path, and never takes the place of what is there.
bool RenameFile(const std::string& from, const std::string& to);
void RemoveTree(const std::string& path);

/// Nothing when the path is not a regular file or cannot be read to its end.
std::optional<Bytes> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

/// A hidden name beside `path`, where a write makes the file whole before it takes that name. The name holds this
/// process's id, by which `RemoveDeadDrafts` knows the drafts that a crash left behind.
std::string DraftPathFor(const std::string& path);
/// Removes the drafts in the folder and below it whose writers have ended.
void RemoveDeadDrafts(const std::string& folder);

/// A file's new content, made whole in a draft before it takes the file's place in one step. Where `path` is a link,
/// the file that it leads to is replaced and the link stays; the new file keeps the mode of the one that it replaces.
/// A draft that was not committed goes with the object.
class CFileReplacement {
public:
    explicit CFileReplacement(const std::string& path);
    CFileReplacement(const CFileReplacement&) = delete;
    ~CFileReplacement();

    /// Where the new content goes: beside the file that is replaced. Empty when the links of `path` go round, or when
    /// the file is read-only.
    const std::string& DraftPath() const { return m_strDraft; }
    /// The draft takes the file's place.
    bool Commit();

private:
    std::string m_strFile;
    std::string m_strDraft;
};

/// Through a `CFileReplacement`. After a failure, or a crash at any moment, an older file at `path` is still whole.
bool ReplaceFile(const std::string& path, ByteSpan content);
bool ReplaceFile(const std::string& path, std::string_view content);
bool CopyFile(const std::string& source, const std::string& destination);
