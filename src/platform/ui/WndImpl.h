// The toolkit's side of a window: it turns the widget's events into messages.
#pragma once

#include "platform/ui/Internal.h"

#include <map>

class QMouseEvent;

/// A child object of the widget, so it outlives any event that is on its way when the window is destroyed.
struct CWnd::Impl : QObject {
    struct Timer {
        int qtId = 0;
        bool waiting = false; ///< its message is in the queue
    };

    Impl(QWidget* widget, HWND handle, HWND parent, int id);

    bool eventFilter(QObject* object, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    bool DeliverMouse(UINT message, const QMouseEvent* event) const;
    bool DeliverDrop(QEvent* event) const;

    QWidget* const widget;
    const HWND handle;
    const HWND parent;
    const int id;
    std::vector<HWND> children; ///< with the windows it owns, oldest first
    std::map<UINT, Timer> timers;
    std::string text;
    QIcon icons[2]; ///< small and big
    bool acceptsFiles = false;
    bool placed = false;
    bool ending = false;
};
