// The tray icon and the hot keys by themselves, around a window that only listens.
#include "app/GlobalHotKey.h"
#include "app/ResourceIds.h"
#include "app/TrayIcon.h"
#include "common/Messages.h"
#include "platform/base/Clock.h"
#include "platform/ui/Application.h"
#include "support/ProgramTest.h"

namespace {

// The fixture is itself the window that the hot keys and the tray icon report to. `WindowProc`
// notes what arrives, and the tests pump messages until the one they want is there.
class TrayAndHotKeyTest : public CProgramTest, protected CWnd {
protected:
    // The window goes while `m_received` and the override of `WindowProc` still exist.
    ~TrayAndHotKeyTest() override { DestroyWindow(); }

    void SetUp() override
    {
        CProgramTest::SetUp();
        CreateMessageWindow();
    }

    static bool PumpUntil(const std::function<bool()>& condition)
    {
        return PumpMessagesUntil(condition, kPatience.count());
    }

    /// The wParam of the next such message.
    WPARAM Await(UINT message)
    {
        EXPECT_TRUE(PumpUntil([&] { return m_received.contains(message); }));
        // Taking the entry out makes the next call wait for a new message. If none came, the
        // expectation above has failed and the result is 0.
        const auto entry = m_received.extract(message);
        return entry ? entry.mapped() : 0;
    }

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        // `emplace` keeps an entry that is already there, so of several equal messages between two
        // waits the first one's wParam counts.
        m_received.emplace(message, wParam);
        return 0;
    }

    CApplication m_application{"Test"};
    std::map<UINT, WPARAM> m_received;
};

TEST_F(TrayAndHotKeyTest, AHotKeyArrivesWithItsIdWhateverTheLockKeys)
{
    // 0 is the answer for a registration that failed, here for want of a key.
    EXPECT_EQ(CGlobalHotKey::Register(GetSafeHwnd(), 0, 0), 0);
    const uint16_t z = CGlobalHotKey::Register(GetSafeHwnd(), MOD_WIN, 'Z');
    const uint16_t plain = CGlobalHotKey::Register(GetSafeHwnd(), 0, 'Z');
    ASSERT_NE(z, 0);
    // The same key with the same modifier is refused while it is held, although plain Z could be
    // registered beside it.
    EXPECT_EQ(CGlobalHotKey::Register(GetSafeHwnd(), MOD_WIN, 'Z'), 0);

    // Each press flips one lock, so the four rounds go through all four combinations and leave the
    // locks as they were.
    for (const char* lock : {"Num_Lock", "Caps_Lock", "Num_Lock", "Caps_Lock"}) {
        PressKeys(lock);
        PressKeys("super+z");
        EXPECT_EQ(Await(WM_HOTKEY), z);
    }
    PressKeys("z");
    EXPECT_EQ(Await(WM_HOTKEY), plain);
    EXPECT_TRUE(CGlobalHotKey::Unregister(plain));
    EXPECT_TRUE(CGlobalHotKey::Unregister(z));
    EXPECT_FALSE(CGlobalHotKey::Unregister(z));
}

TEST_F(TrayAndHotKeyTest, TheProgramHoldsItsKeysAndRunsWithoutOneThatIsTaken)
{
    const uint16_t z = CGlobalHotKey::Register(GetSafeHwnd(), MOD_WIN, 'Z');
    StartAttached();
    // A refusal shows that the program already holds the combination.
    for (char key : {'X', 'C', 'V', 'S'})
        EXPECT_EQ(CGlobalHotKey::Register(GetSafeHwnd(), MOD_WIN, key), 0) << key;
    // This key was taken before the program started, and it must still arrive here.
    PressKeys("super+z");
    EXPECT_EQ(Await(WM_HOTKEY), z);
    CGlobalHotKey::Unregister(z);
}

TEST_F(TrayAndHotKeyTest, TheIconAnimatesHidesAndRunsItsDefaultItem)
{
    const HMODULE module = CResourceModule::Own();
    const CIcon first = module->FindIcon(IDI_CALL);
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(module, {GetSafeHwnd(), IDR_TRAY_MENU, WM_TRAY_NOTIFY, first, std::string(200, 'x')}));
    // Of the 200 characters 127 are kept.
    EXPECT_EQ(tray.GetTooltipText().size(), 127u);

    EXPECT_FALSE(tray.SetIconList(IDI_VIDEO_ON, IDI_VIDEO_ON + 999));
    // There is nothing to animate, since the list before this was refused.
    EXPECT_FALSE(tray.Animate(10, 0));
    ASSERT_TRUE(tray.SetIconList(IDI_VIDEO_ON, IDI_VIDEO_OFF));
    ASSERT_TRUE(tray.Animate(50, 600));
    EXPECT_TRUE(PumpUntil([&] { return tray.GetIcon().svg == module->FindIcon(IDI_VIDEO_OFF).svg; }));
    // The animation was started for 600 seconds; 601000 ms take the clock past its end, and the
    // icon given at creation must return.
    AdvanceClock(601000);
    EXPECT_TRUE(PumpUntil([&] { return tray.GetIcon().svg == first.svg; }));

    EXPECT_TRUE(tray.SetStandardIcon(BalloonIcon::Warning));
    EXPECT_TRUE(tray.HideIcon());
    EXPECT_TRUE(tray.SetTooltipText("kept for later"));
    EXPECT_TRUE(tray.ShowIcon());
    EXPECT_TRUE(tray.MoveToEnd());

    // A notification that carries another icon's id is ignored.
    EXPECT_EQ(tray.OnTrayNotification(IDR_TRAY_MENU + 1, WM_LBUTTONDOWN), 0);
    tray.SetMenuDefaultItem({ID_TRAY_CAPTUREWINDOW, false});
    tray.OnTrayNotification(IDR_TRAY_MENU, WM_LBUTTONDOWN);
    // The double click runs the default item, which reaches this window as a command with the
    // item's id.
    tray.OnTrayNotification(IDR_TRAY_MENU, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Await(WM_COMMAND), WPARAM{ID_TRAY_CAPTUREWINDOW});
}

} // namespace
