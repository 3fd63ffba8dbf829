// The avatar page, as its user and the far end meet it.
#include "app/ResourceIds.h"
#include "avatar/ResourceIds.h"
#include "common/IniProfile.h"
#include "content/Package.h"
#include "platform/ui/MessageBox.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

#include <csignal>
#include <sys/resource.h>

using testing::ElementsAre;
using testing::EndsWith;

namespace {

/// The bounds of what differs between two frames; empty when they look the same.
CRect Difference(const CameraFrame& a, const CameraFrame& b)
{
    // Starts inside out, so that the first differing pixel sets all four sides and no difference
    // leaves it empty. A single one at (5, 7) gives {5, 7, 6, 8}. The bottom needs no maximum, as
    // the rows are visited downwards.
    CRect bounds{a.size.cx, a.size.cy, 0, 0};
    for (int y = 0; y < a.size.cy; ++y)
        for (int x = 0; x < a.size.cx; ++x)
            if (!a.At(x, y).IsNear(b.At(x, y), 40))
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1), y + 1};
    return bounds;
}

constexpr int kMouseTracking = 1056, kIdleMode = 1097, kFrameRate = 1105;

/// Moves the pointer to the left or right of the screen, at mid height.
void GlideTo(int x)
{
    // The avatar looks to where the pointer was a tick ago.
    for (const int step : {2, 1, 0})
        RunCommand({"xdotool", "mousemove", std::to_string(x + step), "512", "sleep", "0.3"});
}

class AvatarTest : public CProgramTest {
protected:
    /// With nothing but speech and emotions to move the avatar, unless `tracking`.
    void StartStill(bool tracking = false)
    {
        // Written before the restart, because the program that comes up then has to find them. In
        // a test's first call nothing runs yet, and the restart is a plain start.
        WriteSettings({"IdleMode=0", tracking ? "MouseTracking=1" : "MouseTracking=0"});
        Restart();
    }

    void Restart()
    {
        // The reader is dropped before the program quits and made anew once its successor is
        // attached, so that no frame of the old program is taken for one of the new.
        m_camera.reset();
        if (m_program) {
            ASSERT_EQ(Quit(), 0);
        }
        StartAttached();
        m_camera.emplace();
    }

    /// The picture once it has not changed for a second.
    CameraFrame AwaitRest()
    {
        // Any changed byte starts the count again, and the picture is at rest after more than 20
        // further frames. This compares exactly, without the tolerance of Difference(), so an
        // avatar with idle movements may never get there; hence StartStill().
        CameraFrame rest = m_camera->WaitForFrame().value();
        int since = m_camera->FrameCount();
        const auto rests = [&](const CameraFrame& frame) {
            if (frame.pixels != rest.pixels) {
                rest = frame;
                since = m_camera->FrameCount();
            }
            return m_camera->FrameCount() > since + 20;
        };
        EXPECT_TRUE(m_camera->WaitForFrame(rests));
        return rest;
    }

    bool Shows(const CameraFrame& wanted)
    {
        return m_camera->WaitForFrame([&](const auto& frame) { return Difference(frame, wanted).IsEmpty(); })
            .has_value();
    }

    bool Leaves(const CameraFrame& before)
    {
        // The first differing frame is enough, and it may show the avatar in mid-movement. A test
        // that needs the final picture calls AwaitRest() afterwards.
        return m_camera->WaitForFrame([&](const auto& frame) { return !Difference(frame, before).IsEmpty(); })
            .has_value();
    }

    void PickAvatar(const std::string& name, int answer = IDYES)
    {
        // The click only brings up a question; the avatar changes when the answer is yes. A broken
        // avatar is followed by a second message, which the caller has to answer.
        m_ui.Click(name);
        EXPECT_EQ(m_ui.AnswerMessage(answer), Text("ID_AVATAR_CHANGEAVATAR_MSG"));
    }

    static std::string LastModel(const std::string& user = {})
    {
        // Opened afresh at each call, so that it sees what the program has written since the last
        // one.
        CIniProfile profile;
        profile.Open(UserFolder(user) + "pref.ini");
        return profile.GetProfileString(kPrefLastVVMFile);
    }

    static void AddFavorite(const std::string& name, const Bytes& content)
    {
        // The folder is made here because favourites are added before the program's first start.
        CreateFolders(UserFolder() + "FavorVVM");
        ReplaceFile(UserFolder() + "FavorVVM/" + name, content);
    }

    static void HandOver(const std::string& package)
    {
        // The second process only passes the path on. What becomes of the package shows in the
        // messages of the instance that was already running.
        EXPECT_TRUE(RunCommand({ProgramFolderPath("VV4Skype"), package}));
    }

