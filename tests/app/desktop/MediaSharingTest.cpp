// Media sharing as a user works it, seen and heard by other programs on the virtual camera and the call's port.
#include "app/ResourceIds.h"
#include "platform/base/Text.h"
#include "support/MediaFiles.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"
#include "video/sharing/SharingSubPage.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Drives the running program through its windows and checks what comes out of it: frames read from
// the virtual camera, tones measured on the call's port and commands in the client's log. A test
// starts the program, places a call where sound or video commands matter, puts generated files on
// a list and presses the buttons. StartCall has to come before any use of m_port, which it fills.
// Where the size of the picture changes, a test first waits for the offered format and then makes
// a new camera reader, because a reader keeps the size that it found.
const UiQuery kOpen{kMediaPage, 1100}, kType{kMediaPage, 1101}, kLoop{kMediaPage, 1103}, kPlay{kMediaPage, 1104},
    kSlider{kMediaPage, 1105};

constexpr Rgb kRed = {255, 0, 0}, kBlue = {0, 0, 255}, kBlack = {0, 0, 0};
// Controls of the settings dialog, so they are looked up together with kSettings and not with the
// media page.
constexpr int kRefreshTime = 1128, kHighQuality = 1131;
/// Until a slider is moved: half the volume, and half of the mix.
constexpr double kMediaLevel = kMediaToneAmplitude * 0.5 * 0.5;

/// Whether the test picture fills the width of a 320x240 frame, with black bars of 30 rows.
bool ShowsLetterbox(const CameraFrame& frame)
{
    // A 320x180 picture leaves (240 - 180) / 2 = 30 rows above and below, so it covers rows 30 to
    // 209. Rows 27 and 212 must be black, rows 33 and 207 coloured; a picture stretched over the
    // whole frame would fail at the first two. Column 80 lies in the left half, hence quarters 0
    // and 2.
    return frame.size == CSize{320, 240} && frame.Shows(kTestCameraQuarters, 12) && frame.At(80, 27).IsNear(kBlack) &&
           frame.At(80, 33).IsNear(kTestCameraQuarters[0], 12) && frame.At(80, 212).IsNear(kBlack) &&
           frame.At(80, 207).IsNear(kTestCameraQuarters[2], 12);
}

// Listens in pieces of 0.3 s until the amplitude at this frequency is within an eighth of
// kMediaLevel of the level asked for, and gives false when the wait runs out. Level 0 asks that
// this tone be gone, while others may go on.
bool HearsTone(CListener& listener, int hertz, double level)
{
    return WaitUntil(
        [&] { return std::abs(ToneAmplitude(listener.Listen(0.3), hertz, kCallRate) - level) < kMediaLevel / 8; });
}

// Holds the steps that the tests share. The Await helpers return once the window shows the state
// asked for, which keeps a test from acting on a state that is still to come.
class MediaSharingTest : public CProgramTest {
protected:
    // The message of the empty list shows that the page is up, so that a drop which follows has
    // its target.
    void StartOnMediaPage()
    {
        StartAttached();
        m_ui.ShowTab(kMainWindow, 2);
        m_ui.Await(Text("ID_MEDIASHARING_NOMEDIAFILE_MSG"));
    }

    /// Its id.
    int StartCall()
    {
        const int call = PlaceCall();
        EXPECT_TRUE(m_log->WaitFor(Format("ALTER CALL %d START_VIDEO_SEND", call)));
        // Filled once the call's video has been asked for. Before that the optional is empty and
        // must not be dereferenced.
        m_port.emplace();
        return call;
    }

    // The paths must not be empty, and the first must be a file that the list accepts, because its
    // name is what the wait looks for. A file that is to be left out goes further back.
    void List(const std::vector<std::string>& paths)
    {
        m_ui.Drop(kMediaList, paths);
        m_ui.Await(FileNameOf(paths.front()));
    }

