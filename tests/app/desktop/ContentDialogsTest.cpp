// The more-content dialog and the import.
#include "avatar/ResourceIds.h"
#include "platform/ui/MessageBox.h"
#include "support/AuthoringProduct.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

#include <set>

using testing::ElementsAre;
using testing::MatchesRegex;
using testing::SizeIs;

namespace {

// Drives the running program through its dialogs, by control ID and thumbnail name, then checks
// what follows in the user folder, in message texts, in the camera picture and in the sound. Files
// that a test relies on are laid out before Open, which writes the settings and starts the
// program. From then on each step clicks and waits, because a dialog may be gone before its file
// exists. Import leaves the more-content dialog open, so a test goes on there with the new
// thumbnail.
constexpr int kMore = 138, kAdd = 1032, kDelete = 1033, kToFavourite = 1034, kClear = 1035, kMoreOk = 1036;
constexpr int kImport = 137, kLaunchEditor = 1076, kImportOk = 1078, kPreview = 1081, kAutoPlay = 1082;
constexpr int kTabs = 1000;

class ContentDialogsTest : public CProgramTest {
protected:
    // The settings go first because they have to be in place when the program starts.
    void Open(int button)
    {
        WriteSettings({"IdleMode=0", "MouseTracking=0", "MoreVvmContentLastTabID=1", "MoreVvsContentLastTabID=1"});
        StartAttached();
        m_ui.Click({IDD_AVATAR_PAGE, button});
    }

    /// A thumbnail of the dialog's upper pane, or of its favourites.
    static UiQuery Thumbnail(int dialog, const std::string& name, bool favourite = false)
    {
        // Both panes can hold the same name, so the tab control decides: an item with kTabs among
        // its parents is in the upper pane, one without it is a favourite. The lambda copies its
        // captures because the query outlives this call.
        return UiQuery(name).Where([=](const UiElement& e) {
            return e.kind == "item" && e.parents.front() == dialog &&
                   (std::ranges::count(e.parents, kTabs) == 0) == favourite;
        });
    }

    // Waits for the dialog to close, not for the file; a caller that needs the file uses
    // AwaitFiles. A damaged script closes the dialog too, and its message is then still to be
    // answered.
    void Import(const std::string& name)
    {
        m_ui.Click({kMore, kAdd});
        m_ui.Click(Thumbnail(kImport, name));
        m_ui.Click({kImport, kImportOk});
        m_ui.AwaitGone(kImport);
    }

    static std::vector<std::string> AwaitFiles(const std::string& folder, const std::string& pattern, size_t count)
    {
        // Assigned inside the condition, so the list returned is that of the last poll. The count
        // must match exactly, and 0 waits for files to go. After a timeout the test is marked as
        // failed but runs on with whatever was found.
        std::vector<std::string> files;
        EXPECT_TRUE(WaitUntil([&] { return (files = ListFiles(UserFolder() + folder, pattern)).size() == count; }));
        return files;
    }

    /// The ID, which is also what its thumbnail goes by.
    static std::string AwaitFileNamedById(const std::string& folder)
    {
        // The pattern takes any name of 32 characters; substr then drops the extension, keeping 32
        // of 36 characters. With no such file, at(0) throws.
        return FileNameOf(AwaitFiles(folder, std::string(32, '?') + ".vvm", 1).at(0)).substr(0, 32);
    }

    bool IsEnabled(int button) { return m_ui.Await({kMore, button}).enabled; }

    /// Before Start: a favourites folder whose first filling is done, with `count` copies of a shipped file.
    static void FillFavorites(const std::string& folder, const std::string& shipped, int count)
    {
        CreateFolders(UserFolder() + folder);
        // A count of 9 gives 0.vvm to 8.vvm, so the copies do not clash with each other.
        for (int i = 0; i < count; ++i)
            CopyFile(ProgramFolderPath(shipped),
                     UserFolder() + folder + "/" + std::to_string(i) + ExtensionOf(shipped));
        ReplaceFile(UserFolder() + folder + "/set.txt", "1");
    }
};

} // namespace

