// The rules of the media sub-page's transport: what play, pause, stop, a double click and the end of an item do to a
// list of videos and pictures. It has no window and plays nothing itself; it tells a CMediaDeck what to do.
#pragma once

#include "video/media/MediaKind.h"

#include <string>

enum class PlayState { Stopped, Playing, Paused };

/// The files of the play list, in the order in which they are shown and played.
class CPlayList {
public:
    static constexpr int kNoItem = -1;

    /// The line that stands in an empty list is no item.
    virtual int GetItemCount() const = 0;
    /// Empty for no item.
    virtual std::string GetItemPath(int index) const = 0;
    virtual int GetSelectedItem() const = 0;
    virtual void SelectItem(int index) = 0;
    virtual void SetPlayingItem(int index) = 0;

protected:
    ~CPlayList() = default;
};

/// What the transport drives.
class CMediaDeck {
public:
    virtual void OpenVideo(const std::string& path) = 0;
    virtual void PlayVideo() = 0;
    virtual void PauseVideo() = 0;
    virtual void StopVideo() = 0;
    virtual void StartSlide(const std::string& path) = 0;
    virtual void StopSlideshow() = 0;

    /// Comes before PlayVideo and StartSlide.
    virtual void OnPlaybackStarting() = 0;
    /// Comes before the StopVideo or StopSlideshow of a stop.
    virtual void OnPlaybackStopping() = 0;
    /// The transport's state has changed.
    virtual void UpdateControls() = 0;

protected:
    ~CMediaDeck() = default;
};

class CMediaTransport {
public:
    CMediaTransport(CPlayList& list, CMediaDeck& deck) : m_list(list), m_deck(deck) {}

    PlayState GetPlayState() const { return m_nPlayState; }
    bool IsStopped() const { return m_nPlayState == PlayState::Stopped; }
    bool IsPlaying() const { return m_nPlayState == PlayState::Playing; }
    bool IsLooping() const { return m_bLoop; }
    /// Whether there is something to play.
    bool HasCurrentItem() const { return !m_strCurrentFile.empty(); }
    MediaKind GetSelectedKind() const { return m_nSelectedKind; }
    /// Of what was started last, also once that has stopped.
    MediaKind GetPlayingKind() const { return m_nPlayingKind; }

    /// Takes the list's selection as the item to play. A file of no known kind is played as the one before it.
    void SelectCurrentItem();

    void OnPlayPause() { PlayPause(); }
    /// Plays the current item from its start, and nothing after it.
    void OnListDblClk();
    void OnStop();
    void OnLoop();
    void OnItemEnded();

    /// Only a video that is playing, with a video selected, can be moved: between these two, which keep the state.
    bool CanSeek() const;
    void PausePlayback();
    void StartPlayback();

private:
    void PlayPause();
    /// Stops what plays, so that the current item starts afresh.
    void CheckPlayingItem() { OnStop(); }
    void OpenItem();
    void StopPlayback();

    CPlayList& m_list;
    CMediaDeck& m_deck;
    PlayState m_nPlayState = PlayState::Stopped;
    MediaKind m_nSelectedKind = MediaKind::None;
    MediaKind m_nPlayingKind = MediaKind::None;
    std::string m_strCurrentFile; ///< the path of the selected item
    std::string m_strPlayingFile; ///< the path of the item that was opened last
    bool m_bLoop = false;
    bool m_bPlayOneOnly = false;
};
