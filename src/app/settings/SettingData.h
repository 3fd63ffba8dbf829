#pragma once

#include <bitset>
#include <string>

class CSkypeSession;

/// The values that the settings dialog edits, and which of them the user changed there.
struct CSettingData {
    bool mouseTracking = true;
    bool askToCamera = false;
    bool callInAvatarMode = false;
    std::string videoDevice;
    int language = 0;
    int launchAction = 0;
    bool idleMode = true;
    int refreshTime = 0; ///< seconds
    bool highQualityImage = false;
    int avatarFramePeriod = 0; ///< milliseconds

    /// By the order in which `Store` writes them. A value that the user left as it was shown is not stored, so that
    /// it cannot replace what the user's file holds: the file may have been read only after the dialog had opened.
    std::bitset<10> changed;

    /// From the settings file; what that lacks is taken from the session.
    void Load(const CSkypeSession& session);
    /// Marks each value that differs from `shown`.
    void NoteChanges(const CSettingData& shown);
    /// Takes each value that `newer` marks as changed, with its mark, and keeps the others.
    void TakeChanges(const CSettingData& newer);
    /// The changed values, into the settings file and the session.
    void Store(CSkypeSession& session) const;
};
