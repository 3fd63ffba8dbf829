#include "video/media/MediaTransport.h"

#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace {

/// A play list, and a deck that writes down what it is told.
class CRig : public CPlayList, public CMediaDeck {
public:
    /// The steps are the presses "play", "stop", "loop" and "double", "end" of an item, or the number of a line to
    /// select. Returns what the deck was told after the step "|", and the state that is left.
    std::string Run(const std::string& steps)
    {
        for (const std::string& step : Split(steps, ' ')) {
            if (step == "|")
                m_strLog.clear();
            else if (step == "play")
                transport.OnPlayPause();
            else if (step == "stop")
                transport.OnStop();
            else if (step == "loop")
                transport.OnLoop();
            else if (step == "double")
                transport.OnListDblClk();
            else if (step == "end")
                transport.OnItemEnded();
            else
                m_iSelected = ParseInt(step), transport.SelectCurrentItem();
        }
        const char* states[] = {"stopped", "playing", "paused"};
        return m_strLog + "-> " + states[int(transport.GetPlayState())] +
               (m_iMarked == kNoItem ? "" : Format(" %d", m_iMarked));
    }

    std::vector<std::string> paths = {"a.avi", "b.WMV", "c.jpg"};
    CMediaTransport transport{*this, *this};

private:
    int GetItemCount() const override { return paths.size(); }
    std::string GetItemPath(int index) const override { return index == kNoItem ? "" : paths.at(index); }
    int GetSelectedItem() const override { return m_iSelected; }
    void SelectItem(int index) override { m_iSelected = index; }
    void SetPlayingItem(int index) override { m_iMarked = index; }

    void OpenVideo(const std::string& path) override { m_strLog += "open " + path + " "; }
    void PlayVideo() override { m_strLog += "play "; }
    void PauseVideo() override { m_strLog += "pause "; }
    void StopVideo() override { m_strLog += "stop "; }
    void StartSlide(const std::string& path) override { m_strLog += "slide " + path + " "; }
    void StopSlideshow() override { m_strLog += "halt "; }
    void OnPlaybackStarting() override {}
    void OnPlaybackStopping() override {}
    void UpdateControls() override {}

    std::string m_strLog;
    int m_iSelected = kNoItem;
    int m_iMarked = kNoItem;
};

TEST(MediaTransport, EveryEventInEveryState)
{
    const std::pair<const char*, const char*> cases[] = {
        // Stopped
        {"play", "-> stopped"},
        {"double", "-> stopped"},
        {"0 play", "open a.avi play -> playing 0"},
        {"0 play stop | play", "play -> playing 0"},
        {"0 play stop | 1 play", "open b.WMV play -> playing 1"},
        {"0 stop", "-> stopped"},
        {"end", "open a.avi play -> playing 0"},
        // Playing
        {"0 play | play", "pause -> paused 0"},
        {"0 play | 1 play", "stop pause -> paused"},
        {"0 play 1 play | play", "stop open b.WMV play -> playing 1"},
        {"0 play | stop", "stop -> stopped"},
        {"0 play 2 | stop", "stop -> stopped"},
        {"0 play | end", "stop open b.WMV play -> playing 1"},
        {"1 play | end", "stop slide c.jpg -> playing 2"},
        {"2 play | end", "halt -> stopped"},
        {"2 play loop | end", "halt open a.avi play -> playing 0"},
        {"0 play | double", "stop play -> playing 0"},
        {"0 play | 1 double", "stop open b.WMV play -> playing 1"},
        // Paused
        {"0 play play | play", "play -> playing 0"},
        {"2 play | play play", "halt slide c.jpg -> playing 2"},
        {"0 play play | 2 play", "stop slide c.jpg -> playing 2"},
        {"0 play play | stop", "stop -> stopped"},
        {"0 play play | end", "stop open b.WMV play -> playing 1"},
        {"0 play play | double", "stop play -> playing 0"},
        // A double click plays one item, until the play button is pressed
        {"loop 0 double | end", "stop -> stopped"},
        {"0 double end play | end", "stop open b.WMV play -> playing 1"},
        {"0 double play play | end", "stop open b.WMV play -> playing 1"},
    };
    for (const auto& [steps, expected] : cases)
        EXPECT_EQ(CRig().Run(steps), expected) << steps;
}

TEST(MediaTransport, AnEmptyListEndsEvenWhenLooping)
{
    CRig rig;
    rig.paths.clear();
    EXPECT_EQ(rig.Run("loop end"), "-> stopped");
}

TEST(MediaTransport, NamesakesAreOpenedEachAndAnUnknownKindPlaysAsTheOneBefore)
{
    CRig rig;
    rig.paths = {"x/a.avi", "y/a.avi", "y/A.avi", "y.jpg/avi"};
    EXPECT_EQ(rig.Run("0 play | end end end"),
              "stop open y/a.avi play stop open y/A.avi play stop open y.jpg/avi play -> playing 3");
}

TEST(MediaTransport, OnlyAPlayingVideoCanBeMoved)
{
    const std::pair<const char*, bool> cases[] = {
        {"0 play", true}, {"0", false}, {"0 play play", false}, {"0 play 2", false}, {"2 play 0", false}};
    for (const auto& [steps, expected] : cases) {
        CRig rig;
        rig.Run(steps);
        EXPECT_EQ(rig.transport.CanSeek(), expected) << steps;
    }
}

} // namespace