    // Takes the lines as they stand, without waiting, so a caller first awaits a sign that the
    // list has changed. The message of an empty list counts as a line too.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const UiElement& element : m_ui.Elements()) {
            if (element.kind == "item")
                lines.push_back(element.text);
        }
        return lines;
    }

    /// In the file dialog that is opening.
    void ChooseFile(const std::string& path) const
    {
        const UiQuery name = UiQuery::OfKind("QLineEdit");
        m_ui.Click(name);
        // xdotool types into whatever has the focus, so keys sent before the field is active would
        // go elsewhere.
        m_ui.Await(name.Where([](auto& found) { return found.active; }));
        RunCommand({"xdotool", "type", "--delay", "5", path});
        // The dialog may already have gone into the folders of the path, and show only what is left of it.
        m_ui.Await(name.Where(
            [&](auto& found) { return path.ends_with(found.text) && found.text.ends_with(FileNameOf(path)); }));
        // Pressed once the field holds the whole name; earlier it would confirm half a path.
        PressKeys("Return");
    }

    std::string MakePicture(const std::string& name, const std::string& size, const std::string& color) const
    {
        // Writing an empty file first gives the path, also inside a folder such as "one", and
        // convert then overwrites it with one plain colour in the format of the extension.
        const std::string path = m_folder.Write(name, "");
        RunCommand({"convert", "-size", size, "xc:" + color, path});
        return path;
    }

    // The tip tells a button's state: Play carries ID_PLAY while nothing plays and ID_PAUSE while
    // something does.
    void AwaitTip(const UiQuery& button, const std::string& key) const
    {
        m_ui.Await(button.Where([tip = Text(key)](auto& found) { return found.tip == tip; }));
    }
    void AwaitEnabled(const UiQuery& control, bool enabled) const
    {
        m_ui.Await(control.Where([=](auto& found) { return found.enabled == enabled; }));
    }
    void AwaitSelected(const std::string& line) const
    {
        m_ui.Await(UiQuery(line).Where([](auto& found) { return found.checked; }));
    }
    // Both ends belong to the range. The slider counts in seconds, so the middle of a 200 s file
    // is 100.
    void AwaitPosition(int least, int most) const
    {
        m_ui.Await(kSlider.Where([=](auto& found) { return found.value >= least && found.value <= most; }));
    }

    CTempFolder m_folder;
    std::optional<CPortListener> m_port;
};

TEST_F(MediaSharingTest, VideosOfEveryFormatReachTheCallBesideTheMicrophone)
{
    // 440 Hz is none of the files' frequencies, so microphone and video can be measured apart in
    // one signal.
    const CMicrophoneSound microphone(Tone(440, 16000, 200, 48000), 48000);
    // The names hold what a URL or a narrow character set would alter: "#", "%20", Cyrillic and
    // Japanese letters; one extension is in capitals. A frequency for each file lets the sound
    // tell which of them plays.
    const std::pair<std::string, int> files[] = {
        {"a #1.avi", 700}, {"b 100%20.mpg", 1000}, {"c видео.mpeg", 1300}, {"d 動画.WMV", 1600}};
    std::vector<std::string> paths;
    for (const auto& [name, hertz] : files)
        paths.push_back(MakeMediaFile(m_folder.Path(name), {.seconds = 40, .size = {320, 180}, .hertz = hertz}));
    StartOnMediaPage();
    StartCall();
    List(paths);
    // One reader can serve the whole loop, since each of these videos is expected at the same
    // 320x240.
    const CCameraReader reader;

    for (const auto& [name, hertz] : files) {
        SCOPED_TRACE(name);
        m_ui.Click(name, Mouse::Left, 2);
        EXPECT_TRUE(reader.WaitForFrame(ShowsLetterbox));
        EXPECT_TRUE(HearsTone(*m_port, hertz, kMediaLevel));
        EXPECT_TRUE(HearsTone(*m_port, 440, 6000));
        m_ui.Click(kMediaStop);
        // After a stop the camera must show something else than the video, and not a black frame
        // either.
        EXPECT_TRUE(reader.WaitForFrame([](auto& frame) { return !ShowsLetterbox(frame) && !frame.IsBlack(); }));
        // Asks for the file's tone alone to vanish, since the microphone goes on and the port is
        // never silent here.
        EXPECT_TRUE(HearsTone(*m_port, hertz, 0));
    }
}

