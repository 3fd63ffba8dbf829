#include "common/Messages.h"
#include "common/ResourceLoader.h"
#include "controls/MyButton.h"
#include "controls/MyPropertyPage.h"
#include "controls/MyPropertySheet.h"
#include "controls/MySlider.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/FolderDialog.h"
#include "support/Ui.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

constexpr int kButton = 10, kSlider = 11, kList = 12;

using Log = std::vector<std::string>;

struct CTestPage : CMyPropertyPage {
    Log& log;
    CMyButton button;
    CMySlider slider;
    CListBox list;

    explicit CTestPage(Log& log) : CMyPropertyPage(2), log(log) {}
    void DoDataExchange() override
    {
        Bind(kButton, button);
        Bind(kSlider, slider);
        Bind(kList, list);
    }
    bool OnInitDialog() override
    {
        button.SetImage(CResourceLoader::LoadImage(IDI_PREVIEW));
        for (const char* line : {"c", "B", "a"})
            list.AddString(line);
        list.SetCurSel(2);
        return true;
    }
    void OnCommand(int id, int code) override { log.push_back(Format("command %d %d", id, code)); }
    void OnHScroll(int code, int position, CWnd*) override
    {
        if (code == SB_ENDSCROLL)
            log.push_back(Format("slider %d", position));
    }
};

struct CTestDialog : CDialog {
    Log log;
    CTestPage first{log}, second{log};
    CMyPropertySheet sheet{"sheet", this};

    CTestDialog() : CDialog(1) {}
    bool OnInitDialog() override
    {
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.SetSheetSize(GetClientRect().Width(), GetClientRect().Height());
        return sheet.Create();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHEET_TABCHANGED)
            log.push_back(Format("tab %zu", wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void OnOK() override { log.push_back("ok"); }
    void OnCancel() override { log.push_back("cancel"); }
};

class Sheet : public testing::Test {
protected:
    void SetUp() override
    {
        m_resources.Write("dialogs/1-frame.txt", "dialog 1 Frame 0 0 150 110");
        m_resources.Write("dialogs/2-page.txt", "dialog 2 Page 0 0 140 90\niconbutton 10 B 5 5 20 20\n"
                                                "slider 11 \"\" 5 30 100 14\nlist 12 \"\" 5 50 100 35 sorted");
        SetResourceHandle(CResourceModule::Load(m_resources.Path()));
        ASSERT_TRUE(m_dialog.CreateModeless());
        m_dialog.ShowWindow(SW_SHOW);
        AwaitActive("Frame");
    }

    static void AwaitActive(const std::string& title)
    {
        const auto isActive = [&] {
            return RunCommand({"xdotool", "getactivewindow", "getwindowname"}) == title + "\n";
        };
        ASSERT_TRUE(PumpMessagesUntil(isActive, kPatience.count()));
        PumpMessagesUntil([] { return false; }, 0);
    }

    /// What has happened since the last call, once that is at least so much.
    Log Take(size_t count)
    {
        PumpMessagesUntil([&] { return m_dialog.log.size() >= count; }, kPatience.count());
        return std::exchange(m_dialog.log, {});
    }

    CApplication m_application{"test"};
    CTempFolder m_resources;
    CTestDialog m_dialog;
};

} // namespace

TEST_F(Sheet, AnswersRealClicksAndKeys)
{
    CTestPage& page = m_dialog.second;
    EXPECT_FALSE(page.PostMessage(WM_USER));
    const CRect tabs = m_dialog.sheet.GetTabControl()->GetWindowRect();
    ClickAt({tabs.right - 20, tabs.top + 10});
    EXPECT_EQ(Take(1), Log{"tab 1"});
    ASSERT_TRUE(page.IsWindowVisible());
    EXPECT_FALSE(m_dialog.first.IsWindowVisible());

    ClickAt(page.button.GetWindowRect().Center(), Mouse::Left, 2);
    EXPECT_EQ(Take(2), (Log{"command 10 0", "command 10 0"}));

    page.slider.ResizeWindow({118, 20});
    ClickAt(page.slider.ClientToScreen({89, 10}));
    EXPECT_EQ(Take(1), Log{"slider 80"});
    ClickAt(page.slider.ClientToScreen({0, 10}));
    EXPECT_EQ(Take(1), Log{"slider 0"});

    ClickAt(page.list.ClientToScreen({20, Scaled(21)}), Mouse::Left, 2);
    EXPECT_EQ(Take(2), (Log{"command 12 1", "command 12 2"}));
    EXPECT_EQ(page.list.GetText(page.list.GetCurSel()), "B");

    // The list has the focus. The program's own change of the tab is not reported.
    PressKeys("Escape");
    PressKeys("Return");
    EXPECT_EQ(Take(2), (Log{"cancel", "ok"}));
    m_dialog.sheet.SetActivePage(0);
    ClickAt(m_dialog.first.button.GetWindowRect().Center());
    EXPECT_EQ(Take(1), Log{"command 10 0"});
}

TEST_F(Sheet, TheFolderDialogGivesTheFolderThatTheKeysChose)
{
    const CTempFolder root;
    root.Write("one/file", "");
    CFolderDialog dialog("Folders", root.Path("one"), &m_dialog, CFolderDialog::BIF_STATUSTEXT);
    EXPECT_FALSE(dialog.SetRootFolder(root.Path("none")));
    ASSERT_TRUE(dialog.SetRootFolder(root.Path()));

    PostTask(m_dialog.GetSafeHwnd(), [] {
        AwaitActive("Folders");
        PressKeys("Return");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolderPath(), root.Path("one"));
}

TEST(Slider, OneThatIsTooNarrowForItsMarginStaysAtZero)
{
    EXPECT_EQ(SliderPositionAt(12, 18, 100), 0);
    EXPECT_EQ(SliderPositionAt(12, 5, 100), 0);
}
