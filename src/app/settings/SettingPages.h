// The four pages of the settings dialog. Each changes the dialog's CSettingData as the user works.
#pragma once

#include "app/settings/SettingData.h"
#include "controls/MyPropertyPage.h"

/// A page whose texts come from a table, and whose check boxes each stand for one flag.
class CSettingPage : public CMyPropertyPage {
protected:
    struct Item {
        int id;
        const char* key; ///< of its text; null to keep the template's
        bool CSettingData::*flag = nullptr;
    };

    CSettingPage(int templateId, CSettingData& data, CSkypeSession& session, std::vector<Item> items);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void UpdateLanguage() override;

    CSettingData& m_data;
    CSkypeSession& m_session;

private:
    std::vector<Item> m_items;
};

/// The language, which changes at once, and what becomes of a call request.
class CSetGeneralPage : public CSettingPage {
public:
    CSetGeneralPage(CSettingData& data, CSkypeSession& session);

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void ShowLaunchAction();

    CComboBox m_languages;
};

class CSetCameraPage : public CSettingPage {
public:
    CSetCameraPage(CSettingData& data, CSkypeSession& session);

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

    CComboBox m_cameras;
};

/// The frame rate changes at once.
class CSetAvatarPage : public CSettingPage {
public:
    CSetAvatarPage(CSettingData& data, CSkypeSession& session);

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnHScroll(int code, int position, CWnd* slider) override;

    CSliderCtrl m_frameRate;
};

class CSetMediaPage : public CSettingPage {
public:
    CSetMediaPage(CSettingData& data, CSkypeSession& session);

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

    CComboBox m_refreshTimes;
};
