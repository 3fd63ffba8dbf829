// Drop-down lists, list boxes and tabs.
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Internal.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolTip>

namespace {

constexpr int kLineHeight = 14;
constexpr int kTabHeight = 20;
constexpr int kTabIconSide = 14;
// Used in pixels as it stands, while the three sizes above go through Scaled.
constexpr int kTabPadding = 5;

// Tries each item once and comes to `after` itself last. With 4 items and `after` 2 the order is
// 3, 0, 1, 2; with -1 it starts at 0. An empty box skips the loop, so there is no division by
// zero.
int FindAfter(const CComboBox& box, int after, const std::function<bool(const std::string&)>& matches)
{
    const int count = box.GetCount();
    for (int step = 1; step <= count; ++step)
        if (const int index = (std::max(after, -1) + step) % count; matches(box.GetText(index)))
            return index;
    return -1;
}

// Hands painting and tooltips of lines to the list box. Both functions must be set before the list
// shows, since calling an empty std::function throws.
class CLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<bool(CPainter&, int index, const CRect& rect, bool selected)> draw;
    std::function<std::string(int index)> tip;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, Scaled(kLineHeight)}; }

    void paint(QPainter* qtPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CPainter painter(*qtPainter);
        if (!draw(painter, index.row(), FromQt(option.rect), option.state & QStyle::State_Selected))
            QStyledItemDelegate::paint(qtPainter, option, index);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Beside the lines the index is invalid and the text stays empty, for which no tooltip is
        // shown.
        const std::string text = index.isValid() ? tip(index.row()) : "";
        QToolTip::showText(event->globalPos(), PlainToolTip(text), view->viewport(), option.rect);
        return true;
    }
};

/// Flat tabs whose icon stays beside their text.
class CTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // At scale 1, a text 40 wide with an icon has an icon width of 14 + 5 = 19, a content width of
    // 59 and a tab width of 69. paintEvent centres the content, so the icon starts at 5 and the
    // text at 24.
    QSize tabSizeHint(int index) const override { return {ContentWidth(index) + 2 * kTabPadding, Scaled(kTabHeight)}; }
    // The same as the full size, so that Qt does not shrink tabs and cut their text when the row
    // is narrow.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int index = 0; index < count(); ++index) {
            QRect rect = tabRect(index);
            const bool current = index == currentIndex();
            // In a tab 20 high, the highlight fills rows 0 to 16 and the accent bar rows 18 and
            // 19, which leaves row 17 free between them.
            if ((underMouse() && rect.contains(mapFromGlobal(QCursor::pos()))) || (current && hasFocus()))
                CPainter(painter).FillRect(FromQt(rect.adjusted(0, 0, 0, -3)), kColorHover, kTabPadding);
            if (current)
                painter.fillRect(rect.x(), rect.bottom() - 1, rect.width(), 2, ToQtColor(kColorAccent));

            rect.adjust((rect.width() - ContentWidth(index)) / 2, 0, 0, -2);
            tabIcon(index).paint(&painter, rect.x(), rect.y(), Scaled(kTabIconSide), rect.height());
            painter.setPen(ToQtColor(current ? kColorAccent : kColorText));
            painter.drawText(rect.adjusted(IconWidth(index), 0, 0, 0), Qt::AlignVCenter, tabText(index));
        }
    }

private:
    int IconWidth(int index) const { return tabIcon(index).isNull() ? 0 : Scaled(kTabIconSide) + kTabPadding; }
    int ContentWidth(int index) const { return IconWidth(index) + fontMetrics().horizontalAdvance(tabText(index)); }
};

/// The row of tabs, with a rule below it.
class CTabsWidget : public QWidget {
public:
    QTabBar* const bar = new CTabBar(this);

