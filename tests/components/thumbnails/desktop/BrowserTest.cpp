/*
 * Drives a thumbnail browser in a real window with mouse and key input from xdotool, and compares
 * what it lists and what it reports. The fixture writes files into a temporary folder and opens
 * the browser over them, with a COwner as parent, picture loader and listener that logs what it is
 * told. Open has to run before a test touches the browser, since it creates both windows. Input
 * comes from another process, so the tests pump messages until the expected entry is in the log,
 * while direct calls on the browser are checked at once.
 */
#include "common/Messages.h"
#include "components/thumbnails/ZQFMWnd.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "support/Process.h"
#include "support/Wait.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// The browser's parent, loader and listener in one. It notes what it is told.
class COwner : public CWnd, public CZQFMDataLoader, public CZQFMCommInterface {
public:
    std::vector<std::string> m_events;
    std::vector<std::string> m_loaded;
    std::vector<std::string> m_tipped;

private:
    const CBitmapSet* LoadData(const std::string& path, int width, int height) override
    {
        // The same first picture is made anew on each call, and the set stays owned here, so the
        // browser gets a pointer that lasts as long as the owner.
        m_loaded.push_back(FileNameOf(path));
        ImageCreate(&m_bitmaps.front(), width, height, IMAGE_BGR24);
        return &m_bitmaps;
    }
    void GetTipText(const std::string& path, std::string&) override { m_tipped.push_back(FileNameOf(path)); }
    void OnFileSelected(const std::string& path) override { m_events.push_back("select " + FileNameOf(path)); }
    void OnFileActivated(const std::string& path) override { m_events.push_back("activate " + FileNameOf(path)); }
    void OnTreeFolderChanged() override { m_events.push_back("folder"); }
    // A picked file comes as a message whose wParam points to the path, so the name is taken while
    // the message is being handled. Other messages are swallowed with 0.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_FM_FILEPICKED)
            m_events.push_back("pick " + FileNameOf(*reinterpret_cast<const std::string*>(wParam)));
        return 0;
    }

    CBitmapSet m_bitmaps;
};

class Browser : public testing::Test {
protected:
    /// Without a tree, two rows of three cells.
    void Open(bool withTree, std::initializer_list<const char*> files)
    {
        for (const char* file : files)
            m_folder.Write(file, "");
        m_owner.CreatePopup(nullptr, CRect::At({200, 200}, {300, 200}));
        // Cells lie 43 by 41 units apart: three columns take 129 of the 130, and two rows fill the
        // 82.
        m_browser.emplace(&m_owner, CRect{0, 0, Scaled(130), Scaled(82)}, withTree);

        CZQFMInfo info;
        info.SetIconSize({}, {36, 36}, {});
        info.SetIconSpacing({}, {4, 4}, {});
        info.SetDataLoader(&m_owner);
        m_browser->SetInitialData(info);
        m_browser->HideScrollBars();
        m_browser->EnableTips(true);
        m_browser->SetCommInterface(&m_owner);
        // Loader, listener and filter are set before the directory, so that the first listing
        // already goes through them.
        m_browser->SetFilter("*.a;*.b");
        m_browser->SetDirectory(m_folder.Path());
    }

    void OpenAndAwaitPictures()
    {
        Open(false, {"1.a", "2.a", "3.a", "4.a", "5.a", "6.a", "7.a", "8.a", "9.a", "x.a"});
        ASSERT_TRUE(Await([&] { return !m_owner.m_loaded.empty(); }));
    }

    // Aims near the middle of a visible cell, whichever file is scrolled there. Column 2 of row 1
    // is at (106, 61) before scaling.
    void PointAt(int column, int row)
    {
        const CPoint point = m_browser->ClientToScreen({Scaled(column * 43 + 20), Scaled(row * 41 + 20)});
        RunCommand({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y)});
    }

    /// Gives real input, and the events up to the one that ends with `last`.
    std::vector<std::string> After(const std::string& input, const std::string& last)
    {
        RunCommand(Split("xdotool " + input, ' '));
        // Waits until `last` is the newest entry, then empties the log, so that later entries
        // count for the next call. If it never comes, the test fails but still gets what was
        // logged.
        EXPECT_TRUE(Await([&] { return !m_owner.m_events.empty() && m_owner.m_events.back() == last; }));
        return std::exchange(m_owner.m_events, {});
    }

    std::string Names() const
    {
        std::string names;
        for (const std::string& path : m_browser->GetFiles())
            names += FileNameOf(path) + " ";
        return names;
    }

    static bool Await(const std::function<bool()>& condition)
    {
        return PumpMessagesUntil(condition, kPatience.count());
    }

    // Built in this order and destroyed in reverse: the browser goes before the owner it points
    // to, and the folder outlives both.
    CApplication m_application{"BrowserTest"};
    CTempFolder m_folder;
    COwner m_owner;
    std::optional<CZQFMWnd> m_browser;
};

} // namespace

