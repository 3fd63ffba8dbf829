// The main window's rules that need no window.
#include "app/CommandLine.h"
#include "app/ControlRules.h"
#include "app/StartupChecks.h"
#include "support/Sandbox.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, IsAPackageOrACallOrNothing)
{
    const CTempFolder folder;
    // The files have to exist: the same kind of path to "missing.vv4s" yields nothing, and
    // "upper.VV4S" yields nothing although it is there, as the ending must be in lower case.
    const std::string package = folder.Write("my face.vv4s", "");
    const std::string withComma = folder.Write("a,b.vv4s", "");
    const std::optional<std::string> none;

    const struct {
        std::string line;
        std::optional<std::string> package;
        std::optional<std::string> handle;
    } cases[] = {
        {"", none, none},
        {"call, anna.b_c ", none, "anna.b_c"},
        {"a,b,c", none, none},
        {"call,anna bert", none, none},
        {"call,anna\nPING", none, none},
        {'"' + package + '"', package, none},
        {withComma, withComma, none},
        {folder.Path("missing.vv4s"), none, none},
        {folder.Write("upper.VV4S", ""), none, none},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(FindPackagePath(expected.line), expected.package) << expected.line;
        EXPECT_EQ(FindCallRequest(expected.line), expected.handle) << expected.line;
    }

    // The working directory belongs to the whole process, so it is put back before the folder
    // goes. Inside it, a bare file name has to come out as the full path.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    EXPECT_EQ(JoinCommandLine({"my face.vv4s"}), package);
    EXPECT_EQ(JoinCommandLine({"call,", "anna"}), "call, anna");
    std::filesystem::current_path(before);
}

TEST(StartupChecks, Versions)
{
    // The parts compare as numbers, so "2.10" passes where "2.9" fails. A first part too big for
    // 32 bits still passes, while "4" fails for want of a second part.
    for (const char* version : {"3.2.0.152", "3.0", "2.10", "999999999999.1"})
        EXPECT_TRUE(IsSkypeVersionSupported(version)) << version;
    for (const char* version : {"2.5.0.154", "2.9", "4", "4.", "", "x.y"})
        EXPECT_FALSE(IsSkypeVersionSupported(version)) << version;

    EXPECT_EQ(ReadPackedDirectXVersion({9, 0, 'C'}), 9u * 65536 + 3);
    EXPECT_EQ(ReadPackedDirectXVersion({9, 0, '7'}), 9u * 65536);
    EXPECT_FALSE(CheckDirectXVersion({1, 95, 'z'}));
    EXPECT_TRUE(CheckDirectXVersion({1, 96, ' '}));
}

TEST(ControlRules, AStepStopsAtTheMiddle)
{
    EXPECT_EQ(StepPosition(49, 0, 100, true), 50);
    EXPECT_EQ(StepPosition(50, 0, 100, true), 100);
    // The middle is rounded down: 65535 / 2 gives 32767.
    EXPECT_EQ(StepPosition(40000, 0, 65535, false), 32767);
    EXPECT_EQ(StepPosition(32767, 0, 65535, false), 0);
}

TEST(ControlRules, DockingNeedsAnOverlapAndRoom)
{
    const auto dock = [](int left, int skypeLeft, int skypeRight) {
        // The window is 200 wide on a screen of 1000. At 800 it just fits on the right (800 + 200
        // = 1000); from 801 it goes left, to 300 - 200 = 100. A left place of 200 - 200 = 0 is
        // refused.
        return DockedLeft(CRect::At({left, 0}, {200, 400}), {skypeLeft, 500, skypeRight, 900}, 1000);
    };
    EXPECT_EQ(dock(100, 300, 600), std::nullopt); // they only touch
    EXPECT_EQ(dock(101, 300, 600), 600);
    EXPECT_EQ(dock(700, 300, 800), 800);
    EXPECT_EQ(dock(700, 300, 801), 100);
    EXPECT_EQ(dock(700, 200, 801), std::nullopt);
}

} // namespace