    CTabsWidget()
    {
        bar->setDrawBase(false);
        bar->setUsesScrollButtons(false);
        // Clicks do not give the bar the focus, so the highlight of a focused tab in CTabBar shows
        // only for the keyboard. WA_Hover below has the bar repainted when the mouse enters or
        // leaves.
        bar->setFocusPolicy(Qt::TabFocus);
        bar->setAttribute(Qt::WA_Hover);
    }

protected:
    void resizeEvent(QResizeEvent*) override { bar->setGeometry(0, 0, width(), Scaled(kTabHeight)); }
    void paintEvent(QPaintEvent*) override
    {
        // Lies in the last row of the bar's area. The bar is a child and paints later, so the
        // current tab's accent covers the rule.
        QPainter(this).fillRect(0, Scaled(kTabHeight) - 1, width(), 1, ToQtColor(kColorBorder));
    }
};

QTabBar* BarOf(const CTabCtrl& tabs)
{
    const auto* widget = WidgetOf<CTabsWidget>(tabs);
    return widget ? widget->bar : nullptr;
}

} // namespace

QWidget* CComboBox::MakeWidget(const CTemplateItem&)
{
    auto* box = new QComboBox;
    box->setCurrentIndex(-1);
    box->setMaxVisibleItems(20);
    // Qt emits activated only for a choice by the user, so SetCurSel and AddString need no signal
    // blocker. It also comes when the same item is chosen again.
    QObject::connect(box, &QComboBox::activated, [this] { Report(WM_COMMAND, GetDlgCtrlID(), CBN_SELCHANGE); });
    return box;
}

int CComboBox::AddString(const std::string& text, int data)
{
    // QComboBox selects the first item added to an empty box by itself. Putting the old position
    // back keeps the selection at -1 until the user or SetCurSel chooses.
    const int selected = GetCurSel();
    if (auto* box = WidgetOf<QComboBox>(*this))
        box->addItem(ToQt(text), data);
    SetCurSel(selected);
    return GetCount() - 1;
}

int CComboBox::GetCount() const
{
    const auto* box = WidgetOf<QComboBox>(*this);
    return box ? box->count() : 0;
}

std::string CComboBox::GetText(int index) const
{
    const auto* box = WidgetOf<QComboBox>(*this);
    return box ? box->itemText(index).toStdString() : "";
}

int CComboBox::GetItemData(int index) const
{
    const auto* box = WidgetOf<QComboBox>(*this);
    // A position without an item also gives 0, so this value alone does not prove that the item
    // exists.
    return box ? box->itemData(index).toInt() : 0;
}

void CComboBox::SetCurSel(int index)
{
    if (auto* box = WidgetOf<QComboBox>(*this))
        box->setCurrentIndex(index);
}

int CComboBox::GetCurSel() const
{
    const auto* box = WidgetOf<QComboBox>(*this);
    return box ? box->currentIndex() : -1;
}

int CComboBox::FindString(int after, const std::string& prefix) const
{
    return FindAfter(*this, after, [&](const std::string& text) {
        // An empty prefix finds nothing, though every text begins with it. A text shorter than the
        // prefix is compared whole and does not match.
        return !prefix.empty() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
    });
}

