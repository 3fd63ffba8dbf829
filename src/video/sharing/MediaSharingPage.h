// The "Media" tab: a sheet with the media and the desktop sub-page, to which it hands on the main window's source and
// capture messages. It makes the sub-pages, but the session owns them.
#pragma once

#include "controls/MyPropertyPage.h"
#include "controls/MyPropertySheet.h"

class CSkypeSession;

class CMediaSharingPage : public CMyPropertyPage {
public:
    CMediaSharingPage(const std::string& title, int iconId, CSkypeSession* owner);

    void StartPage() override;
    void UpdateLanguage() override;

protected:
    bool OnInitDialog() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum SubPage { kMediaSubPage, kDesktopSubPage };

    void CreateSubSheet();
    void SelectSubPage(WPARAM index);
    /// Null for one that does not exist.
    CMyPropertyPage* GetSubPage(SubPage page) const;
    void PostToSubPage(SubPage page, UINT message) const;

    CSkypeSession* m_pOwner;
    std::unique_ptr<CMyPropertySheet> m_pSheet;
};
