/*
 * Checks the user folders, the first filling of the favorites and the installing of packages
 * against real files. Each test reads the outcome back from disk or from the session, and the
 * later steps of a test build on what the earlier ones left.
 */
#include "app/ContentFolders.h"

#include "content/Package.h"
#include "platform/base/Text.h"
#include "session/SkypeSession.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

TEST(ContentFolders, NoHandleLeadsOutOfTheDataFolder)
{
    std::set<std::string> folders;
    for (const char* handle : {"live:alice.b", "..", ".", "", "../bob", "/etc", "a/b", "a\\b"}) {
        CSkypeSession session;
        CreateUserFolders(session, handle);
        folders.insert(session.m_strDataFolder);
        // Even an empty or hostile handle must get a full set of six folders.
        EXPECT_EQ(ListFolders(session.m_strDataFolder).size(), 6u) << handle;
    }
    // Eight handles give eight different folders, and the next check finds exactly these in the
    // data folder, so none was shared or made elsewhere.
    EXPECT_EQ(folders.size(), 8u);
    EXPECT_THAT(ListFolders(GetProgramDataFolder()), testing::UnorderedElementsAreArray(folders));
    EXPECT_THAT(folders, testing::Contains(GetProgramDataFolder() + "/live:alice.b"));
}

TEST(ContentFolders, FavoritesAreToppedUpOnce)
{
    const CTempFolder shipped, favorites;
    for (const char* name : {"a.vvm", "b.VVM", "c.vvm", "d.vvm2"})
        shipped.Write(name, "shipped");
    favorites.Write("own.vvm", "");
    const auto fill = [&](int limit) {
        FillFavoritesOnce(favorites.Path(), shipped.Path(), "*.vvm", limit);
        return CountContentFiles(favorites.Path(), "*.vvm; *.vvm2");
    };

    // The limit counts the user's own file: own.vvm and two shipped ones make 3.
    EXPECT_EQ(fill(3), 3);
    EXPECT_EQ(ReadFileText(favorites.Path("set.txt")), "1");
    // The marker set.txt stops a second filling, even with room for more.
    EXPECT_EQ(fill(10), 3);
    RemoveFile(favorites.Path("set.txt"));
    // With the marker gone, a, b and c join own.vvm. The capital extension matches the pattern,
    // while d.vvm2 does not.
    EXPECT_EQ(fill(10), 4);
}

TEST(ContentFolders, APackageIsInstalledOnlyForAUserAndAFailureKeepsTheOlderFile)
{
    const CTempFolder folder;
    const std::string wink = ProgramFolderPath("vvs/Wink.vvs");
    const std::string script = folder.Path("script.vv4s"), broken = folder.Path("broken.vv4s");
    WritePackage(script, wink, nullptr);
    WritePackage(broken, folder.Write("Wink.vvs", "not a script"), nullptr);

    CSkypeSession session;
    // No user folders exist yet, so there is nowhere to install to.
    EXPECT_EQ(InstallPackageContent(session, script), std::nullopt);

    CreateUserFolders(session, "installer");
    EXPECT_EQ(InstallPackageContent(session, script), session.m_strMyEmotionFolder + "/Wink.vvs");
    // The broken package carries the same file name, so a careless install would overwrite the
    // good script; the bytes are compared next.
    EXPECT_EQ(InstallPackageContent(session, broken), std::nullopt);
    EXPECT_EQ(ReadFileBytes(session.m_strMyEmotionFolder + "/Wink.vvs"), ReadFileBytes(wink));

    std::string indexed;
    const std::optional<std::string> model = InstallPackageContent(session, ProgramFolderPath("samples/Bao.vv4s"));
    // The index must know the new model straight after the install, without a separate refresh.
    EXPECT_TRUE(session.m_contentIndex.FindFirstModel(session.m_strMyAvatarFolder, indexed));
    EXPECT_EQ(model, indexed);
    RemoveTree(session.m_strDataFolder);
}