TEST_F(ContentDialogsTest, AFirstGenerationModelIsImportedMadeAFavouriteAndTalks)
{
    // Needed before Add is clicked: without the authoring product that button opens a web page
    // instead of the import dialog.
    const CAuthoringProduct product;
    Open(IDC_MORE_AVATARS);
    const CCameraReader camera;
    Import("my.face");
    m_ui.Click(Thumbnail(kMore, AwaitFileNamedById("MyAvatar")));
    EXPECT_THAT(ListFiles(UserFolder() + "MyAvatar"), ElementsAre(MatchesRegex(".*/[0-9A-F]{32}\\.vvm")));

    m_ui.Click({kMore, kToFavourite});
    const std::string favourite = AwaitFileNamedById("FavorVVM");
    m_ui.Click({kMore, kMoreOk});
    m_ui.AwaitGone(kMore);
    // Taken before the change, as the picture of the old avatar from which later frames must
    // differ.
    const CameraFrame before = camera.WaitForFrame().value();
    m_ui.Click(favourite);
    m_ui.AnswerMessage(IDYES);
    const auto isOther = [&](const CameraFrame& frame) { return !frame.Shows(before.GetQuarters()); };
    ASSERT_TRUE(camera.WaitForFrame(isOther));

    std::set<Bytes> shapes;
    // Each pass waits for one frame that is not the old avatar, until the speech ends. The set
    // drops repeated pictures, so more than 10 entries mean that the new avatar moved and did not
    // merely appear.
    for (CMicrophoneSound speech(Speech(), kCallRate); speech.IsPlaying();)
        shapes.insert(camera.WaitForFrame(isOther).value().pixels);
    EXPECT_GT(shapes.size(), 10u);
}

TEST_F(ContentDialogsTest, AScriptIsPreviewedImportedTwicePlayedAndDeleted)
{
    const CAuthoringProduct product;
    Open(IDC_MORE_EMOTIONS);
    CSourceListener speakers("speakers.monitor");
    m_ui.Click({kMore, kAdd});
    m_ui.Click({kImport, kAutoPlay});
    m_ui.Click(Thumbnail(kImport, "Happy"));
    const auto reads = [](const char* key) { return [=](const UiElement& e) { return e.text == Text(key); }; };
    // With auto-play on, the single click on the thumbnail has started the preview. The button's
    // text tells the state: stop while the script plays, preview again once it has ended by
    // itself.
    m_ui.Await(UiQuery(kImport, kPreview).Where(reads("ID_IMPORT_STOP")));
    EXPECT_TRUE(speakers.WaitForSound());
    m_ui.Await(UiQuery(kImport, kPreview).Where(reads("ID_IMPORT_PREVIEW")));
    m_ui.Click({kImport, kAutoPlay});
    // A double click imports and closes the dialog without OK.
    m_ui.Click(Thumbnail(kImport, "Happy"), Mouse::Left, 2);
    m_ui.AwaitGone(kImport);

    Import("Happy");
    // The second import of the same name leaves the first file alone and gets an underscore and
    // three hexadecimal digits.
    EXPECT_THAT(AwaitFiles("MyEmotion", "*", 2),
                ElementsAre(UserFolder() + "MyEmotion/Happy.vvs", MatchesRegex(".*/Happy_[0-9A-F]{3}\\.vvs")));
    m_ui.Click(Thumbnail(kMore, "Happy"), Mouse::Left, 2);
    m_ui.Await(
        UiQuery(IDC_PLAY_EMOTION).Where([](const UiElement& e) { return e.tip == Text("ID_AVATAR_STOP_TIPS"); }));

    // The count is checked at the start of each pass, so the second pass proves that No deleted
    // nothing.
    for (const int answer : {IDNO, IDYES}) {
        EXPECT_THAT(ListFiles(UserFolder() + "MyEmotion"), SizeIs(2));
        m_ui.Click({kMore, kDelete});
        EXPECT_EQ(m_ui.AnswerMessage(answer), Text("ID_MORECONTENT_DELETEEMOTION_MSG"));
    }
    AwaitFiles("MyEmotion", "*", 1);

    Import("Damaged");
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_IMPORT_IMPORTFAILED"));
    m_ui.Click({kMore, kAdd});
    m_ui.Click({kImport, kLaunchEditor});
    m_ui.AwaitGone(kImport);
    EXPECT_TRUE(WaitUntil([&] { return product.EditorArguments() == ProgramFolderPath("empty.vvs"); }));
    // Still the one file that the deletion left: neither the damaged script nor the editor has
    // added another.
    EXPECT_THAT(ListFiles(UserFolder() + "MyEmotion"), SizeIs(1));
}

