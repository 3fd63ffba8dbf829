#include "video/media/MediaTransport.h"

#include <utility>

void CMediaTransport::SelectCurrentItem()
{
    m_strCurrentFile = m_list.GetItemPath(m_list.GetSelectedItem());
    if (const MediaKind kind = KindOf(m_strCurrentFile); kind != MediaKind::None)
        m_nSelectedKind = kind;
}

void CMediaTransport::PlayPause()
{
    m_bPlayOneOnly = false;
    if (!HasCurrentItem())
        return;

    // With another item selected, a press while playing only stops the old one; the next press starts the new one.
    if (m_strCurrentFile != m_strPlayingFile) {
        if (IsPlaying()) {
            StopPlayback();
        } else {
            if (std::exchange(m_nPlayState, PlayState::Stopped) == PlayState::Paused)
                StopPlayback();
            OpenItem();
        }
    }

    m_nPlayState = IsPlaying() ? PlayState::Paused : PlayState::Playing;
    if (IsPlaying())
        StartPlayback();
    else
        PausePlayback();
    m_deck.UpdateControls();
}

void CMediaTransport::OnListDblClk()
{
    if (!HasCurrentItem())
        return;
    CheckPlayingItem();
    PlayPause();
    m_bPlayOneOnly = true;
}

void CMediaTransport::OnStop()
{
    if (std::exchange(m_nPlayState, PlayState::Stopped) == PlayState::Stopped)
        return;
    StopPlayback();
    m_deck.UpdateControls();
}

void CMediaTransport::OnLoop()
{
    m_bLoop = !m_bLoop;
    m_deck.UpdateControls();
}

void CMediaTransport::OnItemEnded()
{
    OnStop();
    if (std::exchange(m_bPlayOneOnly, false))
        return;
    const int count = m_list.GetItemCount();
    const int next = m_list.GetSelectedItem() + 1;
    if (next < count || (m_bLoop && count > 0)) {
        m_list.SelectItem(next % count);
        SelectCurrentItem();
        PlayPause();
    }
    m_deck.UpdateControls();
}

bool CMediaTransport::CanSeek() const
{
    return IsPlaying() && m_nSelectedKind == MediaKind::Video && m_nPlayingKind == MediaKind::Video;
}

void CMediaTransport::OpenItem()
{
    if (m_nSelectedKind == MediaKind::Video)
        m_deck.OpenVideo(m_strCurrentFile);
    m_strPlayingFile = m_strCurrentFile;
}

void CMediaTransport::StartPlayback()
{
    m_nPlayingKind = m_nSelectedKind;
    m_list.SetPlayingItem(m_list.GetSelectedItem());
    m_deck.OnPlaybackStarting();
    if (!IsPlaying()) // stopped beneath a message box
        return;
    if (m_nPlayingKind == MediaKind::Video)
        m_deck.PlayVideo();
    else if (m_nPlayingKind == MediaKind::Picture)
        m_deck.StartSlide(m_strCurrentFile);
}

void CMediaTransport::PausePlayback()
{
    if (m_nSelectedKind == MediaKind::Video)
        m_deck.PauseVideo();
    else if (m_nSelectedKind == MediaKind::Picture)
        m_deck.StopSlideshow();
}

void CMediaTransport::StopPlayback()
{
    m_deck.OnPlaybackStopping();
    m_list.SetPlayingItem(CPlayList::kNoItem);
    if (m_nPlayingKind == MediaKind::Video)
        m_deck.StopVideo();
    else if (m_nPlayingKind == MediaKind::Picture)
        m_deck.StopSlideshow();
}
