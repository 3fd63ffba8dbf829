// Every window, in every language. With SCREENSHOTS set to a folder, each is also saved there for a person to look at.
#include "app/ResourceIds.h"
#include "avatar/ResourceIds.h"
#include "common/LanguageTable.h"
#include "platform/base/Text.h"
#include "support/AuthoringProduct.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"

namespace {

// Walks through the program's windows once per column of the language table and fails where a text
// is clipped. The test body opens and closes the windows, while each stop goes through one check
// that awaits the window, asks for clipped texts and, if wanted, saves a picture. The dialogs are
// awaited gone before the walk goes on.
constexpr int kMediaTab = 131, kAbout = 161, kPreview = 184, kMore = 138, kImport = 137;
constexpr int kPreviewButton = 1023, kPreviewClose = 1095, kMoreAdd = 1032, kImportCancel = 1079;

class LanguagesTest : public CProgramTest, public testing::WithParamInterface<int> {
protected:
    void Check(const UiQuery& window)
    {
        m_ui.Await(window);
        EXPECT_THAT(m_ui.ClippedTexts(), testing::IsEmpty()) << "in " << window.description;
        // With column 3, the second picture is "3-02.png". The number starts again for each
        // column, because GoogleTest builds a new fixture for each parameter.
        if (const char* folder = std::getenv("SCREENSHOTS"))
            SaveScreenshot(Format("%s/%d-%02d.png", folder, GetParam(), ++m_iShots));
    }

    void Escape(int window)
    {
        m_ui.Press(window, "Escape");
        m_ui.AwaitGone(window);
    }

    int m_iShots = 0;
};

} // namespace

TEST_P(LanguagesTest, NoTextIsClipped)
{
    const CTestCamera camera;
    const CAuthoringProduct product;
    // The parameter is an index into the table, which Text takes as it is, while the setting needs
    // that entry's code. Awaiting a text in that language proves that the setting took effect
    // before anything is checked.
    WriteSettings({Format("LanguageID=%d", kLanguages[GetParam()].code)});
    StartAttached();
    m_ui.Await(Text("ID_AVATAR_EMOTIONSTEXT", GetParam()));
    Check(kMainWindow);
    m_ui.Click("Theo");
    Check(UiQuery::OfKind("QMessageBox"));
    m_ui.AnswerMessage(IDNO);

    m_ui.Click(kPreviewButton);
    Check(kPreview);
    m_ui.Click({kPreview, kPreviewClose});
    m_ui.AwaitGone(kPreview);

    for (const int button : {IDC_MORE_AVATARS, IDC_MORE_EMOTIONS}) {
        m_ui.Click({IDD_AVATAR_PAGE, button});
        Check(kMore);
        m_ui.ShowTab(kMore, 0);
        Check(kMoreAdd);
        m_ui.Click({kMore, kMoreAdd});
        Check(kImport);
        m_ui.ShowTab(kImport, 1);
        Check(kImport);
        m_ui.Click({kImport, kImportCancel});
        m_ui.AwaitGone(kImport);
        Escape(kMore);
    }

    for (const auto& [owner, tab] : {std::pair{kMainWindow, 0}, {kMainWindow, 2}, {kMediaTab, 1}}) {
        m_ui.ShowTab(owner, tab);
        Check(owner);
    }

    m_ui.Click({kMainWindow, IDC_SETTINGS});
    for (int tab = 0; tab < 4; ++tab) {
        m_ui.ShowTab(kSettings, tab);
        Check(kSettings);
    }
    Escape(kSettings);

    m_ui.Click({kMainWindow, IDC_HELP});
    Check(ID_HELP_ABOUT);
    m_ui.Click(ID_HELP_ABOUT);
    Check(kAbout);
}

// Range leaves out its end, so the last value is still a valid index.
INSTANTIATE_TEST_SUITE_P(Column, LanguagesTest, testing::Range<int>(0, std::size(kLanguages)));
