// Tabbed pages inside another window. A page gets its window when its tab is first shown, and keeps it.
#pragma once

#include "platform/ui/Dialog.h"

class CPropertyPage : public CDialog {
public:
    /// The tab shows the resource string `captionId`, or else the template's caption.
    explicit CPropertyPage(int templateId = 0, int captionId = 0);

    /// Before the sheet is created.
    void SetTab(const std::string& title, const CIcon& icon);
    const CIcon& GetTabIcon() const { return m_icon; }

private:
    friend class CPropertySheet;

    std::string m_strTitle;
    CIcon m_icon;
};

/// Does not own its pages.
class CPropertySheet : public CWnd {
public:
    CPropertySheet(std::string caption, CWnd* parent, int firstPage = 0);

    /// Before Create.
    void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
    /// Makes the sheet a visible child, and shows the first page. Null stands for the constructor's parent.
    bool Create(CWnd* parent = nullptr);

    int GetPageCount() const { return m_pages.size(); }
    CPropertyPage* GetPage(int index) const { return m_pages[index]; }
    int GetActiveIndex() const { return m_iActive; }
    bool SetActivePage(int index);
    bool SetActivePage(const CPropertyPage* page);
    CTabCtrl* GetTabControl() { return &m_tabs; }

protected:
    /// The tabs exist, and no page has a window yet.
    virtual bool OnInitDialog() { return true; }
    /// Shows the page of the tab that the user chose.
    void OnNotify(int id, int code) override;
    /// Escape ends here: a sheet has nothing to cancel.
    bool PreTranslateMessage(const MSG& message) override;

private:
    std::string m_strCaption;
    CWnd* m_pParent;
    int m_iActive;
    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tabs;
};
