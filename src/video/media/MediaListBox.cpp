/*
 * Keeps the visible names and a parallel vector of full paths in step, so that a line's index
 * finds its file. Filling the list, from the caller's paths or from the last drop, rebuilds both.
 */
#include "video/media/MediaListBox.h"

#include "common/Messages.h"
#include "common/Paths.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace {

constexpr size_t kTipCharacters = 79;

constexpr COLORREF kColorSelected = RGB(192, 192, 192);
constexpr COLORREF kColorPlaying = RGB(255, 255, 0);
constexpr COLORREF kColorName = RGB(0, 0, 0);

} // namespace

int CMediaListBox::FillList(const std::vector<std::string>& paths, TypeFilter filter)
{
    ResetContent();
    m_paths.clear();
    for (const std::string& path : paths) {
        // AddString returns the place where the sorted list put the name, and the path goes to the
        // same place: "a.avi" added after "b.avi" gets 0, and its path moves in front. A file that
        // fails the filter gets kNoItem and no line.
        if (const int index = PassesFilter(path, filter) ? AddString(FileNameOf(path)) : kNoItem; index != kNoItem)
            m_paths.insert(m_paths.begin() + index, path);
    }
    return GetItemCount();
}

void CMediaListBox::ShowPlaceholder(const std::string& text)
{
    // Empties the paths as well, so the text counts as no item and cannot be selected as a file.
    FillList({}, TypeFilter::All);
    AddString(text);
}

void CMediaListBox::SetPlayingItem(int index)
{
    m_nPlayingItem = index;
    SetTopIndex(index);
    Invalidate();
}

void CMediaListBox::OnDropFiles(HDROP drop)
{
    std::vector<std::string> paths = DragQueryFiles(drop);
    std::erase_if(paths, [](const std::string& path) { return KindOf(path) == MediaKind::None; });
    // A drop without media leaves the list and the former drop untouched. Past this point back()
    // has an element to return.
    if (paths.empty())
        return;
    m_listDropped = std::move(paths);
    m_strDropFolder = GetParentFolder(m_listDropped.back());
    FillDropped(TypeFilter::All);
    if (m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(WM_MEDIALIST_DROPPED);
}

bool CMediaListBox::DrawItem(CPainter& painter, const Line& line)
{
    const CRect& rect = line.rect;
    const bool playing = line.index == m_nPlayingItem;
    painter.FillRect(rect, playing ? kColorPlaying : line.selected ? kColorSelected : kColorWindow);
    // A thin line separates plain rows; the coloured ones are filled to their lower edge.
    if (!playing && !line.selected)
        painter.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, kColorBorder);
    painter.DrawSingleLine(GetText(line.index), rect.Inflated(-2, 0), kColorName);
    return true;
}

std::string CMediaListBox::GetItemTip(int index) const
{
    return LimitCharacters(GetText(index), kTipCharacters);
}