TEST_F(Browser, FiltersSortsAndJoinsFolders)
{
    Open(false, {"b.A", "C.b", "a.a", "d.c", "more/0.b"});
    // The filter ignores case, as b.A passes, and so does the order, else C.b would come first.
    // d.c fails the filter, and 0.b lies in a subfolder.
    EXPECT_EQ(Names(), "a.a b.A C.b ");

    const auto now = std::filesystem::file_time_type::clock::now();
    // Ages in hours from one common `now`, so a.a and b.A tie exactly and must fall back on their
    // names. The newest file comes first.
    for (const auto& [name, age] : {std::pair("a.a", 3), {"b.A", 3}, {"C.b", 1}, {"more/0.b", 2}})
        std::filesystem::last_write_time(m_folder.Path(name), now - std::chrono::hours(age));
    m_browser->SortThumbnail(ZQFMSortBy::Time, false);
    m_browser->AddLoadDirectory(m_folder.Path("more"));
    m_browser->StartLoadFile();
    EXPECT_EQ(Names(), "C.b 0.b a.a b.A ");

    m_browser->SelectFirstImage();
    EXPECT_EQ(m_browser->GetFileName(), m_folder.Path("C.b"));
    // Dropping the selection is reported with an empty name, and selecting C.b again is then news
    // once more.
    m_browser->SetCurrentSelection("");
    m_browser->SelectFirstImage();
    RemoveFile(m_folder.Path("C.b"));
    m_browser->UpdateWnd();
    EXPECT_EQ(Names(), "0.b a.a b.A ");
    // The deleted file takes the selection with it, without a fourth event.
    EXPECT_EQ(m_browser->GetFileName(), "");
    EXPECT_THAT(m_owner.m_events, ElementsAre("select C.b", "select ", "select C.b"));
}

TEST_F(Browser, FollowsTheMouseAndTheKeys)
{
    OpenAndAwaitPictures();
    // Ten files make four rows and two are visible, so x.a, alone in the last row, has no picture
    // loaded yet.
    EXPECT_THAT(m_owner.m_loaded, testing::Not(testing::Contains("x.a")));

    PointAt(1, 0);
    // The tip is asked for once, and for the file under the pointer alone.
    EXPECT_TRUE(Await([&] { return m_owner.m_tipped == std::vector<std::string>{"2.a"}; }));
    EXPECT_THAT(After("click 1", "select 2.a"), ElementsAre("select 2.a"));
    // Down moves by a row of three, from the second file to the fifth.
    EXPECT_THAT(After("key Down space", "activate 5.a"), ElementsAre("select 5.a", "activate 5.a"));
    PointAt(1, 1);
    // A click on the file that is already selected is reported again.
    EXPECT_THAT(After("click 1", "select 5.a"), ElementsAre("select 5.a"));
    PointAt(2, 1);
    EXPECT_THAT(After("click --repeat 2 --delay 20 1", "activate 6.a"), ElementsAre("select 6.a", "activate 6.a"));
    // Button 5 is the wheel turned down. At the end of the list the fourth row stands in the lower
    // visible one, so the click at row 1 hits x.a.
    PointAt(0, 1);
    EXPECT_THAT(After("click --repeat 3 5 click 1", "select x.a"), ElementsAre("select x.a"));
}

