/*
 * Shows files as a grid of pictures with optional labels, and reports selection and activation
 * through `m_events`. Each file is a `CItem`, which asks the loader in `m_info` for its tip and
 * picture only when they are needed and keeps them. `CDelegate` passes painting and renaming back
 * to the list. `LayOutCells` derives the grid from look, label and pane size, and has to run again
 * when one of them changes; `PaintCell` divides the cell by the same rules. The items compare
 * themselves by the list's sort key and direction.
 */
#include "components/thumbnails/ThumbnailList.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Toolkit.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

constexpr qreal kCornerRadius = 3;
constexpr int kLabelGap = 4;
constexpr int kNarrowestListCell = 105;

/// Rounds down, so that as many cells fit a pane in any font.
int ScaledDown(int pixels)
{
    // At a scale of 1.5, 33 pixels become 4950 and then 49, where 49.5 might have been rounded up.
    // The minimum of 1 keeps later divisions by a cell's size valid.
    return std::max(Scaled(pixels * 100) / 100, 1);
}

QImage FirstBitmapOf(const CBitmapSet& set)
{
    for (const ImageRecord& bitmap : set) {
        const QImage::Format format = bitmap.format == IMAGE_BGRA32  ? QImage::Format_ARGB32
                                      : bitmap.format == IMAGE_BGR24 ? QImage::Format_BGR888
                                                                     : QImage::Format_RGB16;
        // The `QImage` only borrows the record's pixels. The copy is what outlives the loader's
        // `ReleaseData`.
        if (bitmap.data)
            return QImage(bitmap.data, bitmap.width, bitmap.height, bitmap.stride, format).copy();
    }
    return {};
}

} // namespace

class CThumbnailList::CItem : public QListWidgetItem {
public:
    CItem(const CThumbnailList& list, const std::string& path)
        : m_list(list), m_strPath(path), m_llTime(QFileInfo(ToQt(path)).lastModified().toSecsSinceEpoch())
    {
        setFlags(flags() | Qt::ItemIsEditable);
        setText(QFileInfo(ToQt(path)).completeBaseName());
    }

    const std::string& Path() const { return m_strPath; }

    void Move(const std::string& path)
    {
        m_strPath = path;
        setText(QFileInfo(ToQt(path)).completeBaseName());
    }

    QString Tip()
    {
        if (!m_tip) {
            // Set before the loader is asked, so a file without a tip is asked about only once and
            // then shows its label.
            m_tip.emplace();
            if (CZQFMDataLoader* loader = m_list.m_info.GetDataLoader())
                loader->GetTipText(m_strPath, *m_tip);
        }
        return m_tip->empty() ? text() : ToQt(*m_tip);
    }

    /// Null where the loader has none.
    const QImage& Picture(QSize size)
    {
        CZQFMDataLoader* loader = m_list.m_info.GetDataLoader();
        // The size is noted before loading, so a file without a picture is not loaded again at
        // every paint. Another size, as on a screen with a different pixel ratio, does load again.
        // Without a loader the size is left unset.
        if (loader && std::exchange(m_loadedSize, size) != size) {
            const CBitmapSet* set = loader->LoadData(m_strPath, size.width(), size.height());
            m_picture = set ? FirstBitmapOf(*set) : QImage();
            loader->ReleaseData();
        }
        return m_picture;
    }

    /// Files of the same second stand by name, in either direction.
    bool operator<(const QListWidgetItem& item) const override
    {
        const auto& other = static_cast<const CItem&>(item);
        const std::string name = FileNameOf(m_strPath), otherName = FileNameOf(other.m_strPath);
        // Descending order swaps the arguments instead of negating the result, since equal names
        // must not count as less in either direction.
        if (m_list.m_sortKey == ZQFMSortBy::Name)
            return m_list.m_bAscending ? LessNoCase(name, otherName) : LessNoCase(otherName, name);
        // With times 200 and 100 in descending order, `200 < 100` is false and equals
        // `m_bAscending`, so the newer file comes first.
        return m_llTime == other.m_llTime ? LessNoCase(name, otherName)
                                          : (m_llTime < other.m_llTime) == m_list.m_bAscending;
    }

private:
    const CThumbnailList& m_list;
    std::string m_strPath;
    int64_t m_llTime;
    std::optional<std::string> m_tip;
    QSize m_loadedSize;
    QImage m_picture;
};

class CThumbnailList::CDelegate : public QStyledItemDelegate {
public:
    explicit CDelegate(CThumbnailList& list) : QStyledItemDelegate(&list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_list.gridSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index) const override
    {
        // `PaintCell` changes pen, brush and render hints, which must not leak into the next cell.
        painter->save();
        m_list.PaintCell(*painter, cell, *m_list.ItemAt(index.row()));
        painter->restore();
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& cell, const QModelIndex&) const override
    {
        const int height = editor->sizeHint().height();
        // The editor covers the foot of the cell. `bottom()` is the last row inside the rectangle,
        // hence the 1.
        editor->setGeometry(cell.rect.left(), cell.rect.bottom() + 1 - height, cell.rect.width(), height);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The model is not written here. `Rename` changes the label only once the file itself has
        // been renamed, so a failure leaves the old name standing.
        if (const auto* field = qobject_cast<QLineEdit*>(editor))
            m_list.Rename(*m_list.ItemAt(index.row()), field->text());
    }

private:
    CThumbnailList& m_list;
};

