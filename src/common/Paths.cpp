/*
 * Builds the program's paths from its own location, the user's folders and a private temporary
 * folder, creating the user and temporary ones when asked. Models and scripts go through one
 * copying routine, which makes the new copy first and clears the older ones away after it. Random
 * ids name the work folders and the script copies, which keeps two of them from meeting under one
 * name.
 */
#include "common/Paths.h"

#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/shell/Shell.h"

#include <sys/random.h>

namespace {

std::string CopyToTemp(const std::string& source, const std::string& ownFolder, const std::string& dataFolder,
                       const std::string& prefix, const std::string& pattern)
{
    const std::string folder = ownFolder.empty() ? GetTempWorkFolder() : JoinPath(dataFolder, "tmp/");
    const std::string copy = folder + prefix + FileNameOf(source);
    // A source that already is the copy is not copied onto itself. A failed copy returns before
    // the cleanup, so the older copies stay.
    if (!IsSameFile(source, copy) && !CopyFile(source, copy))
        return source;

    // The second pass takes the pattern with a "2" added: "*.vvm", then "*.vvm2". The new copy is
    // spared, and so is the source when it lies in this folder itself.
    for (const std::string& generation : {pattern, pattern + "2"})
        for (const std::string& older : ListFiles(folder, generation))
            if (older != copy && !IsSameFile(older, source))
                RemoveFile(older);
    return copy;
}

} // namespace

std::string GetExeFileName()
{
    return FileNameOf(ProgramPath());
}

std::string GetExeFolder()
{
    return FolderOf(ProgramPath());
}

std::string GetProgramFile(const std::string& name)
{
    return FindIgnoringCase(GetExeFolder() + name);
}

std::string GetTempWorkFolder()
{
    const std::string folder = PrivateTempFolder() + "ZQTMP/VV4Skype/";
    CreateFolders(folder);
    return folder;
}

CWorkFolder::CWorkFolder() : m_strPath(GetTempWorkFolder() + NewGuidString())
{
    CreateFolders(m_strPath);
}

CWorkFolder::~CWorkFolder()
{
    RemoveTree(m_strPath);
}

std::string CWorkFolder::Path(const std::string& name) const
{
    return name.empty() ? m_strPath : JoinPath(m_strPath, name);
}

std::string GetDefaultAvatarFolder()
{
    return GetProgramFile("vvm");
}

std::string GetDefaultEmotionFolder()
{
    return GetProgramFile("vvs");
}

std::string GetSpecialFolder()
{
    CreateFolders(UserDataFolder());
    return GetParentFolder(UserDataFolder());
}

std::string GetMyDocumentsFolder()
{
    const std::string folder = UserDocumentsFolder();
    return CreateFolders(folder) ? folder : "";
}

std::string GetParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "/a/b" gives "/a"; "/a" gives an empty text, as does a path without a slash.
    return slash == path.npos ? "" : path.substr(0, slash);
}

std::string CopyModelToTemp(const std::string& source, const std::string& ownModelsFolder,
                            const std::string& dataFolder)
{
    return CopyToTemp(source, ownModelsFolder, dataFolder, "", "*.vvm");
}

std::string CopyScriptToTemp(const std::string& source, const std::string& ownScriptsFolder,
                             const std::string& dataFolder)
{
    return CopyToTemp(source, ownScriptsFolder, dataFolder, NewGuidString(), "*.vvs");
}

std::string NewGuidString()
{
    uint8_t bytes[16] = {};
    if (getentropy(bytes, sizeof bytes) == 0) {
        // The high bits are fixed and the random low ones kept: 0xAB in byte 6 becomes 0x4B, 0xFF
        // in byte 8 becomes 0xBF.
        bytes[6] = 0x40 | (bytes[6] & 0x0F); // the version and the variant of a random GUID
        bytes[8] = 0x80 | (bytes[8] & 0x3F);
    }
    std::string id;
    for (const uint8_t byte : bytes)
        id += Format("%.2X", byte);
    return id;
}

void OpenWithShell(const std::string& address)
{
    OpenWithDesktop(address);
}
