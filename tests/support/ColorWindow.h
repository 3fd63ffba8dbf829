// Another program's window on the private desktop, for tests that look at the screen.
#pragma once

#include "platform/base/Geometry.h"

#include <cstdint>
#include <memory>

/// Shows four quarters in four colours (0xRRGGBB), so that a flip or a swapped channel is seen.
class CColorWindow {
public:
    static constexpr uint32_t kTopLeft = 0xFF0000;
    static constexpr uint32_t kTopRight = 0x00FF00;
    static constexpr uint32_t kBottomLeft = 0x0000FF;
    static constexpr uint32_t kBottomRight = 0xFFFF00;

    /// The window manager keeps a window with a frame partly on the screen, and leaves a bare one alone.
    enum Kind { kFramed, kBare };

    /// Returns once it is on the screen, with its frame around `place`.
    explicit CColorWindow(const CRect& place, Kind kind = kFramed);
    ~CColorWindow();

    uint32_t Id() const;
    /// Returns once it is there.
    void MoveTo(CPoint corner);
    /// How many clicks and keys have reached it so far.
    int InputCount();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
