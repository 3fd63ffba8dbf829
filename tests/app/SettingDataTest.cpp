// What settings dialogs confirmed before a sign-in leave for the user's settings file.
#include "app/settings/SettingData.h"

#include "platform/base/Files.h"
#include "session/SkypeSession.h"
#include "support/Sandbox.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Edit = std::function<void(CSettingData&)>;

/// A dialog that showed `shown` and was confirmed after `edit`.
CSettingData Confirm(const CSettingData& shown, const Edit& edit)
{
    CSettingData confirmed = shown;
    edit(confirmed);
    confirmed.NoteChanges(shown);
    return confirmed;
}

Edit ChooseCamera(const std::string& name)
{
    return [=](CSettingData& data) { data.videoDevice = name; };
}

TEST(SettingData, WhatWaitsForTheUsersFileIsTheNewestChangeOfEachValue)
{
    CSettingData firstShows;
    firstShows.videoDevice = "First";
    const struct {
        const char* name;
        std::string secondShows; ///< the camera that the second dialog shows
        Edit secondEdit;
        std::string stored;
    } cases[] = {
        {"unchanged, after the camera was replaced", "First", [](CSettingData&) {}, "VideoDevice=Second\n"},
        {"another camera", "Second", ChooseCamera("Third"), "VideoDevice=Third\n"},
        {"another value", "First", [](CSettingData& data) { data.launchAction = 2; },
         "VideoDevice=Second\nLaunchAction=2\n"},
    };
    for (const auto& [name, secondShows, secondEdit, stored] : cases) {
        CSettingData pending;
        pending.TakeChanges(Confirm(firstShows, ChooseCamera("Second")));
        CSettingData secondDialog = firstShows;
        secondDialog.videoDevice = secondShows;
        pending.TakeChanges(Confirm(secondDialog, secondEdit));

        // As the user's file is opened.
        const CTempFolder folder;
        CSkypeSession session;
        session.m_profile.Open(folder.Path("pref.ini"));
        session.m_profile.EnableWrite(true);
        pending.Store(session);
        EXPECT_EQ(ReadFileText(folder.Path("pref.ini")), "[Preference]\n" + stored) << name;
    }
}

} // namespace
