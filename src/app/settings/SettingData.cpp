#include "app/settings/SettingData.h"

#include "session/SkypeSession.h"

namespace {

/// Calls `visit` with the number, the key, the field and the session's member of each value, in the order of storing.
template <class Visit>
void ForEachSetting(Visit&& visit)
{
    size_t number = 0;
    const auto next = [&](const auto& key, auto field, auto member) { visit(number++, key, field, member); };
    next(kPrefAskToCamera, &CSettingData::askToCamera, &CSkypeSession::m_bAskToCamera);
    next(kPrefVideoDevice, &CSettingData::videoDevice, &CSkypeSession::m_strVideoDevice);
    next(kPrefCallInAvatarMode, &CSettingData::callInAvatarMode, &CSkypeSession::m_bCallInAvatarMode);
    next(kPrefMouseTracking, &CSettingData::mouseTracking, &CSkypeSession::m_bMouseTracking);
    next(kPrefLaunchAction, &CSettingData::launchAction, &CSkypeSession::m_iLaunchAction);
    next(kPrefIdleMode, &CSettingData::idleMode, &CSkypeSession::m_bIdleMode);
    next(kPrefReflashTime, &CSettingData::refreshTime, &CSkypeSession::m_iRefreshTime);
    next(kPrefHighQualityImage, &CSettingData::highQualityImage, &CSkypeSession::m_bHighQualityImage);
    next(kPrefAvatarFrameRate, &CSettingData::avatarFramePeriod, &CSkypeSession::m_iAvatarFramePeriod);
    next(kPrefLanguageID, &CSettingData::language, &CSkypeSession::m_iLanguageID);
}

int Read(const CIniProfile& profile, const CIntKey& key, int fallback)
{
    return profile.GetProfileInt(key, fallback);
}

std::string Read(const CIniProfile& profile, const CTextKey& key, const std::string& fallback)
{
    return profile.GetProfileString(key, fallback);
}

void Write(CIniProfile& profile, const CIntKey& key, int value)
{
    profile.WriteProfileInt(key, value);
}

void Write(CIniProfile& profile, const CTextKey& key, const std::string& value)
{
    profile.WriteProfileString(key, value);
}

} // namespace

void CSettingData::Load(const CSkypeSession& session)
{
    ForEachSetting([&](size_t, const auto& key, auto field, auto member) {
        this->*field = Read(session.m_profile, key, session.*member);
    });
}

void CSettingData::NoteChanges(const CSettingData& shown)
{
    ForEachSetting([&](size_t number, const auto&, auto field, auto) {
        if (this->*field != shown.*field)
            changed.set(number);
    });
}

void CSettingData::TakeChanges(const CSettingData& newer)
{
    ForEachSetting([&](size_t number, const auto&, auto field, auto) {
        if (newer.changed[number]) {
            this->*field = newer.*field;
            changed.set(number);
        }
    });
}

void CSettingData::Store(CSkypeSession& session) const
{
    ForEachSetting([&](size_t number, const auto& key, auto field, auto member) {
        if (changed[number])
            Write(session.m_profile, key, session.*member = this->*field);
    });
}