TEST_F(MediaSharingTest, PauseSeekAndTheEndOfAnItem)
{
    StartOnMediaPage();
    StartCall();
    // The second file is silent, so the selected line and the slider have to tell that it plays.
    List({MakeMediaFile(m_folder.Path("a.avi"), {.seconds = 200, .size = {64, 48}, .hertz = 700}),
          MakeMediaFile(m_folder.Path("b silent.wmv"), {.seconds = 200, .size = {64, 48}, .hertz = 0})});
    // The middle of the thumb travels over the slider's width less one thumb length, so half a
    // length is taken off at each end before the percentage is applied. With a slider 210 wide and
    // a thumb of 10, 50 percent would lie 5 + 100 = 105 from the left edge.
    const auto clickSlider = [&](int percent) {
        const CRect rect = m_ui.Await(kSlider).rect.Inflated(-CSliderCtrl::kThumbLength / 2, 0);
        ClickAt({rect.left + rect.Width() * percent / 100, rect.Center().y});
    };

    m_ui.Click(kPlay);
    EXPECT_TRUE(HearsTone(*m_port, 700, kMediaLevel));
    clickSlider(50);
    // The click lands at about 100; asking for 102 or more also proves that the video plays on
    // after the seek.
    AwaitPosition(102, 110);
    m_ui.Click(kPlay);
    EXPECT_TRUE(m_port->WaitForSilence());
    const int pausedAt = m_ui.Await(kSlider).value;
    m_ui.Click(kPlay);
    // One second more shows that it moves again, and the upper end that it has not jumped. A start
    // from the beginning would lie far below, as the pause came after 102.
    AwaitPosition(pausedAt + 1, pausedAt + 10);
    EXPECT_TRUE(HearsTone(*m_port, 700, kMediaLevel));

    // 99 percent of 200 s leaves about 2 s, after which the next item has to start by itself, from
    // its beginning.
    clickSlider(99);
    AwaitSelected("b silent.wmv");
    AwaitPosition(1, 50);
    clickSlider(99);
    // Without the loop the end of the last item ends the playing, which the disabled Stop button
    // shows.
    AwaitEnabled(kMediaStop, false);

    m_ui.Click(kLoop);
    m_ui.Click(kPlay);
    AwaitPosition(1, 50);
    // The last item is playing again, now with the loop on, so its end has to lead back to the
    // first.
    clickSlider(99);
    AwaitSelected("a.avi");
    AwaitPosition(1, 50);

    // Another source stops the video; the program ends while the next one plays.
    m_ui.Click(Text("ID_DESKTOPSHARING_TITLE"));
    EXPECT_TRUE(m_port->WaitForSilence());
    m_ui.Click(Text("ID_MEDIASHARING_TITLE"));
    m_ui.Click(kPlay);
    EXPECT_TRUE(HearsTone(*m_port, 700, kMediaLevel));
}

