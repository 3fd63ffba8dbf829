#include "app/settings/SettingData.h"

#include "session/SkypeSession.h"

void CSettingData::Load(const CSkypeSession& session)
{
    const CIniProfile& profile = session.m_profile;
    mouseTracking = profile.GetProfileInt("MouseTracking", session.m_bMouseTracking);
    askToCamera = profile.GetProfileInt("AskToCamera", session.m_bAskToCamera);
    videoDevice = profile.GetProfileString("VideoDevice", session.m_strVideoDevice);
    launchAction = profile.GetProfileInt("LaunchAction", session.m_iLaunchAction);
    callInAvatarMode = profile.GetProfileInt("CallInAvatarMode", session.m_bCallInAvatarMode);
    language = profile.GetProfileInt("LanguageID", session.m_iLanguageID);
    idleMode = profile.GetProfileInt("IdleMode", session.m_bIdleMode);
    refreshTime = profile.GetProfileInt("ReflashTime", session.m_iRefreshTime);
    highQualityImage = profile.GetProfileInt("HighQuilityImage", session.m_bHighQualityImage);
    avatarFramePeriod = profile.GetProfileInt("AvatarFrameRate", session.m_iAvatarFramePeriod);
}

void CSettingData::Store(CSkypeSession& session) const
{
    CIniProfile& profile = session.m_profile;
    profile.WriteProfileInt("AskToCamera", session.m_bAskToCamera = askToCamera);
    profile.WriteProfileString("VideoDevice", session.m_strVideoDevice = videoDevice);
    profile.WriteProfileInt("CallInAvatarMode", session.m_bCallInAvatarMode = callInAvatarMode);
    profile.WriteProfileInt("MouseTracking", session.m_bMouseTracking = mouseTracking);
    profile.WriteProfileInt("LaunchAction", session.m_iLaunchAction = launchAction);
    profile.WriteProfileInt("IdleMode", session.m_bIdleMode = idleMode);
    profile.WriteProfileInt("ReflashTime", session.m_iRefreshTime = refreshTime);
    profile.WriteProfileInt("HighQuilityImage", session.m_bHighQualityImage = highQualityImage);
    profile.WriteProfileInt("AvatarFrameRate", session.m_iAvatarFramePeriod = avatarFramePeriod);
    profile.WriteProfileInt("LanguageID", session.m_iLanguageID = language);
}
