// The life of the main window: start, tray icon, second start and end.
#include "app/ResourceIds.h"
#include "platform/ui/MessageBox.h"
#include "support/ProgramTest.h"

#include <csignal>

namespace {

using MainWindowTest = CProgramTest;

TEST_F(MainWindowTest, StartsTheStandInAttachesAndQuitsFromTheTray)
{
    StartAttached();
    EXPECT_EQ(m_ui.Await(kMainWindow).text, "Vivimorph for Skype");
    EXPECT_EQ(m_standIn.Await(UiQuery::OfKind("QPushButton")).text, "Call");
    ASSERT_TRUE(m_log->WaitFor("PING"));

    for (int answer : {IDNO, IDYES}) {
        ClickTrayIcon(Mouse::Right);
        m_ui.Click(ID_TRAY_QUIT);
        EXPECT_EQ(m_ui.AnswerMessage(answer), Text("ID_MAIN_EXITAPP_MSG"));
    }
    EXPECT_EQ(AwaitExit(), 0);
    EXPECT_EQ(m_log->Count("SET VIDEO_IN"), 1);
    EXPECT_EQ(m_log->Count("PING"), 1);
}

} // namespace