TEST_F(MediaSharingTest, AutoGivesTheCallTheFormatOfEachKindThatStarts)
{
    StartOnMediaPage();
    const int call = StartCall();
    List({MakeMediaFile(m_folder.Path("a.avi"), {.seconds = 100, .hertz = 0}), MakePicture("b.bmp", "400x300", "red")});
    // A fresh log starts the counting at zero and leaves out the command with which StartCall
    // began the video.
    m_log.emplace();
    const std::string stop = Format("ALTER CALL %d STOP_VIDEO_SEND", call);
    const std::string start = Format("ALTER CALL %d START_VIDEO_SEND", call);
    // A reader of our own that came before the call's video has restarted would keep the camera at its old size.
    const auto shows = [&](int starts, const std::string& format,
                           const std::function<bool(const CameraFrame&)>& picture) {
        // The order matters: first the call's restart, then the format on offer, and only then a
        // new reader. The count is the total since the log was renewed, so it rises by one with
        // each change.
        return m_log->WaitFor(start, starts) && WaitUntil([&] { return OfferedFormat() == format; }) &&
               CCameraReader().WaitForFrame(picture);
    };
    // A 400x300 picture is not enlarged: centred in 800x600 it begins at (800 - 400) / 2 = 200 and
    // (600 - 300) / 2 = 150, so column 199 is still black.
    const auto red = [](const CameraFrame& frame) {
        return frame.size == CSize{800, 600} && frame.At(200, 150).IsNear(kRed) && frame.At(199, 150).IsNear(kBlack);
    };
    const auto video = [](const CameraFrame& frame) {
        return frame.size == CSize{320, 240} && frame.Shows(kTestCameraQuarters, 12);
    };

    m_ui.Click("b.bmp");
    m_ui.Click(kPlay);
    EXPECT_TRUE(shows(1, "800x600 at 1", red));
    m_ui.Click("a.avi", Mouse::Left, 2); // whether the slide has ended or not
    EXPECT_TRUE(shows(2, "320x240 at 20", video));
    // Play while the video plays only stops it; the second press starts the picture.
    m_ui.Click("b.bmp");
    m_ui.Click(kPlay);
    // Without this wait the second press could come before the first has taken effect.
    AwaitTip(kPlay, "ID_PLAY");
    m_ui.Click(kPlay);
    EXPECT_TRUE(shows(3, "800x600 at 1", red));
    std::vector<std::string> commands = m_log->Commands();
    // Keeps the two commands under test, so that others in between do not disturb the comparison
    // of the order.
    std::erase_if(commands, [&](auto& command) { return command != stop && command != start; });
    EXPECT_THAT(commands, ElementsAre(stop, start, stop, start, stop, start)) << "one restart for each change";

    // Another source resets the device, and the page's fields do not follow.
    m_ui.Click(Text("ID_DESKTOPSHARING_TITLE"));
    EXPECT_TRUE(shows(4, "320x240 at 20", [](auto&) { return true; }));
    m_ui.Click(Text("ID_MEDIASHARING_TITLE"));
    m_ui.Click(kPlay);
    EXPECT_TRUE(shows(5, "800x600 at 1", red));
}

TEST_F(MediaSharingTest, PlayGivesTheCameraTheFormatThatThePageShows)
{
    constexpr Rgb kWhite = {255, 255, 255};
    StartOnMediaPage();
    // Dark but for a flash at 6 s, which a frame every 4 s misses: those are taken at 0.04, 4.04 and 8.04.
    List({MakeMediaFile(m_folder.Path("flash.avi"), {.seconds = 12, .hertz = 0, .flashAt = 6}),
          MakePicture("red.bmp", "400x300", "red")});
    const auto choose = [&](int button, const std::string& item) {
        // Resolution and frame rate open a menu whose items read "title: value". Auto has no menu,
        // which an empty item stands for.
        m_ui.Click({kMediaPage, button});
        if (!item.empty())
            m_ui.Click(Text(button == IDC_RESOLUTION ? "ID_DESKTOPSHARING_RESOLUTION" : "ID_DESKTOPSHARING_FRAMERATE") +
                       ": " + item);
    };
    // The cases share one run of the program and build on one another: the last one relies on the
    // level that Auto left behind, so they cannot be reordered freely.
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> choices; ///< a button, and the item of its menu
        std::string item;
        CSize size;
        // Depends on size and level together: HIGH gives 20 at 320x240, 8 at 640x480 and 6 at
        // 800x600, while LOW gives 10 at 320x240.
        int rate;
        Rgb color; ///< in the middle of the frame
    } cases[] = {
        {"a size and a rate by hand",
         {{IDC_RESOLUTION, "640x480"}, {IDC_FRAME_RATE, Text("ID_HIGH")}},
         "flash.avi",
         {640, 480},
         8,
         kWhite},
        {"a size by hand after a rate",
         {{IDC_RESOLUTION, "1024x768"}, {IDC_FRAME_RATE, Text("ID_LOW")}, {IDC_RESOLUTION, "320x240"}},
         "flash.avi",
         {320, 240},
         10,
         kWhite},
        {"Auto after a rate by hand",
         {{IDC_RESOLUTION, "1024x768"}, {IDC_FRAME_RATE, Text("ID_LOW")}, {IDC_AUTO, ""}},
         "flash.avi",
         {320, 240},
         20,
         kWhite},
        // Auto has left the level at the video's, HIGH.
        {"a size by hand", {{IDC_RESOLUTION, "800x600"}}, "red.bmp", {800, 600}, 6, kRed},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        for (const auto& [button, item] : test.choices)
            choose(button, item);
        // Another source resets the device, and the page's fields do not follow.
        m_ui.Click(Text("ID_DESKTOPSHARING_TITLE"));
        // Proves that the device has left the format chosen above, so that a match further down is
        // the work of Play.
        ASSERT_TRUE(WaitUntil([] { return OfferedFormat() == "320x240 at 20"; }));
        m_ui.Click(Text("ID_MEDIASHARING_TITLE"));

        m_ui.Click(test.item, Mouse::Left, 2);
        const std::string format = Format("%dx%d at %d", test.size.cx, test.size.cy, test.rate);
        EXPECT_TRUE(WaitUntil([&] { return OfferedFormat() == format; }));
        // For the video the white middle also shows that frames are taken at the new rate: one
        // every 4 s would pass over the flash.
        EXPECT_TRUE(CCameraReader().WaitForFrame([&](const CameraFrame& frame) {
            return frame.size == test.size && frame.At(test.size.cx / 2, test.size.cy / 2).IsNear(test.color);
        }));
    }
}

