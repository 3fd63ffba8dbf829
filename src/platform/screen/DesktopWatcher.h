// Watches the mouse and the Escape key on the whole desktop, whichever program has them.
#pragma once

#include <functional>
#include <memory>

enum class DesktopInput { MouseMove, LeftButtonDown, LeftButtonUp, Escape };

/// Clicks still reach the window below the pointer; Escape is kept from other programs. Neither the pointer nor the
/// keyboard is grabbed, so hot keys go on working.
class CDesktopWatcher {
public:
    /// `report` runs on the watcher's own thread, until the destructor returns. The first report is a mouse move.
    explicit CDesktopWatcher(std::function<void(DesktopInput)> report);
    ~CDesktopWatcher();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
