// The connection to the desktop, and what there is to know about the screen. Main thread only.
#pragma once

#include "platform/base/Geometry.h"

#include <functional>
#include <memory>
#include <string>

/// Made before the first window and kept until the last has gone.
class CApplication {
public:
    /// `windowClass` is the class under which the desktop and other programs know our windows.
    explicit CApplication(const std::string& windowClass);
    ~CApplication();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

/// The language of the texts that the toolkit supplies, in message boxes and file dialogs: "de", "zh_TW". English where
/// there is no translation.
void SetToolkitLanguage(const std::string& locale);

/// Runs a message loop until the condition holds, for code that has no modal dialog to run one. False on time-out.
bool PumpMessagesUntil(const std::function<bool()>& condition, int milliseconds);

/// A length that was laid out for dialog units of 6 by 13 pixels, in the pixels of the font that is in use.
int Scaled(int pixels);
CRect Scaled(const CRect& pixels);

CPoint GetCursorPos();
/// The primary screen, in the same coordinates as windows and the cursor.
CRect GetScreenRect();
int GetScreenDepth();
int GetDoubleClickTime();
void MessageBeep();

/// Shows the wait cursor for as long as it lives.
class CWaitCursor {
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    ~CWaitCursor();
};
