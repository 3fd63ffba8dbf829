// The media sub-page's play list: the names of files in alphabetical order, with the playing one marked. It takes
// dropped media files, and then posts WM_MEDIALIST_DROPPED.
#pragma once

#include "platform/ui/Controls.h"
#include "video/media/MediaTransport.h"

class CMediaListBox : public CListBox, public CPlayList {
public:
    void SetNotifyWindow(CWnd* window) { m_pNotifyWnd = window; }

    /// Both replace the lines with the files that pass the filter, and return how many did.
    int FillList(const std::vector<std::string>& paths, TypeFilter filter);
    int FillDropped(TypeFilter filter) { return FillList(m_listDropped, filter); }
    /// The folder of the last media file of the last drop.
    const std::string& GetDropFolder() const { return m_strDropFolder; }
    /// Becomes the only line of a list without files.
    void ShowPlaceholder(const std::string& text);

    int GetItemCount() const override { return m_paths.size(); }
    std::string GetItemPath(int index) const override { return IsItem(index) ? m_paths[index] : ""; }
    int GetSelectedItem() const override { return IsItem(GetCurSel()) ? GetCurSel() : kNoItem; }
    void SelectItem(int index) override { SetCurSel(index); }
    /// Also scrolls the line to the top.
    void SetPlayingItem(int index) override;

protected:
    void OnDropFiles(HDROP drop) override;
    bool DrawItem(CPainter& painter, const Line& line) override;
    std::string GetItemTip(int index) const override;

private:
    bool IsItem(int index) const { return index >= 0 && index < GetItemCount(); }

    int m_nPlayingItem = kNoItem;
    CWnd* m_pNotifyWnd = nullptr;
    std::vector<std::string> m_listDropped; ///< paths, in the order of the drop
    std::string m_strDropFolder;
    std::vector<std::string> m_paths; ///< of the lines
};
