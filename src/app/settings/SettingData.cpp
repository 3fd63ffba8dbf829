#include "app/settings/SettingData.h"

#include "session/SkypeSession.h"

void CSettingData::Load(const CSkypeSession& session)
{
    const CIniProfile& profile = session.m_profile;
    mouseTracking = profile.GetProfileInt(kPrefMouseTracking, session.m_bMouseTracking);
    askToCamera = profile.GetProfileInt(kPrefAskToCamera, session.m_bAskToCamera);
    videoDevice = profile.GetProfileString(kPrefVideoDevice, session.m_strVideoDevice);
    launchAction = profile.GetProfileInt(kPrefLaunchAction, session.m_iLaunchAction);
    callInAvatarMode = profile.GetProfileInt(kPrefCallInAvatarMode, session.m_bCallInAvatarMode);
    language = profile.GetProfileInt(kPrefLanguageID, session.m_iLanguageID);
    idleMode = profile.GetProfileInt(kPrefIdleMode, session.m_bIdleMode);
    refreshTime = profile.GetProfileInt(kPrefReflashTime, session.m_iRefreshTime);
    highQualityImage = profile.GetProfileInt(kPrefHighQualityImage, session.m_bHighQualityImage);
    avatarFramePeriod = profile.GetProfileInt(kPrefAvatarFrameRate, session.m_iAvatarFramePeriod);
}

void CSettingData::Store(CSkypeSession& session) const
{
    CIniProfile& profile = session.m_profile;
    profile.WriteProfileInt(kPrefAskToCamera, session.m_bAskToCamera = askToCamera);
    profile.WriteProfileString(kPrefVideoDevice, session.m_strVideoDevice = videoDevice);
    profile.WriteProfileInt(kPrefCallInAvatarMode, session.m_bCallInAvatarMode = callInAvatarMode);
    profile.WriteProfileInt(kPrefMouseTracking, session.m_bMouseTracking = mouseTracking);
    profile.WriteProfileInt(kPrefLaunchAction, session.m_iLaunchAction = launchAction);
    profile.WriteProfileInt(kPrefIdleMode, session.m_bIdleMode = idleMode);
    profile.WriteProfileInt(kPrefReflashTime, session.m_iRefreshTime = refreshTime);
    profile.WriteProfileInt(kPrefHighQualityImage, session.m_bHighQualityImage = highQualityImage);
    profile.WriteProfileInt(kPrefAvatarFrameRate, session.m_iAvatarFramePeriod = avatarFramePeriod);
    profile.WriteProfileInt(kPrefLanguageID, session.m_iLanguageID = language);
}
