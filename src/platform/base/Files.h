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

/// After a failure, or a crash at any moment, an older file at `path` is still whole.
bool ReplaceFile(const std::string& path, ByteSpan content);
bool ReplaceFile(const std::string& path, std::string_view content);
bool CopyFile(const std::string& source, const std::string& destination);