TEST_F(Browser, APalettePicksOnceForAClickOrADoubleClick)
{
    OpenAndAwaitPictures();
    m_browser->RegisterReceiveMsgWnd(m_owner.GetSafeHwnd());

    PointAt(0, 0);
    // The double click contains two clicks, yet one pick follows, after the activation.
    EXPECT_THAT(After("click --repeat 2 --delay 20 1", "pick 1.a"),
                ElementsAre("select 1.a", "activate 1.a", "pick 1.a"));
    EXPECT_THAT(After("key Right Return", "pick 2.a"), ElementsAre("select 2.a", "activate 2.a", "pick 2.a"));
}

TEST_F(Browser, TreeShowsTheFoldersBelowItsRoot)
{
    CreateFolders(m_folder.Path("two"));
    // The link leads back to the root, so a walk that followed links would go round in circles.
    std::filesystem::create_directory_symlink(m_folder.Path(), m_folder.Path("two/loop"));
    Open(true, {"top.a", "one/first.a", "two/deep/last.a", "two/deeper/other.a"});
    EXPECT_EQ(Names(), "top.a ");

    m_browser->SelectFirstChild();
    EXPECT_EQ(Names(), "first.a ");
    // A folder that doesn't exist leads to its nearest existing parent, two/deeper. One outside
    // the root leaves the current folder as it is.
    m_browser->SetCurrTreeFolder(m_folder.Path("two/deeper/gone"));
    m_browser->SetCurrTreeFolder("/elsewhere");
    EXPECT_EQ(m_browser->GetCurrentTreeListDir(), m_folder.Path("two/deeper"));
    EXPECT_EQ(Names(), "other.a ");
    // Three changes are reported, although four calls name a folder, counting SetDirectory in
    // Open.
    EXPECT_THAT(m_owner.m_events, ElementsAre("folder", "folder", "folder"));
}

TEST_F(Browser, SelectsManyAndRenamesOnlyWhileItMay)
{
    OpenAndAwaitPictures();
    m_browser->EnableMultiSelection(true);
    m_browser->SetRenamable(true, false);
    PointAt(0, 0);
    After("click 1", "select 1.a");
    PointAt(1, 0);
    // Adding 2.a by Ctrl reports the first of the selected files, not the one clicked, though 2.a
    // becomes the one that F2 renames.
    After("keydown ctrl click 1 keyup ctrl", "select 1.a");
    EXPECT_THAT(m_browser->GetSelectedFiles(), ElementsAre(m_folder.Path("1.a"), m_folder.Path("2.a")));

    // F2 renames the current file. No name, one that leads out of the folder and one that another file has are
    // refused; the last name is taken.
    for (const char* name : {"key BackSpace", "type sub/0", "type 1", "type 0"}) {
        RunCommand(Split(std::string("xdotool key F2 ctrl+a ") + name, ' '));
        RunCommand({"xdotool", "key", "Return"});
    }
    EXPECT_TRUE(Await([&] { return FileExists(m_folder.Path("0.a")); }));
    // The typed 0 became 0.a, so the ending is kept, and the list is sorted anew with the file in
    // front.
    EXPECT_EQ(Names(), "0.a 1.a 3.a 4.a 5.a 6.a 7.a 8.a 9.a x.a ");
    EXPECT_EQ(ListFiles(m_folder.Path()).size(), 10u);
    EXPECT_EQ(m_owner.m_events.back(), "select 0.a");
    m_owner.m_events.clear();

    // Switched off, as its owners have it: one file at a time, no name typed in, and no letter that finds a file.
    m_browser->EnableMultiSelection(false);
    m_browser->SetRenamable(false, false);
    m_browser->SetEnableHotKey(false);
    // Switching multiple selection off shrinks the selection to the current file.
    EXPECT_THAT(m_browser->GetSelectedFiles(), ElementsAre(m_folder.Path("0.a")));
    PointAt(0, 0);
    After("click 1", "select 0.a");
    PointAt(1, 0);
    After("keydown ctrl click 1 keyup ctrl", "select 1.a");
    EXPECT_THAT(m_browser->GetSelectedFiles(), ElementsAre(m_folder.Path("1.a")));
    // Had the x found x.a, a select event would stand before the activation below, and space would
    // have opened x.a.
    RunCommand({"xdotool", "key", "F2", "type", "x"});
    EXPECT_THAT(After("key space", "activate 1.a"), ElementsAre("activate 1.a"));
    EXPECT_TRUE(FileExists(m_folder.Path("1.a")));
}