QWidget* CListBox::MakeWidget(const CTemplateItem& item)
{
    m_bSorted = item.Has("sorted");
    auto* list = new QListWidget;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* delegate = new CLineDelegate(list);
    delegate->draw = [this](CPainter& painter, int index, const CRect& rect, bool selected) {
        return DrawItem(painter, {index, rect, selected});
    };
    delegate->tip = [this](int index) { return GetItemTip(index); };
    list->setItemDelegate(delegate);

    // The list goes on signalling while it is taken apart, when this object may be gone.
    const auto report = [this, list](int code) {
        if (CDispatch::Owning(list))
            Report(WM_COMMAND, GetDlgCtrlID(), code);
    };
    // Having the delegate as context ends the connections with it. Qt sends this signal for
    // changes by the program too, hence the blockers in ResetContent and SetCurSel.
    QObject::connect(list, &QListWidget::itemSelectionChanged, delegate, [=] { report(LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, delegate, [=] { report(LBN_DBLCLK); });
    return list;
}

int CListBox::AddString(const std::string& text)
{
    auto* list = WidgetOf<QListWidget>(*this);
    if (!list)
        return -1;
    int index = GetCount();
    // Walks up from the end past lines that sort after the text, relying on the order that earlier
    // calls kept. Adding "Banana" to "apple", "Pear" goes from 2 to 1 and stops; "pear" stays at
    // 2, behind its equal. An unsorted list takes the end at once.
    while (m_bSorted && index > 0 && LessNoCase(text, GetText(index - 1)))
        --index;
    list->insertItem(index, ToQt(text));
    return index;
}

void CListBox::ResetContent()
{
    if (auto* list = WidgetOf<QListWidget>(*this)) {
        // Silences only the list object. Its model and selection model still signal, so the view
        // is updated.
        const QSignalBlocker silence(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    const auto* list = WidgetOf<QListWidget>(*this);
    return list ? list->count() : 0;
}

std::string CListBox::GetText(int index) const
{
    // Without a window GetCount gives 0 and no index passes, so the widget is never used when it
    // is null.
    return index >= 0 && index < GetCount() ? WidgetOf<QListWidget>(*this)->item(index)->text().toStdString() : "";
}

void CListBox::SetCurSel(int index)
{
    if (auto* list = WidgetOf<QListWidget>(*this)) {
        const QSignalBlocker silence(list);
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

int CListBox::GetCurSel() const
{
    const auto* list = WidgetOf<QListWidget>(*this);
    // Asks for the selection and not the current row, because a row can be current without being
    // selected.
    return list && !list->selectedItems().empty() ? list->row(list->selectedItems().front()) : -1;
}

void CListBox::SetTopIndex(int index)
{
    if (auto* list = WidgetOf<QListWidget>(*this); list && list->item(index))
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
}

QWidget* CTabCtrl::MakeWidget(const CTemplateItem& item)
{
    auto* widget = new CTabsWidget;
    widget->bar->setExpanding(!item.Has("compact"));
    // Unlike the combo box's signal, this one also comes when the program changes the current tab,
    // so InsertItem and SetCurSel block it.
    QObject::connect(widget->bar, &QTabBar::currentChanged,
                     [this] { Report(WM_NOTIFY, GetDlgCtrlID(), TCN_SELCHANGE); });
    return widget;
}

void CTabCtrl::InsertItem(int index, const std::string& text)
{
    if (QTabBar* bar = BarOf(*this)) {
        // The first tab inserted becomes current at once, which would otherwise be reported as a
        // choice by the user.
        const QSignalBlocker silence(bar);
        bar->insertTab(index, ToQt(text));
    }
}

void CTabCtrl::SetItemText(int index, const std::string& text)
{
    if (QTabBar* bar = BarOf(*this))
        bar->setTabText(index, ToQt(text));
}

void CTabCtrl::SetItemIcon(int index, const CIcon& icon)
{
    if (QTabBar* bar = BarOf(*this))
        bar->setTabIcon(index, ToQt(icon));
}

void CTabCtrl::SetCurSel(int index)
{
    if (QTabBar* bar = BarOf(*this)) {
        const QSignalBlocker silence(bar);
        bar->setCurrentIndex(index);
    }
}

int CTabCtrl::GetCurSel() const
{
    const QTabBar* bar = BarOf(*this);
    return bar ? bar->currentIndex() : -1;
}

CRect CTabCtrl::GetDisplayRect() const
{
    CRect rect = GetClientRect();
    // The same height that CTabsWidget gives its bar, so the two must change together. At scale 1
    // a client area of 200 by 150 leaves 200 by 130 from row 20 on, just below the rule in row 19.
    rect.top = Scaled(kTabHeight);
    return rect;
}
