#pragma once

#include "platform/ui/Wnd.h"

/// Lets the user pick a folder from a tree, or type its path.
class CFolderDialog {
public:
    static constexpr UINT BIF_STATUSTEXT = 0x04; ///< shows the selected path above the tree
    static constexpr UINT BIF_EDITBOX = 0x10;

    CFolderDialog(std::string title, std::string initialFolder, const CWnd* parent, UINT flags = 0);
    virtual ~CFolderDialog() = default;

    /// IDOK or IDCANCEL; -1 when what was chosen is no folder on the disk.
    int DoModal();
    const std::string& GetFolderPath() const { return m_strChosen; }

    /// Only what lies below the root is offered. An empty path removes it; one that names no folder gives false.
    bool SetRootFolder(const std::string& path);
    const std::string& GetRootFolder() const { return m_strRoot; }

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(const std::string& path);
    /// The typed path is no folder. True keeps the dialog open.
    virtual bool OnValidateFailed(const std::string& path);

    /// These work while the dialog is open.
    void EnableOK(bool enable);
    void SetOKText(const std::string& text);
    void SetStatusText(const std::string& text);
    void SetSelection(const std::string& path);
    void SetExpanded(const std::string& path);

private:
    struct View;

    std::string m_strTitle;
    std::string m_strInitial;
    std::string m_strRoot;
    std::string m_strChosen;
    HWND m_hParent;
    UINT m_nFlags;
    View* m_pView = nullptr;
};
