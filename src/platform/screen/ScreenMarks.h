// What the user sees while picking something on the screen.
//
// The marks are thin opaque windows above all others, so they need no compositor and look the same with one. The mouse
// passes through them. Main thread only.
#pragma once

#include "platform/base/Geometry.h"

#include <memory>

/// When the destructor returns, no mark is left on the screen.
class CScreenMarks {
public:
    CScreenMarks();
    ~CScreenMarks();

    /// Covers the screen with an invisible window, which keeps clicks from the programs below.
    void Shield();

    /// Each of these shows its mark, or moves it.
    void ShowHighlight(const CRect& window);
    void ShowCrossHair(CPoint center);
    void ShowRubberBand(const CRect& band);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
