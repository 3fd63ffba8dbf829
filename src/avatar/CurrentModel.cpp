/*
 * Picks the model to show by trying candidates in order of preference, and hands it to the player.
 * The two choosing functions only return a path; the caller stores it in the session and then
 * calls LoadModel. That one needs the session's player to be set already.
 */
#include "avatar/CurrentModel.h"

#include "common/Paths.h"
#include "content/ContentKind.h"
#include "platform/base/Text.h"
#include "player/VivimorphPlayer.h"
#include "session/SkypeSession.h"

namespace {

/// Empty when "set.ini" names none. The file need not exist.
std::string DefaultAvatar()
{
    CIniProfile settings;
    settings.Open(GetProgramFile("set.ini"));
    settings.SetSection("Setting");
    const std::string name = settings.GetProfileString(kSetDefaultAvatar);
    // Backslashes in the setting are turned round, so "avatars\a.vvm" is looked for as
    // "avatars/a.vvm".
    return name.empty() ? "" : GetProgramFile(ReplaceAll(name, "\\", "/"));
}

std::string WorkingCopyOf(const CSkypeSession& session, const std::string& model)
{
    return CopyModelToTemp(model, session.m_strMyAvatarFolder, session.m_strDataFolder);
}

} // namespace

std::string ChooseStartModel(const CSkypeSession& session)
{
    std::string model = DefaultAvatar();
    if (FileExists(model))
        return WorkingCopyOf(session, model);
    return session.m_contentIndex.FindFirstModel(GetDefaultAvatarFolder(), model) ? model : GetProgramFile("empty.vvm");
}

std::string ChooseUserModel(const CSkypeSession& session)
{
    // Returned without copying, since the page stores the path of the working copy and not of the
    // original.
    if (std::string last = session.m_profile.GetProfileString(kPrefLastVVMFile); FileExists(last))
        return last;

    std::string model = DefaultAvatar();
    // The favourites are searched only when no default is named. A default that is named but not
    // there leads to the empty model.
    if (model.empty())
        session.m_contentIndex.FindFirstModel(session.m_strFavorVVMFolder, model);
    return FileExists(model) ? WorkingCopyOf(session, model) : GetProgramFile("empty.vvm");
}

bool LoadModel(CSkypeSession& session, const std::string& path)
{
    // A ".vvm2" model has to prove itself too before the emotions of the one before it go.
    if (KindOfFileName(path) != ContentKind::Model || !session.m_pPlayer->SetModelName(path))
        return false;

    session.m_bModelIsVVM2 = EndsWithNoCase(path, ".vvm2");
    // Old files are removed first, so that emotions of two models do not mix. Without a ZTmp
    // folder the model is still shown, but its emotions are not unpacked.
    if (session.m_bModelIsVVM2 && !session.m_strZTmpFolder.empty()) {
        for (const std::string& file : ListFiles(session.m_strZTmpFolder))
            RemoveFile(file);
        session.m_pPlayer->ImportVVM2(path, JoinPath(session.m_strZTmpFolder, ""));
    }
    return true;
}