CThumbnailList::CThumbnailList(Events events) : m_events(std::move(events))
{
    // The view does not own its delegate; the list is also its parent and deletes it.
    setItemDelegate(new CDelegate(*this));
    setFlow(LeftToRight);
    setWrapping(true);
    setResizeMode(Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items carry the editable flag from the start, so the triggers alone decide whether a name
    // can be edited.
    setEditTriggers(NoEditTriggers);
    viewport()->setAttribute(Qt::WA_Hover);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { m_events.selected(SelectedFile()); });
}

void CThumbnailList::SetLook(const CZQFMInfo& info)
{
    m_info = info;
    setStyleSheet("QListWidget { border: none; background: " + ToQtColor(info.GetFileColor()).name() + "; }");
    LayOutCells();
}

void CThumbnailList::EnableMultiSelection(bool enable)
{
    setSelectionMode(enable ? ExtendedSelection : SingleSelection);
    // Of several selected files only the topmost stays selected.
    if (!enable)
        Select(SelectedFile());
}

void CThumbnailList::SetRenamable(bool enable)
{
    setEditTriggers(enable ? EditKeyPressed : NoEditTriggers);
}

void CThumbnailList::SetLabel(ZQFMLabel label)
{
    m_label = label;
    LayOutCells();
}

void CThumbnailList::LayOutCells()
{
    // The toolkit wraps a row that would reach the last pixel, and keeps room for a scroll bar that may come.
    const bool mayScroll = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int room = std::max(width() - 2 - (mayScroll ? verticalScrollBar()->sizeHint().width() : 0), 1);

    const CSize icon = m_info.GetIconSize(), spacing = m_info.GetIconSpacing();
    QSize cell(ScaledDown(icon.cx + spacing.cx), ScaledDown(icon.cy + spacing.cy));
    if (m_label != ZQFMLabel::None && HasLabelBeside())
        cell.setWidth(Scaled(kNarrowestListCell));
    else if (m_label != ZQFMLabel::None)
        cell.rheight() += fontMetrics().height();

    // What is left over is shared among the cells, and without a scroll bar so is the height.
    cell.setWidth(room / std::max(room / cell.width(), 1));
    // The test also keeps the inner division from giving 0. A height of 250 with cells of 100
    // makes two rows of 125.
    if (!mayScroll && height() >= cell.height())
        cell.setHeight(height() / (height() / cell.height()));
    setGridSize(cell);
}