    std::optional<CCameraReader> m_camera;
};

} // namespace

TEST_F(AvatarTest, TheMouthMovesWithSpeechAndRestsInSilence)
{
    StartStill();
    EXPECT_EQ(LastModel(), UserFolder() + "tmp/Mia.vvm");
    EXPECT_THAT(m_ui.ClippedTexts(), testing::IsEmpty());
    const CameraFrame rest = AwaitRest();
    // A black picture would equal every other black one, and the comparisons below would prove
    // nothing.
    ASSERT_FALSE(rest.IsBlack());

    std::set<Bytes> shapes;
    CMicrophoneSound speech(Speech(), kCallRate);
    while (speech.IsPlaying()) {
        const CameraFrame frame = m_camera->WaitForFrame().value();
        if (const CRect moved = Difference(frame, rest); !moved.IsEmpty()) {
            // Rows count downwards, so a top beyond half the height means that the upper half
            // stands still. In a picture 240 high, the change has to begin below row 120.
            ASSERT_GT(moved.top, rest.size.cy / 2) << "more than the mouth moves";
            shapes.insert(frame.pixels);
        }
    }
    // The set keeps each picture once, so this asks for more than ten different mouths, not merely
    // one that opens and shuts.
    EXPECT_GT(shapes.size(), 10u);
    EXPECT_TRUE(Difference(AwaitRest(), rest).IsEmpty());
}

TEST_F(AvatarTest, APickedAvatarSurvivesARestartAndABrokenOneChangesNothing)
{
    // An ignored signal stays ignored across fork and exec, so setting it here, before the start,
    // reaches the program too.
    std::signal(SIGXFSZ, SIG_IGN); // so that a write beyond the room that the program is given fails, as on a full disk
    Bytes bolt = *ReadFileBytes(ProgramFolderPath("vvm/Bolt.vvm2"));
    AddFavorite("Bolt.vvm2", bolt);
    // The first 100 bytes alone make a file that is listed under its name but cannot be loaded.
    bolt.resize(100);
    AddFavorite("Broken.vvm2", bolt);
    StartStill();
    const CameraFrame first = AwaitRest();

    PickAvatar("Theo", IDNO);
    EXPECT_EQ(AwaitRest().pixels, first.pixels);
    PickAvatar("Bolt");
    EXPECT_TRUE(Leaves(first));
    m_ui.Await("Beep"); // an emotion that comes with it
    const CameraFrame picked = AwaitRest();

    PickAvatar("Broken");
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_AVATAR_INVALIDAVATAR_MSG"));
    EXPECT_TRUE(Shows(picked));
    // The failed load has neither removed the current avatar's unpacked emotion nor left a second
    // copy of it.
    EXPECT_THAT(ListFiles(UserFolder() + "ZTmp", "Beep.*"), testing::SizeIs(1));

    Restart();
    EXPECT_TRUE(Shows(picked));
    m_ui.Await("Beep");
    PickAvatar("Mia");
    EXPECT_TRUE(Shows(first));
    m_ui.AwaitGone("Beep");
    // Only the avatar in use has a working copy; those of the earlier ones are gone.
    EXPECT_THAT(ListFiles(UserFolder() + "tmp"), ElementsAre(LastModel()));

    // Where the data folder has no room for a working copy, the avatar is used where it is, and comes back so.
    const rlimit room{100000, RLIM_INFINITY};
    // The limit is put on the running process: a file cannot grow beyond 100,000 bytes, while a
    // small one such as pref.ini can still be written. It ends with that process, so the restart
    // below works without it.
    ASSERT_EQ(prlimit(m_program->Id(), RLIMIT_FSIZE, &room, nullptr), 0);
    PickAvatar("Theo");
    EXPECT_TRUE(Leaves(first));
    const CameraFrame theo = AwaitRest();
    EXPECT_EQ(LastModel(), UserFolder() + "FavorVVM/Theo.vvm");
    Restart();
    EXPECT_TRUE(Shows(theo));
}

