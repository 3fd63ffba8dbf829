#include "app/settings/SettingDlg.h"

#include "common/ResourceLoader.h"
#include "session/SkypeSession.h"

namespace {

constexpr int IDD_SETTINGS = 140;
constexpr int IDC_SETTINGS_CANCEL = 1057;
constexpr int IDC_SETTINGS_SHEET = 1058;
constexpr int IDC_SETTINGS_OK = 1059;

constexpr const char* kTabKeys[] = {"ID_SETTING_GENERAL_TITLE", "ID_SETTING_WEBCAMERA_TITLE", "ID_SETTING_AVATAR_TITLE",
                                    "ID_MAIN_MEDIA_TITLE"};

} // namespace

CSettingDlg::CSettingDlg(CWnd* parent, CSkypeSession& session) : CDialog(IDD_SETTINGS, parent), m_session(session) {}

bool CSettingDlg::OnInitDialog()
{
    SetIcon(CResourceLoader::LoadIcon(IDI_PROGRAM_SMALL), false);
    m_data.Load(m_session);
    m_shown = m_data;

    m_sheet.AddPage(&m_generalPage);
    m_sheet.AddPage(&m_cameraPage);
    m_sheet.AddPage(&m_avatarPage);
    m_sheet.AddPage(&m_mediaPage);
    if (const CWnd* placeholder = GetDlgItem(IDC_SETTINGS_SHEET)) {
        const CRect rect = placeholder->GetRectInParent();
        m_sheet.SetSheetSize(rect.Width(), rect.Height());
        m_sheet.Create();
        m_sheet.MoveWindow(rect.TopLeft());
        m_sheet.SetActivePage(m_session.m_iSettingsPage);
        m_session.m_languageTable.AddLanguageListener(this);
        UpdateLanguage();
    }
    return true;
}

void CSettingDlg::OnCommand(int id, int)
{
    if (id == IDC_SETTINGS_OK)
        OnOK();
    else if (id == IDC_SETTINGS_CANCEL)
        OnCancel();
}

void CSettingDlg::OnOK()
{
    m_session.m_iSettingsPage = m_sheet.GetActiveIndex();
    m_data.NoteChanges(m_shown);
    EndDialog(IDOK);
}

void CSettingDlg::UpdateLanguage()
{
    const CLanguageTable& texts = m_session.m_languageTable;
    if (const std::string title = texts.GetLanguageText("ID_SETTING_DIALOGTITLE"); !title.empty())
        SetWindowText(title);
    SetDlgItemTextById(&texts, this, IDC_SETTINGS_CANCEL, "ID_SETTING_CANCEL");
    SetDlgItemTextById(&texts, this, IDC_SETTINGS_OK, "ID_SETTING_OK");
    for (int tab = 0; const char* key : kTabKeys)
        m_sheet.GetTabControl()->SetItemText(tab++, texts.GetLanguageText(key));
}
