#pragma once

#include "app/settings/SettingPages.h"
#include "controls/MyPropertySheet.h"

/// The modal settings dialog. It stores nothing: after IDOK its caller takes GetSettingData, with the changes marked.
class CSettingDlg : public CDialog, public CLanguageTable {
public:
    CSettingDlg(CWnd* parent, CSkypeSession& session);

    const CSettingData& GetSettingData() const { return m_data; }

private:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;
    void UpdateLanguage() override;

    CSkypeSession& m_session;
    CSettingData m_data;
    CSettingData m_shown; ///< as the pages showed it at first
    CSetGeneralPage m_generalPage{m_data, m_session};
    CSetCameraPage m_cameraPage{m_data, m_session};
    CSetAvatarPage m_avatarPage{m_data, m_session};
    CSetMediaPage m_mediaPage{m_data, m_session};
    CMyPropertySheet m_sheet{"SettingDlg", this};
};
