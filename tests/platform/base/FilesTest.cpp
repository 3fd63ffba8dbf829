#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "support/FullDisk.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;

TEST(Files, AFailedWriteKeepsTheOlderFileAndLeavesNothingBehind)
{
    const CTempFolder folder;
    const std::string path = folder.Write("a", "old");

    EXPECT_FALSE((CFullDisk(4), ReplaceFile(path, "much too long")));
    EXPECT_EQ(ReadFileText(path), "old");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(path));
}

TEST(Files, OnlyTheDraftsOfWritersThatHaveEndedAreRemoved)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);

    const CTempFolder folder;
    const std::pair<std::string, bool> files[] = {
        // name, removed
        {".draft-" + gone + "-0", true},
        {"a/b/.draft-" + gone + "-12", true},
        {FileNameOf(DraftPathFor(folder.Path("a.vvm"))), false}, // a live writer's
        {".draft-" + gone, false},
        {".draft-" + gone + "-1x", false},
        {".draft-99999999999999999999-1", false},
        {"draft-" + gone + "-0", false},
        {"a.vvm", false},
    };
    for (const auto& [name, removed] : files)
        folder.Write(name, "x");
    CreateFolders(folder.Path(".draft-" + gone + "-5"));

    RemoveDeadDrafts(folder.Path());
    for (const auto& [name, removed] : files)
        EXPECT_EQ(FileExists(folder.Path(name)), !removed) << name;
    EXPECT_TRUE(FolderExists(folder.Path(".draft-" + gone + "-5")));
}

TEST(Files, NamesAreFoundInAnyCaseAndOnlyFilesAreRead)
{
    const CTempFolder folder;
    const std::string b = folder.Write("B.VVM", "");
    const std::string a = folder.Write("a.vvm", "");
    folder.Write("sub.vvm/c.vvm", "");
    mkfifo(folder.Path("pipe.vvm").c_str(), 0600);

    EXPECT_THAT(ListFiles(folder.Path(), "*.vvm"), ElementsAre(a, b));
    EXPECT_EQ(FindIgnoringCase(folder.Path("b.vvm")), b);
    EXPECT_FALSE(ReadFileBytes(folder.Path("pipe.vvm")));
}

TEST(Folders, ATemporaryFolderThatOthersCouldEnterIsNotUsed)
{
    const std::string usual = PrivateTempFolder();
    chmod(usual.c_str(), 0777);
    const std::string other = PrivateTempFolder();
    chmod(usual.c_str(), 0700);

    struct stat status {};
    ASSERT_EQ(stat(other.c_str(), &status), 0);
    EXPECT_NE(other, usual);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}