TEST_F(MediaSharingTest, AResumeGoesOnWhereThePauseLeftOff)
{
    StartOnMediaPage();
    StartCall();
    List({MakeMediaFile(m_folder.Path("beep.avi"), {.seconds = 30, .size = {64, 48}, .hertz = 700, .flashAt = 5})});
    // The largest size chosen by hand takes a frame every 4 s: at 0.04 and 4.04, before the beep.
    m_ui.Click({kMediaPage, IDC_RESOLUTION});
    m_ui.Click(Text("ID_DESKTOPSHARING_RESOLUTION") + ": 1024x768");
    m_ui.Click({kMediaPage, IDC_FRAME_RATE});
    m_ui.Click(Text("ID_DESKTOPSHARING_FRAMERATE") + ": " + Text("ID_LOW"));
    // The window is short, as the beep is, and half the level is enough to tell the beep from
    // silence.
    const auto beeps = [&] { return ToneAmplitude(m_port->Listen(0.1), 700, kCallRate) > kMediaLevel / 2; };

    m_ui.Click(kPlay);
    ASSERT_TRUE(WaitUntil(beeps));
    // Waits for the first beep to end, so that its rest is not taken for a second one after the
    // resume.
    ASSERT_TRUE(m_port->WaitForSilence());
    m_ui.Click(kPlay);
    AwaitTip(kPlay, "ID_PLAY");
    m_ui.Click(kPlay);
    bool beepedAgain = false;
    // Each poll listens before it looks at the slider, and a beep once heard stays noted. Going
    // back to the frame at 4.04 would play the beep at 5 again before the slider reaches 8.
    EXPECT_TRUE(WaitUntil([&] { return (beepedAgain |= beeps()) || m_ui.Await(kSlider).value >= 8; }));
    EXPECT_FALSE(beepedAgain);
}

TEST_F(MediaSharingTest, ASlideshowAdvancesAndIsSentAgainAtANewSize)
{
    // Written before the program starts, which then finds the slide time among its settings.
    WriteSettings({"ReflashTime=5"});
    StartOnMediaPage();
    // Namesakes, one of them at the end of a long path.
    const std::string deep = std::string(200, 'x') + "/" + std::string(200, 'y');
    List({MakePicture("one/slide.bmp", "1000x200", "red"), MakePicture(deep + "/slide.bmp", "100x100", "blue")});
    // The area is where the picture should lie, with right and bottom just outside it. Two
    // opposite corners must have the colour, and the rows directly above and below must be black.
    const auto shows = [](CSize size, const CRect& area, Rgb color) {
        const auto isWanted = [&](const CameraFrame& frame) {
            return frame.size == size && frame.At(area.left, area.top).IsNear(color) &&
                   frame.At(area.right - 1, area.bottom - 1).IsNear(color) &&
                   frame.At(area.left, area.top - 1).IsNear(kBlack) && frame.At(area.left, area.bottom).IsNear(kBlack);
        };
        return CCameraReader().WaitForFrame(isWanted).has_value();
    };

    m_ui.Click(kLoop);
    m_ui.Click(kPlay);
    AwaitTip(kPlay, "ID_PAUSE");
    AwaitEnabled({kMediaPage, IDC_FRAME_RATE}, false);
    // The 100x100 picture keeps its size and is centred: (800 - 100) / 2 = 350 and (600 - 100) / 2
    // = 250.
    EXPECT_TRUE(shows({800, 600}, {350, 250, 450, 350}, kBlue));
    // 1000x200 is shrunk by 0.8 to 800x160, which leaves (600 - 160) / 2 = 220 rows above it.
    EXPECT_TRUE(shows({800, 600}, {0, 220, 800, 380}, kRed));

    m_ui.Click(UiQuery("slide.bmp"), Mouse::Left, 2);
    AwaitEnabled(kMediaStop, false);
    m_ui.Click({kMediaPage, IDC_RESOLUTION});
    m_ui.Click(Text("ID_DESKTOPSHARING_RESOLUTION") + ": 640x480");
    m_ui.Await(UiQuery(kMediaPage, IDC_AUTO).Where([](auto& found) { return !found.checked; }));
    // At the new size the factor is 0.64: the picture becomes 640x128 and begins at row (480 -
    // 128) / 2 = 176.
    EXPECT_TRUE(shows({640, 480}, {0, 176, 640, 304}, kRed));
}

