// The browser's file pane. A file's picture and text are loaded when it is first seen.
#pragma once

#include "components/thumbnails/ZQFMWnd.h"

#include <QListWidget>

class CThumbnailList : public QListWidget {
public:
    struct Events {
        std::function<void(const std::string& path)> selected;
        std::function<void(const std::string& path)> activated;
    };

    explicit CThumbnailList(Events events);

    void SetLook(const CZQFMInfo& info);
    void SetLabel(ZQFMLabel label);
    void EnableTips(bool enable) { m_bTips = enable; }
    void ActivateOnClick(bool enable) { m_bActivateOnClick = enable; }
    void EnableMultiSelection(bool enable);
    void EnableHotKeys(bool enable) { m_bHotKeys = enable; }
    void SetRenamable(bool enable);

    /// Drops the selection without telling.
    void SetFiles(const std::vector<std::string>& paths);
    void Sort(ZQFMSortBy key, bool ascending);
    std::vector<std::string> Files() const;
    /// The first of the selected files.
    std::string SelectedFile() const;
    std::vector<std::string> SelectedFiles() const;
    void Select(const std::string& path);
    void ActivateSelection();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    class CItem;
    class CDelegate;

    CItem* ItemAt(int row) const;
    bool HasLabelBeside() const { return m_info.GetDisplayMode() == ZQFMDisplayMode::List; }
    void LayOutCells();
    /// Gives the file the name that was typed for it, with its old extension, where that is a plain name that no
    /// other file has.
    void Rename(CItem& item, const QString& name);
    void PaintCell(QPainter& painter, const QStyleOptionViewItem& cell, CItem& item) const;

    Events m_events;
    CZQFMInfo m_info;
    ZQFMLabel m_label = ZQFMLabel::None;
    ZQFMSortBy m_sortKey = ZQFMSortBy::Name;
    bool m_bAscending = true;
    bool m_bTips = false;
    bool m_bActivateOnClick = false;
    bool m_bHotKeys = true;
    bool m_bClickPending = false; ///< the button went down on the selected file, and not for a double click
};
