#pragma once

#include "common/LanguageTable.h"
#include "platform/ui/PropertySheet.h"

/// The base of every page, with the hooks by which the main window takes it through the program's life.
class CMyPropertyPage : public CPropertyPage, public CLanguageTable {
public:
    using CPropertyPage::CPropertyPage;

    /// Called by the page's own OnInitDialog.
    virtual void StartPage() {}
    /// The program ends.
    virtual void StopPage() {}
    /// The user's settings file has been opened.
    virtual void ReloadSettings() {}
    /// The user has signed out.
    virtual void OnSessionReset() {}
    /// Call mode has begun, or ended.
    virtual void OnCallVideoStart() {}
    virtual void OnCallVideoEnd() {}
    virtual void ResumeCapture() {}
    virtual void PauseCapture() {}
};
