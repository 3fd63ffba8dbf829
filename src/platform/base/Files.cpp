#include "platform/base/Files.h"

#include "platform/base/Handle.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDraftPrefix = ".draft-";

/// Decimal digits alone, of a number that fits.
std::optional<unsigned> ParseDigits(std::string_view text)
{
    unsigned value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// The writer's id in a name that `DraftPathFor` gives, or 0 for any other name.
pid_t WriterOfDraft(std::string_view name)
{
    if (!name.starts_with(kDraftPrefix))
        return 0;
    name.remove_prefix(kDraftPrefix.size());
    const size_t dash = name.find('-');
    const std::optional<unsigned> writer = ParseDigits(name.substr(0, dash));
    const bool isDraft = dash != name.npos && writer && *writer <= INT_MAX && ParseDigits(name.substr(dash + 1));
    return isDraft ? static_cast<pid_t>(*writer) : 0;
}

std::vector<std::string> ListEntries(const std::string& folder, std::string_view pattern,
                                     bool (*accept)(const std::string&))
{
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (std::string path = JoinPath(folder, name); MatchesPattern(name, pattern) && accept(path))
            paths.push_back(std::move(path));
    }
    std::ranges::sort(paths,
                      [](const auto& a, const auto& b) { return EqualsNoCase(a, b) ? a < b : LessNoCase(a, b); });
    return paths;
}

/// The file at the end of the chain of links that begins at `path`; nothing when the chain goes round.
std::optional<std::string> FileBehindLinks(std::string path)
{
    constexpr int kMostLinks = 40; // as many as the kernel follows
    for (int link = 0; link < kMostLinks; ++link) {
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target.string() : FolderOf(path) + target.string();
    }
    return std::nullopt;
}

/// A file that the user made read-only stays as it is, as a write into it would fail. No write bit at all counts too,
/// since root may write whatever the bits say.
bool MayBeReplaced(const std::string& file)
{
    struct stat status {};
    return stat(file.c_str(), &status) != 0 || ((status.st_mode & 0222) != 0 && access(file.c_str(), W_OK) == 0);
}

bool WriteAll(int descriptor, ByteSpan content)
{
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR)
            return false;
        content = content.subspan(std::max<ssize_t>(written, 0));
    }
    return true;
}

} // namespace

ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string FileNameOf(std::string_view path)
{
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string FolderOf(std::string_view path)
{
    return std::string(path.substr(0, path.rfind('/') + 1));
}

std::string ExtensionOf(std::string_view path)
{
    const std::string name = FileNameOf(path);
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    return std::string(folder).append(folder.empty() || folder.ends_with('/') ? "" : "/").append(name);
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

bool IsPlainFileName(std::string_view name)
{
    const auto isForbidden = [](unsigned char c) { return c == '/' || c == '\\' || c < ' '; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::string FindIgnoringCase(const std::string& path)
{
    if (access(path.c_str(), F_OK) == 0)
        return path;
    const std::string name = FileNameOf(path);
    for (const std::string& entry : ListEntries(FolderOf(path), "*", [](const std::string&) { return true; }))
        if (EqualsNoCase(FileNameOf(entry), name))
            return entry;
    return path;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern)
{
    return ListEntries(folder, pattern, FileExists);
}

std::vector<std::string> ListFolders(const std::string& folder)
{
    return ListEntries(folder, "*", FolderExists);
}

bool CreateFolders(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    return FolderExists(path);
}

bool RemoveFile(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

void RemoveTree(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
}

std::optional<Bytes> ReadFileBytes(const std::string& path)
{
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const CFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;

    Bytes content;
    for (uint8_t block[65536];;) {
        const ssize_t count = read(file.Get(), block, sizeof block);
        if (count == 0)
            return content;
        if (count > 0)
            content.insert(content.end(), block, block + count);
        else if (errno != EINTR)
            return std::nullopt;
    }
}

std::optional<std::string> ReadFileText(const std::string& path)
{
    const std::optional<Bytes> content = ReadFileBytes(path);
    return content ? std::optional<std::string>(AsText(*content)) : std::nullopt;
}

std::string DraftPathFor(const std::string& path)
{
    static std::atomic<unsigned> s_nDrafts;
    return FolderOf(path) + std::string(kDraftPrefix) + Format("%d-%u", getpid(), s_nDrafts++);
}

void RemoveDeadDrafts(const std::string& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const pid_t writer = WriterOfDraft(entry->path().filename().native());
        if (writer > 0 && entry->symlink_status(error).type() == fs::file_type::regular && kill(writer, 0) != 0 &&
            errno == ESRCH)
            RemoveFile(entry->path());
    }
}

CFileReplacement::CFileReplacement(const std::string& path)
{
    if (const std::optional<std::string> file = FileBehindLinks(path); file && MayBeReplaced(*file)) {
        m_strFile = *file;
        m_strDraft = DraftPathFor(m_strFile);
    }
}

CFileReplacement::~CFileReplacement()
{
    if (!m_strDraft.empty())
        RemoveFile(m_strDraft);
}

bool CFileReplacement::Commit()
{
    if (m_strDraft.empty())
        return false;
    struct stat replaced {};
    const bool isNew = stat(m_strFile.c_str(), &replaced) != 0;
    if ((!isNew && chmod(m_strDraft.c_str(), replaced.st_mode & 07777) != 0) ||
        rename(m_strDraft.c_str(), m_strFile.c_str()) != 0)
        return false;
    m_strDraft.clear();
    return true;
}

bool ReplaceFile(const std::string& path, ByteSpan content)
{
    CFileReplacement replacement(path);
    const std::string& draft = replacement.DraftPath();
    CFileDescriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    return file && WriteAll(file.Get(), content) && fdatasync(file.Get()) == 0 && file.Close() && replacement.Commit();
}

bool ReplaceFile(const std::string& path, std::string_view content)
{
    return ReplaceFile(path, AsBytes(content));
}

bool CopyFile(const std::string& source, const std::string& destination)
{
    const std::optional<Bytes> content = ReadFileBytes(source);
    return content && ReplaceFile(destination, *content);
}
