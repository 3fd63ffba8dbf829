// Windows made from numbered templates.
#pragma once

#include "platform/ui/Controls.h"

#include <map>

class CDialog : public CWnd {
public:
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    /// Shows the dialog and runs until EndDialog or DestroyWindow. -1 when its template is missing.
    int DoModal();
    /// Makes the window, hidden, without running it.
    bool CreateModeless();
    /// From now on its owner takes no input while this window is shown. Before the window is shown.
    void BlockOwner();
    /// Ends a modal dialog; hides a modeless one.
    void EndDialog(int result);

    /// Where a control lies, in the client coordinates of a window; empty when there is no such control.
    CRect GetDlgItemRect(int id, const CWnd& within) const;
    void SetDlgItemText(int id, const std::string& text);
    void EnableDlgItem(int id, bool enable);
    void CheckDlgButton(int id, bool check);
    bool IsDlgButtonChecked(int id) const;

protected:
    /// Calls Bind for each control that a member stands for. Runs before the controls are made.
    virtual void DoDataExchange() {}
    void Bind(int id, CControl& member) { m_bound[id] = &member; }

    /// The controls exist; the window is not yet shown. The result is for overrides to pass on.
    virtual bool OnInitDialog() { return true; }
    /// Enter, or the button IDOK.
    virtual void OnOK() { EndDialog(IDOK); }
    /// Escape, the close box, or the button IDCANCEL.
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    void OnClose() override { OnCancel(); }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Makes the window as a hidden child, as a page is.
    bool CreateChild(CWnd* parent);
    std::optional<CDialogTemplate> FindTemplate() const;

private:
    bool CreateFrame(const CTemplateItem& dialog);
    void Initialize(const CDialogTemplate& layout);
    void PressEnter();

    int m_iTemplate;
    CWnd* m_pParent;
    int m_iDefaultButton = 0;
    std::function<void(int)> m_endLoop; ///< set while DoModal runs
    std::map<int, CControl*> m_bound;
    std::vector<std::unique_ptr<CControl>> m_unbound;
};

/// Cancels every modal dialog, message box and menu other than the window itself, and posts the message once their
/// callers have returned. For what must not happen beneath an open dialog, such as the end of the program.
void PostAfterModalLoops(HWND window, UINT message);
