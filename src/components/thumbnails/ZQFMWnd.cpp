#include "components/thumbnails/ZQFMWnd.h"

#include "common/Messages.h"
#include "components/thumbnails/FolderTree.h"
#include "components/thumbnails/ThumbnailList.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/ui/Toolkit.h"

#include <QSplitter>

CZQFMWnd::CZQFMWnd(CWnd* parent, const CRect& rect, bool withTree)
{
    auto* panes = new QSplitter;
    panes->setChildrenCollapsible(false);
    if (withTree)
        panes->addWidget(m_pTree = new CFolderTree([this](const std::string& folder) { ShowFolder(folder); }));
    panes->addWidget(m_pList = new CThumbnailList({[this](const std::string& path) { ReportSelection(path); },
                                                   [this](const std::string& path) { Activate(path); }}));
    if (withTree)
        panes->setSizes({rect.Width() / 3, rect.Width() * 2 / 3});

    if (!Attach(panes, parent)) {
        m_pList = nullptr;
        m_pTree = nullptr;
    }
    MoveWindow(rect);
    ShowWindow(SW_SHOW);
}

CZQFMWnd::~CZQFMWnd()
{
    DestroyWindow();
}

void CZQFMWnd::OnDestroy()
{
    // The widgets may linger for a moment, and must not call back.
    if (m_pTree)
        m_pTree->blockSignals(true);
    m_pList->blockSignals(true);
    m_pList = nullptr;
    m_pTree = nullptr;
}

void CZQFMWnd::SetInitialData(const CZQFMInfo& info)
{
    m_info = info;
    if (m_pList)
        m_pList->SetLook(m_info);
    if (m_pTree) {
        QPalette colors = m_pTree->palette();
        colors.setColor(QPalette::Base, ToQtColor(m_info.GetTreeColor()));
        m_pTree->setPalette(colors);
    }
}

void CZQFMWnd::SetDisplayMode(ZQFMDisplayMode mode)
{
    m_info.SetDisplayMode(mode);
    SetInitialData(m_info);
}

void CZQFMWnd::SetILStringDisplayMode(ZQFMLabel label)
{
    if (m_pList)
        m_pList->SetLabel(label);
}

void CZQFMWnd::EnableTips(bool enable)
{
    if (m_pList)
        m_pList->EnableTips(enable);
}

void CZQFMWnd::HideScrollBars()
{
    if (m_pList) {
        m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pList->SetLook(m_info);
    }
}

void CZQFMWnd::EnableMultiSelection(bool enable)
{
    if (m_pList)
        m_pList->EnableMultiSelection(enable);
}

void CZQFMWnd::SetEnableHotKey(bool enable)
{
    if (m_pList)
        m_pList->EnableHotKeys(enable);
}

void CZQFMWnd::SetRenamable(bool files, bool)
{
    if (m_pList)
        m_pList->SetRenamable(files);
}

void CZQFMWnd::RegisterReceiveMsgWnd(HWND window)
{
    m_hReceiver = window;
    if (m_pList)
        m_pList->ActivateOnClick(window != nullptr);
}

void CZQFMWnd::SortThumbnail(ZQFMSortBy key, bool ascending)
{
    if (m_pList)
        m_pList->Sort(key, ascending);
}

void CZQFMWnd::SetDirectory(const std::string& folder)
{
    if (m_pTree)
        m_pTree->SetRoot(folder);
    else
        ShowFolder(folder);
}

void CZQFMWnd::ShowFolder(const std::string& folder)
{
    m_folders = {folder};
    StartLoadFile();
    if (m_pTree && m_pListener)
        m_pListener->OnTreeFolderChanged();
}

void CZQFMWnd::StartLoadFile()
{
    SetCurrentSelection("");
    UpdateWnd();
}

void CZQFMWnd::UpdateWnd()
{
    const std::vector<std::string> patterns = Split(m_strFilter, ';');
    std::vector<std::string> paths;
    for (const std::string& folder : m_folders)
        for (const std::string& path : ListFiles(folder))
            if (std::ranges::any_of(patterns,
                                    [&](const auto& pattern) { return MatchesPattern(FileNameOf(path), pattern); }))
                paths.push_back(path);
    if (m_pList)
        m_pList->SetFiles(paths);
}

void CZQFMWnd::SelectFirstChild()
{
    if (m_pTree)
        m_pTree->ChooseFirstChild();
}

void CZQFMWnd::SetCurrTreeFolder(const std::string& folder)
{
    if (m_pTree)
        m_pTree->Choose(folder);
}

std::vector<std::string> CZQFMWnd::GetFiles() const
{
    return m_pList ? m_pList->Files() : std::vector<std::string>();
}

std::string CZQFMWnd::GetFileName() const
{
    return m_pList ? m_pList->SelectedFile() : "";
}

std::vector<std::string> CZQFMWnd::GetSelectedFiles() const
{
    return m_pList ? m_pList->SelectedFiles() : std::vector<std::string>();
}

void CZQFMWnd::SetCurrentSelection(const std::string& path)
{
    if (m_pList)
        m_pList->Select(path);
}

void CZQFMWnd::SelectFirstImage()
{
    if (const std::vector<std::string> paths = GetFiles(); !paths.empty())
        SetCurrentSelection(paths.front());
}

bool CZQFMWnd::PreTranslateMessage(const MSG& message)
{
    // Anywhere but in a palette, Enter belongs to the dialog.
    const bool picks = m_hReceiver && message.message == WM_KEYDOWN && message.wParam == VK_RETURN;
    if (picks)
        m_pList->ActivateSelection();
    return picks;
}

void CZQFMWnd::ReportSelection(const std::string& path)
{
    if (m_pListener) {
        m_pListener->OnSelectionChanged(path, GetSafeHwnd());
        m_pListener->OnFileSelected(path);
    }
}

void CZQFMWnd::Activate(const std::string& path)
{
    // Not from inside the list's event: the owner may ask a question, refill the browser or delete it.
    PostTask(GetSafeHwnd(), [path, listener = m_pListener, receiver = m_hReceiver] {
        if (listener)
            listener->OnFileActivated(path);
        ::SendMessage(receiver, WM_FM_FILEPICKED, reinterpret_cast<WPARAM>(&path));
    });
}
