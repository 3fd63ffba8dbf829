// What the two sub-pages of the Media tab have in common: the preview area, the controls for the output size and frame
// rate with their menus, and the restart of the call's video that makes Skype take up a new format.
#pragma once

#include "components/vircam/FrameFormat.h"
#include "controls/MyButton.h"
#include "controls/MyPropertyPage.h"
#include "video/sharing/OutputFormat.h"
#include "video/sharing/PreviewArea.h"

class CSkypeSession;

// In both templates
constexpr int IDC_PREVIEW_AREA = 1112;
constexpr int IDC_RESOLUTION = 1118;
constexpr int IDC_FRAME_RATE = 1119;
constexpr int IDC_AUTO = 1122;

class CSharingSubPage : public CMyPropertyPage {
protected:
    /// `previewButtonId` is the template's button for the preview window.
    CSharingSubPage(int templateId, int previewButtonId, const std::string& title, int iconId, CSkypeSession* owner);

    void DoDataExchange() override;
    /// Answers the preview button and the preview area, and calls the three handlers below.
    void OnCommand(int id, int code) override;
    virtual void OnResolution() = 0;
    virtual void OnFrameRate() = 0;
    virtual void OnAuto() = 0;

    std::string Text(std::string_view key) const;
    static std::string LogoPath();

    /// Shows a menu below its button. 0, or nothing, when it is dismissed.
    int TrackMenu(const CMenu& menu, const CWnd& button) const;
    std::optional<SizeIndex> ResolutionMenu() const;
    std::optional<RateLevel> FrameRateMenu() const;

    /// Each gives its button the icon and the tooltip for the value.
    void UpdateResolutionButton(SizeIndex size);
    void UpdateFrameRateButton(RateLevel level);

    /// Gives the device the size, then the rate.
    static void SetOutput(const OutputMode& format);
    /// Gives the device this format where it has another, whichever source set that: the caller then restarts the
    /// call's video, so that Skype takes it up. Whether the device had another.
    static bool GiveDeviceFormat(const OutputMode& format);
    /// For a source that is switched off: the device's own format, and a restart.
    void ResetOutput();
    /// Stops and starts the video of the call in progress, if it sends any; that takes 800 ms. Does nothing while video
    /// output is off or Skype is not attached.
    void RestartCallVideo();

    CSkypeSession* const m_pOwner;
    CPreviewArea m_staticPreview;
    CMyButton m_btnPreview;
    CMyButton m_btnResolution;
    CMyButton m_btnFrameRate;
    CButton m_chkAuto;

private:
    std::string ResolutionText(SizeIndex size) const;
    std::string FrameRateText(RateLevel level) const;

    const int m_iPreviewButtonId;
};