TEST_F(MediaSharingTest, TheListIsFilledByDropsAndTheDialogAndFiltered)
{
    // Chooses a kind from the menu and waits until the button's tip names it before it reads the
    // lines, which Lines does without waiting. The text alone could match something else, hence
    // the check for a menu item.
    const auto filter = [&](const std::string& key) {
        m_ui.Click(kType);
        m_ui.Click(UiQuery(Text(key)).Where([](auto& found) { return found.kind == "menu item"; }));
        AwaitTip(kType, key);
        return Lines();
    };
    StartOnMediaPage();
    AwaitEnabled(kPlay, false);
    EXPECT_THAT(m_ui.ClippedTexts(), ElementsAre());

    List({m_folder.Write("b.JPG", ""), m_folder.Write("notes.txt", ""), m_folder.Write("A.gif", "")});
    AwaitEnabled(kPlay, true);
    // The text file is left out, and the order ignores case: by character codes "A" would come
    // first as well, but the files were dropped the other way round.
    EXPECT_THAT(Lines(), ElementsAre("A.gif", "b.JPG"));
    // Neither a drop without any media file nor a cancelled dialog may change the list, which the
    // two filters below confirm.
    m_ui.Drop(kMediaList, {m_folder.Path("notes.txt")});
    m_ui.Click(kOpen);
    m_ui.Click("Cancel");
    EXPECT_THAT(filter("ID_VIDEO"), ElementsAre(Text("ID_MEDIASHARING_NOMEDIAFILE_MSG")));
    EXPECT_THAT(filter("ID_IMAGE"), ElementsAre("A.gif", "b.JPG"));
    AwaitEnabled(kPlay, false);

    m_ui.Click(kOpen);
    // The file is a video while the list is set to pictures, and still it has to appear and be
    // selected.
    ChooseFile(m_folder.Write("films/c.avi", ""));
    AwaitSelected("c.avi");
    EXPECT_THAT(Lines(), ElementsAre("c.avi"));
    EXPECT_THAT(*ReadFileText(UserFolder() + "pref.ini"), HasSubstr("MediaFolderDir=" + m_folder.Path("films")));
}