TEST_F(AvatarTest, AnEmotionReachesTheCallAndTheSpeakersOnlyOnRequest)
{
    StartStill();
    PlaceCall();
    ASSERT_TRUE(m_log->WaitFor("ALTER CALL 1 START_VIDEO_SEND"));
    CPortListener call;
    CSourceListener speakers("speakers.monitor");
    const CameraFrame rest = AwaitRest();
    EXPECT_FALSE(m_ui.Await(IDC_PLAY_EMOTION).enabled);
    // The line has to be quiet first, so that what is heard later can only come from the emotion.
    ASSERT_TRUE(call.WaitForSilence());

    m_ui.Click("Kiss");
    EXPECT_TRUE(Leaves(rest));
    const auto offersPlay = [](const UiElement& button) { return button.tip == Text("ID_AVATAR_PLAY_TIPS"); };
    m_ui.Await(UiQuery(IDC_PLAY_EMOTION).Where(offersPlay));
    EXPECT_TRUE(Shows(rest));
    // Its last bell has this pitch only when the channel has the script's format.
    const Samples heard = call.Heard();
    const auto amplitude = [&](double hertz) { return ToneAmplitude(heard, hertz, kCallRate); };
    // The pitch has to stand out tenfold from one nearby, where noise would show as well. The
    // added 1 keeps two values close to zero from passing, such as 0.5 against 0.01.
    EXPECT_GT(amplitude(1568), 1 + 10 * amplitude(1700));
    EXPECT_THAT(speakers.Heard(), testing::Each(0));

    // The sound is switched on before the emotion is played again; until then the speakers got
    // nothing but zeros.
    m_ui.Click(IDC_EMOTION_SOUND);
    m_ui.Click(IDC_PLAY_EMOTION);
    EXPECT_TRUE(speakers.WaitForSound());
}

TEST_F(AvatarTest, FollowsTheMouseWhileItsWindowIsShownOrACallIsOn)
{
    StartStill(true);
    GlideTo(10);
    const CameraFrame left = AwaitRest();
    GlideTo(1270);
    const CameraFrame right = AwaitRest();
    // Speech alone moves only the mouth, so a change over more than a third of the height tells a
    // turned head from it.
    EXPECT_GT(Difference(left, right).Height(), left.size.cy / 3) << "the whole head turns";

    // Minimised, and brought back by a second start.
    RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^Vivimorph for", "windowminimize"});
    m_ui.AwaitGone(kMainWindow);
    RunCommand({ProgramFolderPath("VV4Skype")});
    GlideTo(10);
    EXPECT_TRUE(Shows(left));
    // The head is turned right before the window closes, so that following the pointer to the left
    // while hidden would show.
    GlideTo(1270);

    CloseMainWindow();
    m_ui.AwaitGone(kMainWindow);
    const CameraFrame hidden = AwaitRest();
    GlideTo(10);
    EXPECT_EQ(AwaitRest().pixels, hidden.pixels);
    // The pointer still is at the left from the glide before, and the window stays closed: the
    // call alone makes the avatar look there.
    PlaceCall();
    EXPECT_TRUE(Shows(left));
}

TEST_F(AvatarTest, TheSettingsChangeHowTheAvatarMovesAtOnce)
{
    const auto toggle = [&](int check) {
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        m_ui.ShowTab(kSettings, 2);
        m_ui.Click({kSettings, check});
        m_ui.Click({kSettings, kSettingsOk});
        // Waiting for the dialog to go keeps the next round from finding the old one, and lets the
        // change take effect before the pointer moves.
        m_ui.AwaitGone(kSettings);
    };
    StartStill(true);
    // Each click reverses a check box: tracking was started on and goes off here, and the idle
    // mode goes on below. There is no restart in between.
    toggle(kMouseTracking);
    GlideTo(10);
    const CameraFrame left = AwaitRest();
    GlideTo(1270);
    const CameraFrame rest = AwaitRest();
    EXPECT_EQ(rest.pixels, left.pixels);

    toggle(kIdleMode);
    EXPECT_TRUE(Leaves(rest));
}

TEST_F(AvatarTest, TheFrameRateChangesWhileItsSliderMoves)
{
    WriteSettings({"IdleMode=1", "MouseTracking=0"});
    Restart();
    // Of sixty frames of the idle avatar, how many differ from the one before.
    const auto changesAt = [&](bool high) {
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        m_ui.ShowTab(kSettings, 2);
        // Each click on the groove is one step.
        for (int step = 0; step < 5; ++step) {
            // The slider runs from 0 to 5, so five clicks near one edge reach that end from any
            // position.
            const CRect slider = m_ui.Await({kSettings, kFrameRate}).rect;
            ClickAt({high ? slider.right - 3 : slider.left + 3, slider.Center().y});
        }
        m_ui.Await(UiQuery(kSettings, kFrameRate).Where([&](const UiElement& e) { return e.value == (high ? 5 : 0); }));
        m_ui.Click({kSettings, kSettingsCancel});
        m_ui.AwaitGone(kSettings);
        int changes = 0;
        CameraFrame last = m_camera->WaitForFrame().value();
        for (int i = 0; i < 60; ++i) {
            const CameraFrame next = m_camera->WaitForFrame().value();
            // A repeated picture counts as no change. If only every fourth frame were new, 60
            // frames would give 15.
            changes += next.pixels != last.pixels;
            last = next;
        }
        return changes;
    };
    // The low rate is measured first, as declarators are evaluated from left to right. Each
    // measurement cancels the dialog before it counts.
    const int low = changesAt(false), high = changesAt(true);
    EXPECT_GT(high, 2 * low) << "also when the dialog is cancelled";
}

