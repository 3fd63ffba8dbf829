/*
 * Keeps menus as nested plain data and builds a QMenu from them only when one is tracked. Fill
 * copies the tree into Qt actions, each carrying its command as data, and TrackPopupMenu reads the
 * command back from the chosen action. Changes made through FindItem therefore show the next time
 * the menu is tracked.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Internal.h"

#include <QMenu>

namespace {

void Fill(QMenu& target, const CMenu& menu)
{
    for (const CMenuItem& item : menu.items) {
        QAction* action = nullptr;
        if (!item.subMenu.items.empty()) {
            QMenu* subMenu = target.addMenu(ToQt(item.text));
            Fill(*subMenu, item.subMenu);
            // The entry that opens the sub-menu, so that the icon and enabled state below apply to
            // it in the parent menu.
            action = subMenu->menuAction();
        } else {
            action = item.text.empty() && item.command == 0 ? target.addSeparator() : target.addAction(ToQt(item.text));
        }
        action->setData(item.command);
        action->setIcon(ToQt(item.icon));
        action->setEnabled(item.enabled);
        if (item.isDefault)
            target.setDefaultAction(action);
    }
}

} // namespace

void CMenu::AppendMenu(int command, std::string text, CIcon icon)
{
    items.push_back({command, std::move(text), std::move(icon)});
}

CMenu* CMenu::GetSubMenu(size_t position)
{
    // The pointer leads into `items`, so adding an item there may invalidate it.
    return position < items.size() && !items[position].subMenu.items.empty() ? &items[position].subMenu : nullptr;
}

CMenuItem* CMenu::FindItem(int command)
{
    // Depth first, an item before its sub-menu; among duplicate commands the first in that order
    // is found.
    for (CMenuItem& item : items)
        if (CMenuItem* found = item.command == command ? &item : item.subMenu.FindItem(command))
            return found;
    return nullptr;
}

void CMenu::ModifyMenu(int command, std::string text)
{
    if (CMenuItem* item = FindItem(command))
        item->text = std::move(text);
}

void CMenu::EnableMenuItem(int command, bool enable)
{
    if (CMenuItem* item = FindItem(command))
        item->enabled = enable;
}

int CMenu::TrackPopupMenu(CPoint point, const CWnd* owner) const
{
    const CModalWindow<QMenu> menu(owner ? owner->GetSafeHwnd() : nullptr);
    Fill(*menu, *this);
    const QAction* chosen = menu->exec(ToQt(point));
    return chosen ? chosen->data().toInt() : 0;
}
