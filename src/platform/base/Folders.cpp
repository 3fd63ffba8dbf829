#include "platform/base/Folders.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string& StoredProgramPath()
{
    static std::string s_strPath = [] {
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/exe", error).string();
    }();
    return s_strPath;
}

std::string FolderFromEnvironment(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    return JoinPath(value && *value == '/' ? value : fallback, "");
}

std::string InHome(const char* path)
{
    return FolderFromEnvironment("HOME", "/") + path;
}

bool MakePrivateFolder(const std::string& path)
{
    mkdir(path.c_str(), 0700);
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & 077) == 0;
}

} // namespace

std::string ProgramPath()
{
    return StoredProgramPath();
}

void SetProgramPath(const std::string& path)
{
    StoredProgramPath() = path;
}

std::string UserDataFolder()
{
    return FolderFromEnvironment("XDG_DATA_HOME", InHome(".local/share"));
}

std::string UserConfigFolder()
{
    return FolderFromEnvironment("XDG_CONFIG_HOME", InHome(".config"));
}

std::string PrivateTempFolder()
{
    const std::string name = Format("VV4Skype-%u", geteuid());
    if (const std::string path = FolderFromEnvironment("TMPDIR", "/tmp") + name; MakePrivateFolder(path))
        return path + "/";

    // Somebody else has taken that name; nobody else can write to the user's cache.
    const std::string cache = FolderFromEnvironment("XDG_CACHE_HOME", InHome(".cache"));
    CreateFolders(cache);
    MakePrivateFolder(cache + name);
    return cache + name + "/";
}