TEST_F(AvatarTest, TheButtonAndAClickOnTheAvatarToggleThePreview)
{
    constexpr int kPreviewWindow = 184;
    StartAttached();
    // A click on the avatar opens the preview and the button closes it, which shows that both work
    // on the same state.
    m_ui.Click(IDC_PLAYER_AREA);
    m_ui.Await(kPreviewWindow);
    RunCommand({"xdotool", "getactivewindow", "windowmove", "900", "0"});
    m_ui.Click({IDD_AVATAR_PAGE, IDC_AVATAR_PREVIEW});
    m_ui.AwaitGone(kPreviewWindow);
}

TEST_F(AvatarTest, ShowsTheProgramsOwnContentWhileNobodyIsSignedIn)
{
    // The button for more avatars serves as the sign of whether a user is signed in: enabled with
    // one, disabled without.
    const auto awaitMoreButtons = [&](bool enabled) {
        m_ui.Await(
            UiQuery(IDD_AVATAR_PAGE, IDC_MORE_AVATARS).Where([=](const UiElement& e) { return e.enabled == enabled; }));
    };
    CScriptedClient client;
    StartAttached();
    awaitMoreButtons(true);
    m_ui.AwaitGone("Bolt"); // only ".vvm" files become favourites by themselves
    // With the user's own copy gone, the "Kiss" that is awaited below can only be the program's.
    ASSERT_TRUE(RemoveFile(UserFolder("tester") + "FavorVVS/Kiss.vvs"));

    // The rule is in place before the notification goes out, since the program may ask again as
    // soon as it is told.
    client.SetRule("NAME=CONNSTATUS OFFLINE");
    client.Notify("CONNSTATUS LOGGEDOUT");
    m_ui.AnswerMessage(IDOK);
    awaitMoreButtons(false);
    PickAvatar("Bolt");
    m_ui.Await("Beep");
    m_ui.Await("Kiss"); // beside the program's emotions, not the last user's

    // The new name is set before the connection is reported as usual again; otherwise the program
    // could ask who is signed in and still get the old user.
    client.SetRule("GET CURRENTUSERHANDLE=CURRENTUSERHANDLE other");
    client.SetRule("NAME");
    awaitMoreButtons(true);
    m_ui.AwaitGone("Beep");
    EXPECT_EQ(LastModel("other"), UserFolder("other") + "tmp/Mia.vvm");
    // The avatar picked while nobody was signed in has gone into neither user's file.
    EXPECT_EQ(LastModel("tester"), UserFolder("tester") + "tmp/Mia.vvm");
}

TEST_F(AvatarTest, APackageFromASecondInstanceIsInstalled)
{
    SetProductValue("Web Server", "http://localhost:1");
    StartStill();
    const CameraFrame first = AwaitRest();

    HandOver(ProgramFolderPath("samples/Bao.vv4s"));
    EXPECT_EQ(m_ui.AnswerMessage(IDYES), Text("ID_MAIN_INSTALLSUCC_MSG"));
    EXPECT_TRUE(Leaves(first));
    EXPECT_THAT(ListFiles(UserFolder() + "MyAvatar"), ElementsAre(EndsWith("/Bao.vvm")));

    const CTempFolder folder;
    // The comma and the space in the name must not split the path on its way from one instance to
    // the other.
    WritePackage(folder.Path("a, b.vv4s"), ProgramFolderPath("vvm/Bolt.vvm2"), nullptr);
    HandOver(folder.Path("a, b.vv4s"));
    m_ui.AnswerMessage(IDYES);
    m_ui.Await("Beep");

    // The ending and the existing file get it past the command line's check, so the failure comes
    // from its content.
    HandOver(folder.Write("bad.vv4s", "no package"));
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_MAIN_INSTALLFAIL_MSG"));
    EXPECT_TRUE(WaitUntil([] { return OpenedAddresses().size() == 2; })); // after the getting-started page
}
