#pragma once

#include "common/LanguageTable.h"
#include "platform/ui/PropertySheet.h"

/// A sheet inside another window. That parent is posted WM_SHEET_TABCHANGED when the user changes the tab, and the
/// Escape key.
class CMyPropertySheet : public CPropertySheet, public CLanguageTable {
public:
    using CPropertySheet::CPropertySheet;

    /// Before Create.
    void SetSheetSize(int width, int height) { m_size = {width, height}; }

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, int code) override;
    bool PreTranslateMessage(const MSG& message) override;

private:
    CSize m_size;
};