TEST_F(ContentDialogsTest, FavouritesAreLimitedAndShippedContentCannotBeDeleted)
{
    // Nine files here and one with the other extension make ten, the limit for both kinds
    // together, so the next favourite is refused.
    FillFavorites("FavorVVM", "vvm/Mia.vvm", 9);
    CopyFile(ProgramFolderPath("vvm/Bolt.vvm2"), UserFolder() + "FavorVVM/bolt.vvm2");
    Open(IDC_MORE_AVATARS);

    // The tab is that of the user's own models, but the pane begins with the shipped ones.
    m_ui.Click(Thumbnail(kMore, "Theo"));
    m_ui.Click({kMore, kToFavourite});
    EXPECT_THAT(m_ui.AnswerMessage(IDOK), testing::HasSubstr(" 10 "));
    EXPECT_FALSE(IsEnabled(kDelete));
    EXPECT_FALSE(IsEnabled(kClear));

    m_ui.Click(Thumbnail(kMore, "bolt", true));
    m_ui.Click({kMore, kClear});
    // The removal has to be complete before the next attempt, or the folder would still hold ten.
    AwaitFiles("FavorVVM", "*.vvm2", 0);
    m_ui.Click(Thumbnail(kMore, "Theo"));
    m_ui.Click({kMore, kToFavourite});
    AwaitFiles("FavorVVM", "*.vvm", 10);

    // A double click changes the avatar behind the open dialog.
    m_ui.Click(Thumbnail(kMore, "Yuna"), Mouse::Left, 2);
    EXPECT_EQ(m_ui.AnswerMessage(IDYES), Text("ID_AVATAR_CHANGEAVATAR_MSG"));
    AwaitFiles("tmp", "Yuna.vvm", 1);

    // Without the authoring product, Add leads to its web page, as the online tab leads to the store.
    m_ui.Click({kMore, kAdd});
    m_ui.ShowTab(kMore, 2);
    m_ui.AwaitGone({kMore, kAdd});
    // Three, because the program opens a page at its start; Add and the online tab bring one more
    // each.
    EXPECT_TRUE(WaitUntil([] { return OpenedAddresses().size() == 3; }));
}

TEST_F(ContentDialogsTest, TwelveScriptsAreTheMostFavourites)
{
    // Eleven and Wink make twelve, which is still accepted. The second press meets the limit and
    // must leave the count as it is.
    FillFavorites("FavorVVS", "vvs/Kiss.vvs", 11);
    Open(IDC_MORE_EMOTIONS);

    m_ui.Click(Thumbnail(kMore, "Wink"));
    m_ui.Click({kMore, kToFavourite});
    AwaitFiles("FavorVVS", "*.vvs", 12);
    m_ui.Click({kMore, kToFavourite});
    EXPECT_THAT(m_ui.AnswerMessage(IDOK), testing::HasSubstr(" 12 "));
    EXPECT_THAT(ListFiles(UserFolder() + "FavorVVS", "*.vvs"), SizeIs(12));
}