TEST_F(MediaSharingTest, BadFilesLeaveThePageWorking)
{
    const std::string good = MakeMediaFile(m_folder.Path("good.avi"), {.seconds = 60, .size = {320, 180}});
    const std::string picture = *ReadFileText(MakePicture("whole.jpg", "300x300", "red"));
    // Files that are empty, cut in half or of another kind than their extension says.
    // "deleted.avi" must stay first, since it is removed through front() below.
    const std::vector<std::string> bad = {
        m_folder.Write("deleted.avi", ""),   m_folder.Write("empty.wmv", ""),
        m_folder.Write("empty.bmp", ""),     m_folder.Write("half.jpg", picture.substr(0, picture.size() / 2)),
        m_folder.Write("jpeg.mpg", picture), m_folder.Write("video.gif", *ReadFileText(good))};
    StartOnMediaPage();
    std::vector<std::string> paths = bad;
    paths.push_back(good);
    List(paths);
    // Removed after the list has taken it in, so that the failure comes when it is played.
    RemoveFile(bad.front());

    for (const std::string& path : bad) {
        m_ui.Click(FileNameOf(path), Mouse::Left, 2);
        // The selection shows that the page still reacts; whether it can still play is settled by
        // the good file at the end.
        AwaitSelected(FileNameOf(path));
    }
    // The pictures have made the device larger; a reader that came before the video would keep it so.
    m_ui.Click("good.avi", Mouse::Left, 2);
    ASSERT_TRUE(WaitUntil([] { return OfferedFormat() == "320x240 at 20"; }));
    EXPECT_TRUE(CCameraReader().WaitForFrame(ShowsLetterbox));
}

TEST_F(MediaSharingTest, MusicPlaysThroughItsListIntoTheCallAndStartsOver)
{
    StartAttached();
    StartCall();
    AwaitEnabled(IDC_MUSIC_PLAY, false);
    // The names run backwards from z to x, so the tones that follow show that the order of the
    // drop counts and not the alphabet. The text file has to be skipped.
    m_ui.Drop(IDC_MUSIC_CHOOSE, {MakeMusicFile(m_folder.Path("z #1.MP3"), 3, 700), m_folder.Write("notes.txt", ""),
                                 MakeMusicFile(m_folder.Path("y 50%.wav"), 3, 1000, {"-c:a", "pcm_u8"}),
                                 MakeMusicFile(m_folder.Path("x музыка.wma"), 3, 1300)});
    m_ui.Click(IDC_MUSIC_PLAY);
    // The second 700 is the first file again, after the end of the list.
    for (const int hertz : {700, 1000, 1300, 700})
        ASSERT_TRUE(HearsTone(*m_port, hertz, kMediaLevel)) << hertz;

    m_ui.Click(IDC_MUSIC_CHOOSE);
    ChooseFile(MakeMusicFile(m_folder.Path("long/a.wav"), 100, 500));
    // Choosing another file ends the music without starting the new one.
    AwaitEnabled(IDC_MUSIC_STOP, false);
    EXPECT_THAT(*ReadFileText(UserFolder() + "pref.ini"), HasSubstr("MusicFolderDir=" + m_folder.Path("long")));
    // The first round ends with a second press of Play, which pauses, the other with Stop. Silence
    // has to follow both, and the next press of Play has to bring the tone back.
    for (const int button : {IDC_MUSIC_PLAY, IDC_MUSIC_STOP}) {
        m_ui.Click(IDC_MUSIC_PLAY);
        EXPECT_TRUE(m_port->WaitForTone(500, kMediaLevel, 2));
        m_ui.Click(button);
        EXPECT_TRUE(m_port->WaitForSilence());
    }
    m_ui.Click(IDC_MUSIC_PLAY);
    AwaitTip(IDC_MUSIC_PLAY, "ID_PAUSE");
}

TEST_F(MediaSharingTest, MusicThatCannotBePlayedIsNamed)
{
    StartAttached();
    const std::string empty = m_folder.Write("empty.mp3", "");
    // The good file lasts half a second, so the empty one is reached by itself and the message has
    // to name that one.
    m_ui.Drop(IDC_MUSIC_CHOOSE, {MakeMusicFile(m_folder.Path("a.wav"), 0.5, 700), empty});
    m_ui.Click(IDC_MUSIC_PLAY);
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), empty + ", " + Text("ID_INVALIDFILE_MSG"));
    AwaitEnabled(IDC_MUSIC_PLAY, false);

    const std::string deleted = MakeMusicFile(m_folder.Path("deleted.mp3"), 1, 700);
    m_ui.Drop(IDC_MUSIC_CHOOSE, {deleted});
    AwaitEnabled(IDC_MUSIC_PLAY, true);
    // Deleted once Play is enabled, so the list has accepted the file before it goes missing.
    RemoveFile(deleted);
    m_ui.Click(IDC_MUSIC_PLAY);
    EXPECT_THAT(m_ui.AnswerMessage(IDOK), HasSubstr(deleted));
}