void CThumbnailList::PaintCell(QPainter& painter, const QStyleOptionViewItem& cell, CItem& item) const
{
    const QSize size(ScaledDown(m_info.GetIconSize().cx), ScaledDown(m_info.GetIconSize().cy));
    QRect picture = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, cell.rect);
    QRect label = cell.rect;
    if (m_label != ZQFMLabel::None && HasLabelBeside()) {
        picture.moveLeft(cell.rect.left() + Scaled(m_info.GetIconSpacing().cx));
        label.setLeft(picture.right() + 1 + Scaled(kLabelGap));
    } else if (m_label != ZQFMLabel::None) {
        // The cell is one text line taller, so half a line up restores the upper margin. With a
        // picture of 80, spacing of 20 and a line of 16, the top moves from 18 to 10, which leaves
        // 26 below: a margin of 10 and the line.
        picture.translate(0, -fontMetrics().height() / 2);
        label.setTop(picture.bottom() + 1);
    }

    const bool selected = cell.state & QStyle::State_Selected;
    const bool hot = cell.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    if (selected || hot) {
        painter.setBrush(ToQtColor(kColorHover));
        painter.drawRoundedRect(cell.rect, kCornerRadius, kCornerRadius);
    }

    // The picture is requested in device pixels but drawn in logical ones. At a ratio of 2, a
    // width of 80 asks for 160, and the scale below becomes 0.5.
    if (const QImage& image = item.Picture(size * devicePixelRatio()); image.isNull()) {
        style()->standardIcon(QStyle::SP_FileIcon).paint(&painter, picture);
    } else {
        // As a brush, since a clip path would leave the corners jagged.
        QBrush brush(image);
        // One factor, taken from the width, serves both directions, so the picture is not
        // distorted.
        const qreal scale = qreal(size.width()) / image.width();
        brush.setTransform(QTransform::fromTranslate(picture.left(), picture.top()).scale(scale, scale));
        painter.setBrush(brush);
        painter.drawRoundedRect(picture, kCornerRadius, kCornerRadius);
    }

    if (selected) {
        painter.setPen(QPen(ToQtColor(kColorAccent), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide reaches 1 pixel to each side of its line, so the inset keeps the frame
        // inside the cell.
        painter.drawRoundedRect(cell.rect.adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    }
    if (m_label != ZQFMLabel::None) {
        const QString text = m_label == ZQFMLabel::TipText ? item.Tip() : item.text();
        painter.setPen(ToQtColor(kColorText));
        painter.drawText(label, HasLabelBeside() ? Qt::AlignVCenter : Qt::AlignHCenter,
                         fontMetrics().elidedText(text, Qt::ElideRight, label.width()));
    }
}

CThumbnailList::CItem* CThumbnailList::ItemAt(int row) const
{
    return static_cast<CItem*>(item(row));
}

void CThumbnailList::Rename(CItem& item, const QString& name)
{
    const QString suffix = QFileInfo(ToQt(item.Path())).suffix();
    // The editor shows the name without its suffix, so the suffix is put back: "beach" typed for
    // "holiday.jpg" becomes "beach.jpg".
    const std::string fileName = (suffix.isEmpty() ? name : name + "." + suffix).toStdString();
    const std::string path = FolderOf(item.Path()) + fileName;
    // `RenameFile` stands last, so the disk is touched only for a name that passed the other
    // tests.
    if (!name.isEmpty() && IsPlainFileName(fileName) && RenameFile(item.Path(), path)) {
        item.Move(path);
        sortItems();
        scrollToItem(&item);
        // The selection itself has not changed and gives no signal, but the path of the selected
        // file may have.
        m_events.selected(SelectedFile());
    }
}

void CThumbnailList::SetFiles(const std::vector<std::string>& paths)
{
    // Neither the clearing nor the filling reports a selection, so the caller has to deal with the
    // lost one itself.
    const QSignalBlocker silence(this);
    clear();
    for (const std::string& path : paths)
        addItem(new CItem(*this, path));
    sortItems();
}

void CThumbnailList::Sort(ZQFMSortBy key, bool ascending)
{
    m_sortKey = key;
    m_bAscending = ascending;
    sortItems();
}

std::vector<std::string> CThumbnailList::Files() const
{
    std::vector<std::string> paths;
    for (int row = 0; row < count(); ++row)
        paths.push_back(ItemAt(row)->Path());
    return paths;
}

std::string CThumbnailList::SelectedFile() const
{
    // With several files selected this is the topmost in the present order, not the one clicked
    // last.
    const std::vector<std::string> paths = SelectedFiles();
    return paths.empty() ? "" : paths.front();
}

std::vector<std::string> CThumbnailList::SelectedFiles() const
{
    std::vector<std::string> paths;
    for (int row = 0; row < count(); ++row)
        if (ItemAt(row)->isSelected())
            paths.push_back(ItemAt(row)->Path());
    return paths;
}

void CThumbnailList::Select(const std::string& path)
{
    const std::vector<std::string> paths = Files();
    // Replaces the whole selection. A path that is not listed clears both the selection and the
    // current item.
    if (const auto found = std::ranges::find(paths, path); found != paths.end())
        setCurrentRow(found - paths.begin(), QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

void CThumbnailList::ActivateSelection()
{
    if (const std::string path = SelectedFile(); !path.empty())
        m_events.activated(path);
}

void CThumbnailList::mousePressEvent(QMouseEvent* event)
{
    const std::string before = SelectedFile();
    QListWidget::mousePressEvent(event);
    // Remembered for the release, so that a click counts only if it began and ended on a file.
    m_bClickPending = event->button() == Qt::LeftButton && indexAt(event->pos()).isValid();

    // An owner of two browsers has to learn which of them was used last.
    if (m_bClickPending && SelectedFile() == before)
        m_events.selected(before);
}

void CThumbnailList::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    // The flag is cleared before the owner is called. The second press of a double click arrives
    // as its own event and does not set it again, so a double click activates only once in this
    // mode.
    if (std::exchange(m_bClickPending, false) && m_bActivateOnClick && indexAt(event->pos()).isValid())
        ActivateSelection();
}

void CThumbnailList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_bActivateOnClick && event->button() == Qt::LeftButton && indexAt(event->pos()).isValid())
        ActivateSelection();
}

void CThumbnailList::keyPressEvent(QKeyEvent* event)
{
    // Without its shortcuts, the list still moves and activates.
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint();
    // Printable keys would start the list's search by typing. They are ignored so that the parent
    // can have them, while arrows and Enter go on to the list.
    if (!m_bHotKeys && event->key() != Qt::Key_Space && (typed || event->matches(QKeySequence::SelectAll)))
        return event->ignore();
    if (event->key() != Qt::Key_Space)
        return QListWidget::keyPressEvent(event);
    // The list would treat the space bar as a selection key. Here it narrows the selection to the
    // current file and activates that.
    setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect);
    ActivateSelection();
}

void CThumbnailList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // The cells depend on the pane's width and, without a scroll bar, on its height.
    LayOutCells();
}

bool CThumbnailList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);

    // A tip comes from a file, and must not be taken for markup.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (m_bTips && index.isValid())
        QToolTip::showText(help->globalPos(), "<nobr>" + ItemAt(index.row())->Tip().toHtmlEscaped() + "</nobr>",
                           viewport(), visualRect(index));
    else
        QToolTip::hideText();
    // The event counts as handled, so the view does not show a tip of its own.
    return true;
}
