// The thumbnail browser: the files of some folders as pictures, with an optional folder tree beside them.
//
// A file is selected by the mouse or the arrow keys, and a double click or the space bar activates it. The browser
// changes no file unless it is renamable, and reads its folders only when it is told to.
#pragma once

#include "components/thumbnails/ZQFMInfo.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CFolderTree;
class CThumbnailList;

/// What a browser tells its owner. An empty path means that nothing is selected.
class CZQFMCommInterface {
public:
    /// Both are called for a new selection, and again for a click on the selected file.
    virtual void OnSelectionChanged(const std::string& /*path*/, HWND /*browser*/) {}
    virtual void OnFileSelected(const std::string& /*path*/) {}
    /// Comes from the message queue, so it may delete the browser.
    virtual void OnFileActivated(const std::string& /*path*/) {}
    virtual void OnTreeFolderChanged() {}

protected:
    ~CZQFMCommInterface() = default;
};

enum class ZQFMSortBy { Name = 0, Time = 1 };

/// The text that goes with a thumbnail.
enum class ZQFMLabel {
    None = 0,
    FileName = 1, ///< without the extension
    TipText = 3,  ///< or the file name, where the loader has none
};

class CZQFMWnd : public CWnd {
public:
    /// Makes a visible child window.
    CZQFMWnd(CWnd* parent, const CRect& rect, bool withTree);
    ~CZQFMWnd() override;

    /// Keeps a copy.
    void SetInitialData(const CZQFMInfo& info);
    void SetDisplayMode(ZQFMDisplayMode mode);
    void SetILStringDisplayMode(ZQFMLabel label);
    void EnableTips(bool enable);
    /// The wheel and the keys still scroll.
    void HideScrollBars();
    /// With it, Ctrl and Shift add files to the selection; without it, as at first, one file is selected at a time.
    void EnableMultiSelection(bool enable);
    /// The browser's shortcuts, on at first: typing goes to the file whose name begins so, and Ctrl+A selects all
    /// files where many may be selected. Moving and activating work either way.
    void SetEnableHotKey(bool enable);
    /// Whether F2 lets the user type another name for the current file, which keeps its extension; the selection is
    /// reported again after it. Off at first. The tree's folders are never renamed, and so `folders` changes nothing.
    void SetRenamable(bool files, bool folders);

    void SetCommInterface(CZQFMCommInterface* listener) { m_pListener = listener; }
    /// Makes the browser a palette: one click or Enter activates too, and sends this window WM_FM_FILEPICKED with the
    /// address of the path, a std::string, in wParam.
    void RegisterReceiveMsgWnd(HWND window);

    /// Patterns between ";", for the folders shown from now on.
    void SetFilter(const std::string& filter) { m_strFilter = filter; }
    void SortThumbnail(ZQFMSortBy key, bool ascending);
    /// Shows one folder, which is also the root of the tree.
    void SetDirectory(const std::string& folder);
    /// Shows several folders together, from StartLoadFile on.
    void ClearLoadDirectory() { m_folders.clear(); }
    void AddLoadDirectory(const std::string& folder) { m_folders.push_back(folder); }
    void StartLoadFile();
    /// Reads the folders again. The selection goes without a notification.
    void UpdateWnd();

    /// Shows the first sub-folder of the folder shown, if there is one.
    void SelectFirstChild();
    /// Shows a folder below the root, or as much of the way to it as exists.
    void SetCurrTreeFolder(const std::string& folder);
    std::string GetCurrentTreeListDir() const { return m_folders.empty() ? "" : m_folders.front(); }

    /// The paths of the files, in the order shown.
    std::vector<std::string> GetFiles() const;
    /// The path of the selected file: of the first one shown, when there are several.
    std::string GetFileName() const;
    std::vector<std::string> GetSelectedFiles() const;
    /// A path that is not shown, such as the empty one, clears the selection.
    void SetCurrentSelection(const std::string& path);
    void SelectFirstImage();

protected:
    bool PreTranslateMessage(const MSG& message) override;
    void OnDestroy() override;

private:
    void ShowFolder(const std::string& folder);
    void ReportSelection(const std::string& path);
    void Activate(const std::string& path);

    // Both belong to the window, and are null without one.
    CThumbnailList* m_pList = nullptr;
    CFolderTree* m_pTree = nullptr;

    CZQFMCommInterface* m_pListener = nullptr;
    HWND m_hReceiver = nullptr;
    CZQFMInfo m_info;
    std::string m_strFilter = "*";
    std::vector<std::string> m_folders;
};
