#pragma once

#include "platform/ui/Painter.h"

#include <vector>

class CWnd;
struct CMenuItem;

/// A popup menu. It is plain data, and has a window only while it is tracked.
class CMenu {
public:
    std::vector<CMenuItem> items;

    void AppendMenu(int command, std::string text, CIcon icon = {});
    /// Null when the item at that position has no sub-menu.
    CMenu* GetSubMenu(size_t position);
    /// Searches the sub-menus too.
    CMenuItem* FindItem(int command);
    /// What follows a tab in the text is shown as the item's key.
    void ModifyMenu(int command, std::string text);
    void EnableMenuItem(int command, bool enable);

    /// Shows the menu at a point of the screen and returns the chosen command, 0 when it was dismissed.
    int TrackPopupMenu(CPoint point, const CWnd* owner) const;
};

struct CMenuItem {
    int command = 0;
    std::string text; ///< an item with neither text nor command is a separator
    CIcon icon;
    bool enabled = true;
    bool isDefault = false;
    CMenu subMenu;
};
