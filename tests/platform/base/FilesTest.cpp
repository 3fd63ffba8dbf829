/*
 * Tests how files are replaced, listed and found, and how private folders are chosen. A
 * replacement is first written to a draft named after the writer's process and takes the old
 * file's place only when complete. The tests therefore look at the content, the mode and the
 * folder's listing, where a forgotten draft would show.
 */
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

    // The comma keeps the CFullDisk object alive until ReplaceFile has returned, and ends it
    // before the file is read. The inner parentheses make this one macro argument.
    EXPECT_FALSE((CFullDisk(4), ReplaceFile(path, "much too long")));
    EXPECT_EQ(ReadFileText(path), "old");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(path));
}

TEST(Files, AReadOnlyFileIsLeftAsItIs)
{
    // Root may write into a file whose mode has no write bit, but the user who made it so does not want it written.
    const CTempFolder folder;
    const std::string path = folder.Write("a", "old");
    // Renaming a draft over the file needs only a writable folder, so the file's mode has to be
    // checked separately.
    chmod(path.c_str(), 0444);
    symlink("a", folder.Path("link").c_str());

    for (const char* written : {"a", "link"}) {
        EXPECT_FALSE(ReplaceFile(folder.Path(written), "new")) << written;
        EXPECT_EQ(ReadFileText(path), "old") << written;
    }
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(path, folder.Path("link")));
}

TEST(Files, AWriteReplacesTheFileThatALinkLeadsToAndKeepsItsMode)
{
    const CTempFolder folder;
    const auto modeOf = [](const std::string& path) {
        struct stat status {};
        // lstat looks at the link itself, which shows below that the links are still links.
        return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
    };
    const std::string own = folder.Write("own", "old");
    const std::string tool = folder.Write("tool", "old");
    chmod(own.c_str(), 0600);
    chmod(tool.c_str(), 0755);
    symlink("own", folder.Path("link").c_str());
    symlink(folder.Path("link").c_str(), folder.Path("chain").c_str());
    // Leads to a file that does not exist yet; writing through the link must create it in sub.
    symlink("sub/made", folder.Path("dangling").c_str());
    CreateFolders(folder.Path("sub"));
    symlink("round", folder.Path("round").c_str());
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022, a
    // new file gets 0644.
    const mode_t mask = umask(0);
    umask(mask);

    const std::tuple<const char*, const char*, mode_t> cases[] = {
        // written, replaced, its mode afterwards
        {"own", "own", S_IFREG | 0600},
        {"tool", "tool", S_IFREG | 0755},
        {"link", "own", S_IFREG | 0600},
        {"chain", "own", S_IFREG | 0600},
        {"dangling", "sub/made", S_IFREG | (0666 & ~mask)},
    };
    for (const auto& [written, replaced, mode] : cases) {
        // Each text names the path written, so three writes to "own" cannot be mistaken for one
        // another.
        EXPECT_TRUE(ReplaceFile(folder.Path(written), std::string("new ") + written)) << written;
        EXPECT_EQ(ReadFileText(folder.Path(replaced)), std::string("new ") + written) << written;
        EXPECT_EQ(modeOf(folder.Path(replaced)), mode) << written;
    }
    for (const char* link : {"link", "chain", "dangling"})
        EXPECT_TRUE(S_ISLNK(modeOf(folder.Path(link)))) << link;

    // A link to itself leads to no file, so the write fails, and the listing below leaves it out.
    EXPECT_FALSE(ReplaceFile(folder.Path("round"), "new"));
    EXPECT_THAT(ListFiles(folder.Path()),
                ElementsAre(folder.Path("chain"), folder.Path("dangling"), folder.Path("link"), own, tool));
    EXPECT_THAT(ListFiles(folder.Path("sub")), ElementsAre(folder.Path("sub/made")));
}

TEST(Files, OnlyTheDraftsOfWritersThatHaveEndedAreRemoved)
{
    // Once waitpid has collected the child, its ID belongs to a process that has surely ended.
    // _exit keeps the child from running the test program's exit handlers.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);

    const CTempFolder folder;
    // Only the full form, .draft-, process ID, dash and digits, counts as a draft, also in
    // subfolders. The row of nines exceeds 64 bits and must not be cut down to some valid ID.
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
    // A folder stays even when its name has the form of a dead draft.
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

    // The order ignores case too, as B would come before a by byte value. The folder and the pipe
    // match the pattern but are no regular files.
    EXPECT_THAT(ListFiles(folder.Path(), "*.vvm"), ElementsAre(a, b));
    EXPECT_EQ(FindIgnoringCase(folder.Path("b.vvm")), b);
    // Opening a pipe without a writer would normally block, so a reader that did not check would
    // hang here.
    EXPECT_FALSE(ReadFileBytes(folder.Path("pipe.vvm")));
}

TEST(Folders, ATemporaryFolderThatOthersCouldEnterIsNotUsed)
{
    const std::string usual = PrivateTempFolder();
    chmod(usual.c_str(), 0777);
    const std::string other = PrivateTempFolder();
    // Restores the mode so that later tests can use the usual folder again.
    chmod(usual.c_str(), 0700);

    struct stat status {};
    ASSERT_EQ(stat(other.c_str(), &status), 0);
    EXPECT_NE(other, usual);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}
