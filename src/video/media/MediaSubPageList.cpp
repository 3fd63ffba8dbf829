#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "platform/ui/Menu.h"
#include "session/SkypeSession.h"
#include "video/media/MediaSubPage.h"

#include <algorithm>

namespace {

constexpr char kFileFilter[] = "All Media Files |*.mpg;*.mpeg;*.avi;*.wmv;*.jpg;*.bmp;*.gif|"
                               "Video Files |*.mpg;*.mpeg;*.avi;*.wmv|Image Files |*.jpg;*.bmp;*.gif|";

struct FilterLook {
    TypeFilter filter;
    const char* key;
    int menuIcon;
    int buttonIcon;
};

constexpr FilterLook kFilters[] = {
    {TypeFilter::Video, "ID_VIDEO", 213, 219},
    {TypeFilter::Picture, "ID_IMAGE", 212, 218},
    {TypeFilter::All, "ID_MEDIASHARING_FILTER_ALL", 214, 216},
};

} // namespace

void CMediaSubPage::OnSelectFiles()
{
    SelectFiles();
    ShowPicture(m_strLogoPath);
}

void CMediaSubPage::SelectFiles()
{
    CIniProfile& profile = m_pOwner->m_profile;
    std::vector<std::string> paths =
        ChooseFiles(GetSafeHwnd(), kFileFilter, profile.GetProfileString(kPrefMediaFolderDir, GetMyDocumentsFolder()));
    if (paths.empty())
        return;
    m_transport.OnStop();
    profile.WriteProfileString(kPrefMediaFolderDir, GetParentFolder(paths.front()));
    m_arrFileNames = std::move(paths);
    m_bDroppedList = false;
    BeginList();
}

void CMediaSubPage::OnFilesDropped()
{
    m_transport.OnStop();
    m_bDroppedList = true;
    BeginList();
}

void CMediaSubPage::BeginList()
{
    m_nTypeFilter = TypeFilter::All;
    FillList();
    m_listMedia.SelectItem(0);
    m_transport.SelectCurrentItem();
    UpdateControls();
}

void CMediaSubPage::FillList()
{
    const int count =
        m_bDroppedList ? m_listMedia.FillDropped(m_nTypeFilter) : m_listMedia.FillList(m_arrFileNames, m_nTypeFilter);
    if (count == 0)
        m_listMedia.ShowPlaceholder(Text("ID_MEDIASHARING_NOMEDIAFILE_MSG"));
}

void CMediaSubPage::OnTypeFilter()
{
    CMenu menu;
    for (const FilterLook& look : kFilters)
        menu.AppendMenu(static_cast<int>(look.filter), Text(look.key), CResourceLoader::LoadImage(look.menuIcon));
    const int choice = TrackMenu(menu, m_btnType);
    if (choice == 0 || TypeFilter{choice} == m_nTypeFilter)
        return;

    m_transport.OnStop();
    m_nTypeFilter = TypeFilter{choice};
    FillList();
    m_transport.SelectCurrentItem(); // none: the new lines come without a selection
    UpdateControls();
}

void CMediaSubPage::OnListSelChange()
{
    m_transport.SelectCurrentItem();
    const bool deselected = m_listMedia.GetItemCount() > 0 && !m_transport.HasCurrentItem();
    if (deselected)
        m_listMedia.SetPlayingItem(CPlayList::kNoItem);
    UpdateControls();
    if (m_bAuto && !deselected)
        AutoByKind();
}

void CMediaSubPage::UpdateTypeControls()
{
    const FilterLook& look = *std::ranges::find(kFilters, m_nTypeFilter, &FilterLook::filter);
    m_btnType.SetImage(CResourceLoader::LoadImage(look.buttonIcon, 21, 16));
    m_btnType.SetTooltipText(Text(look.key));
    m_staticKind.SetWindowText(Text(look.key));
}