TEST_F(MediaSharingTest, ASlideTimeChosenInTheSettingsHoldsForTheNextSlideshow)
{
    WriteSettings({"ReflashTime=20"});
    StartOnMediaPage();
    List({MakePicture("red.bmp", "800x600", "red"), MakePicture("blue.bmp", "800x600", "blue")});
    m_ui.Click({kMainWindow, IDC_SETTINGS});
    m_ui.ShowTab(kSettings, 3);
    EXPECT_EQ(m_ui.Await({kSettings, kRefreshTime}).text, "20");
    m_ui.Choose({kSettings, kRefreshTime}, "5");
    m_ui.Click({kSettings, kSettingsOk});
    m_ui.AwaitGone(kSettings);

    m_ui.Click(kLoop);
    m_ui.Click(kPlay);
    // Four slides fit into one wait at the time chosen, and not at the time stored.
    int slides = 0;
    Rgb shown;
    // The predicate remembers the last colour and counts a slide when another fills the frame.
    // Red, blue, red, blue takes three changes: 15 s at 5 s a slide, 60 s at the stored 20.
    EXPECT_TRUE(CCameraReader().WaitForFrame([&](const CameraFrame& frame) {
        for (const Rgb color : {kRed, kBlue})
            if (color != shown && frame.Shows({color, color, color, color}))
                shown = color, ++slides;
        return slides == 4;
    }));
}

TEST_F(MediaSharingTest, ASlideTimeEditedByHandBelowWhatTheSettingsOfferLastsTheShortestOffered)
{
    WriteSettings({"ReflashTime=0"});
    StartOnMediaPage();
    List({MakePicture("red.bmp", "800x600", "red"), MakePicture("blue.bmp", "800x600", "blue")});
    m_ui.Click(kLoop);
    m_ui.Click(kPlay);
    const CCameraReader camera;
    const auto shows = [&](Rgb color) {
        // There may be no frame yet, so the newest one is tested before it is used.
        return camera.Newest() && camera.Newest()->Shows({color, color, color, color});
    };
    ASSERT_TRUE(WaitUntil([&] { return shows(kRed); }));
    // The shortest time offered is 5 s, so blue must not follow within 3 s of red, but has to come
    // after that.
    EXPECT_FALSE(WaitUntil([&] { return shows(kBlue); }, std::chrono::seconds(3))) << "the slides race";
    EXPECT_TRUE(WaitUntil([&] { return shows(kBlue); }));
}

TEST_F(MediaSharingTest, HighQualityScalingChosenInTheSettingsSmoothsTheNextPicture)
{
    constexpr Rgb kGrey = {128, 128, 128};
    StartOnMediaPage();
    // Every other pixel is black: shrunk to half without a filter the picture is one colour, with one it is grey.
    const std::string fine = m_folder.Write("fine.bmp", "");
    RunCommand({"convert", "-size", "1600x1200", "pattern:gray50", fine});
    List({fine});
    // A reader keeps the size that it found, so it comes once the picture has given the camera its own.
    const auto shows = [](bool grey) {
        return WaitUntil([] { return OfferedFormat().starts_with("800x600 "); }) &&
               CCameraReader().WaitForFrame([=](const CameraFrame& frame) {
                   // Grey means within 40 of 128. Without the filter the middle has to be clearly
                   // darker or lighter, so the same test serves both ways.
                   return frame.size == CSize{800, 600} && frame.At(400, 300).IsNear(kGrey, 40) == grey;
               });
    };
    m_ui.Click(UiQuery("fine.bmp"), Mouse::Left, 2);
    EXPECT_TRUE(shows(false));

    m_ui.Click({kMainWindow, IDC_SETTINGS});
    m_ui.ShowTab(kSettings, 3);
    m_ui.Click({kSettings, kHighQuality});
    m_ui.Click({kSettings, kSettingsOk});
    m_ui.AwaitGone(kSettings);
    // The picture has to be played again, since the setting applies to the next one shown.
    m_ui.Click(UiQuery("fine.bmp"), Mouse::Left, 2);
    EXPECT_TRUE(shows(true));
}

} // namespace
