#pragma once

#include <string>

class CSkypeSession;

/// The values that the settings dialog edits.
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

    /// From the settings file; what that lacks is taken from the session.
    void Load(const CSkypeSession& session);
    /// Into the settings file and the session.
    void Store(CSkypeSession& session) const;
};
