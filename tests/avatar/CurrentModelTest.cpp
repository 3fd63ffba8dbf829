/*
 * Walks two sessions, one without a user's folders and one with them, through growing sets of
 * files and settings, and checks which model each chooses at every stage.
 */
#include "avatar/CurrentModel.h"

#include "common/Paths.h"
#include "platform/base/Folders.h"
#include "session/SkypeSession.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

TEST(CurrentModel, EachChoiceFallsBackInItsOwnWay)
{
    const CTempFolder program, user;
    const std::string realProgram = ProgramPath();
    // The program path is shared by the whole process, so the real one is put back at the end.
    SetProgramPath(program.Path("VV4Skype"));

    CSkypeSession stranger, signedIn;
    signedIn.m_strDataFolder = user.Path();
    signedIn.m_strMyAvatarFolder = user.Path("MyAvatar");
    signedIn.m_strFavorVVMFolder = user.Path("FavorVVM");
    signedIn.m_profile.Open(user.Path("pref.ini"));
    CreateFolders(user.Path("tmp"));
    const auto choices = [&] { return std::pair(ChooseStartModel(stranger), ChooseUserModel(signedIn)); };
    const std::string empty = program.Path("empty.vvm");

    EXPECT_EQ(choices(), std::pair(empty, empty));

    const std::string shipped = program.Write("vvm/shipped.vvm", "");
    stranger.m_contentIndex.SetInfo("1", {"1", shipped});
    signedIn.m_contentIndex.SetInfo("2", {"2", user.Write("FavorVVM/favorite.vvm", "")});
    EXPECT_EQ(choices(), std::pair(shipped, user.Path("tmp/favorite.vvm")));

    program.Write("set.ini", "[Setting]\nDefaultAvatar=vvm\\default.vvm2\n");
    // A default that is named but missing sends the user to the empty model, not to the favorite;
    // the other session ignores it.
    EXPECT_EQ(choices(), std::pair(shipped, empty));

    program.Write("vvm/Default.vvm2", "");
    user.Write("pref.ini", "[Preference]\nLastVVMFile=" + user.Path("last.vvm"));
    // The default is found despite its different case, and the missing last file is passed over.
    EXPECT_EQ(choices(), std::pair(GetTempWorkFolder() + "Default.vvm2", user.Path("tmp/Default.vvm2")));

    const std::string last = user.Write("last.vvm", "");
    // The last file is used in place, without a copy.
    EXPECT_EQ(ChooseUserModel(signedIn), last);
    SetProgramPath(realProgram);
}
