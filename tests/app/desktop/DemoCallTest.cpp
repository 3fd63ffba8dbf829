// The demo call that ./run.sh makes where there is no display, as the user's terminal shows it.
#include "platform/base/Text.h"
#include "support/Process.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string ShellWord(const std::string& text)
{
    return "'" + ReplaceAll(text, "'", "'\\''") + "'";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : Split(Trim(text), '\n'))
        lines.emplace_back(Trim(line));
    return lines;
}

} // namespace

TEST(DemoCallTest, SaysWhatItDoesAndSavesTheCallWithNothingElseOnTheTerminal)
{
    const CTempFolder folder;
    const std::string video = folder.Path("demo call.webm");
    // On a terminal of its own, as a user starts it: some programs print more to a terminal than elsewhere.
    const std::string demo = ShellWord(SourcePath("tools/demo-call")) + " " + ShellWord(video) + " " +
                             ShellWord(ProgramFolderPath("VV4Skype"));
    CProcess terminal({"script", "--quiet", "--return", "--command", demo, "/dev/null"});
    ASSERT_TRUE(WaitUntil([&] { return !terminal.IsRunning(); }, 3 * kPatience));
    ASSERT_EQ(terminal.Wait(), 0) << terminal.Output();

    EXPECT_THAT(Lines(terminal.Output()), ElementsAre(HasSubstr("makes a call"), HasSubstr("about 20 seconds"),
                                                      "What the far end saw and heard is in " + video));
    const std::optional<std::string> streams = RunCommand(
        {"ffprobe", "-v", "error", "-show_entries", "stream=codec_type,width,height", "-of", "csv=p=0", video});
    EXPECT_THAT(streams, testing::Optional(std::string("video,320,240\naudio\n")));
}
