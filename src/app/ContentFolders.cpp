#include "app/ContentFolders.h"

#include "common/Paths.h"
#include "content/Package.h"
#include "platform/base/Text.h"
#include "session/SkypeSession.h"

namespace {

std::string FolderNameOfUser(const std::string& handle)
{
    if (IsPlainFileName(handle))
        return handle;
    // In a form that no other handle has, since Skype's own hold no "%".
    std::string name = "%";
    for (const unsigned char character : handle)
        name += Format("%02X", character);
    return name;
}

} // namespace

std::string GetProgramDataFolder()
{
    return JoinPath(GetSpecialFolder(), "Corvantile/VV4Skype");
}

void CreateUserFolders(CSkypeSession& session, const std::string& userHandle)
{
    session.m_strUserHandle = userHandle;
    session.m_strDataFolder = JoinPath(GetProgramDataFolder(), FolderNameOfUser(userHandle));

    const auto create = [&](const char* name) {
        const std::string folder = JoinPath(session.m_strDataFolder, name);
        CreateFolders(folder);
        return folder;
    };
    create("tmp");
    session.m_strMyAvatarFolder = create("MyAvatar");
    session.m_strMyEmotionFolder = create("MyEmotion");
    session.m_strFavorVVMFolder = create("FavorVVM");
    session.m_strFavorVVSFolder = create("FavorVVS");
    session.m_strZTmpFolder = create("ZTmp");
}

int CountContentFiles(const std::string& folder, const std::string& patterns)
{
    int count = 0;
    for (const std::string& pattern : Split(patterns, ';'))
        count += ListFiles(folder, Trim(pattern)).size();
    return count;
}

void FillFavoritesOnce(const std::string& favorites, const std::string& source, const std::string& pattern, int limit)
{
    const std::string marker = JoinPath(favorites, "set.txt");
    if (FileExists(marker))
        return;
    const std::vector<std::string> files = ListFiles(source, pattern);
    const int count = std::min<int>(files.size(), limit - CountContentFiles(favorites, pattern));
    // Backwards, so that a browser, which shows the newest first, shows them by name.
    for (int i = count - 1; i >= 0; --i)
        CopyFile(files[i], JoinPath(favorites, FileNameOf(files[i])));
    ReplaceFile(marker, "1");
}

std::optional<std::string> InstallPackageContent(CSkypeSession& session, const std::string& package)
{
    // A sign-out empties only this one of the user's folders.
    if (session.m_strMyAvatarFolder.empty())
        return std::nullopt;

    // In a folder of its own, since the work folder may hold the model in use under the same name.
    const CWorkFolder workFolder;
    std::optional<std::string> installed;
    if (const std::optional<std::string> file = UnpackPackage(package, workFolder.Path())) {
        const bool isModel = KindOfFileName(*file) == ContentKind::Model;
        const std::string destination =
            JoinPath(isModel ? session.m_strMyAvatarFolder : session.m_strMyEmotionFolder, FileNameOf(*file));
        if (CopyFile(*file, destination))
            installed = destination;
        if (installed && isModel)
            session.m_contentIndex.AddContentFile(destination);
    }
    return installed;
}
