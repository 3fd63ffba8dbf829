/*
 * Shows a folder and its subfolders as a tree that is filled level by level. Each item carries its
 * full path as data, and `ReadChildren` adds the next level when an item is expanded or walked
 * through. Choices made by the user or by the methods go through the current item, whose change
 * calls `chosen`.
 */
#include "components/thumbnails/FolderTree.h"

#include "platform/base/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Toolkit.h"

#include <QDir>

namespace {

constexpr int kIndentation = 12;

std::string FolderOfItem(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toByteArray().toStdString();
}

/// The child that is the folder or holds it.
QTreeWidgetItem* ChildTowards(const QTreeWidgetItem* item, const std::string& folder)
{
    for (int row = 0; row < item->childCount(); ++row)
        if (JoinPath(folder, "").starts_with(JoinPath(FolderOfItem(item->child(row)), "")))
            return item->child(row);
    return nullptr;
}

} // namespace

CFolderTree::CFolderTree(std::function<void(const std::string&)> chosen)
{
    setFrameShape(NoFrame);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(Scaled(kIndentation));
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { ReadChildren(item); });
    connect(this, &QTreeWidget::currentItemChanged, this, [chosen](const QTreeWidgetItem* item) {
        // There is no current item once the tree is cleared.
        if (item)
            chosen(FolderOfItem(item));
    });
}

QTreeWidgetItem* CFolderTree::MakeItem(const std::string& folder) const
{
    auto* item = new QTreeWidgetItem({QDir(ToQt(folder)).dirName()});
    item->setData(0, Qt::UserRole, QByteArray::fromStdString(folder));
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // The arrow shows that there is something to open while the children themselves are still
    // unread.
    if (!ListFolders(folder).empty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void CFolderTree::ReadChildren(QTreeWidgetItem* item) const
{
    // Having children means having been read, so a filled folder is not listed again.
    if (item->childCount() == 0)
        for (const std::string& folder : ListFolders(FolderOfItem(item)))
            item->addChild(MakeItem(folder));
}

void CFolderTree::SetRoot(const std::string& folder)
{
    clear();
    QTreeWidgetItem* root = MakeItem(folder);
    addTopLevelItem(root);
    ReadChildren(root);
    root->setExpanded(true);
    setCurrentItem(root);
}

void CFolderTree::ChooseFirstChild()
{
    if (QTreeWidgetItem* item = currentItem()) {
        ReadChildren(item);
        if (item->childCount() > 0)
            setCurrentItem(item->child(0));
    }
}

void CFolderTree::Choose(const std::string& folder)
{
    QTreeWidgetItem* item = invisibleRootItem();
    // Reading each child before the next search lets the walk go below what has been opened so
    // far. It ends at the deepest folder found: if "c" is missing from "/a/b/c", "/a/b" is chosen.
    // A folder outside the root changes nothing.
    while (QTreeWidgetItem* child = ChildTowards(item, folder))
        ReadChildren(item = child);
    if (item != invisibleRootItem())
        setCurrentItem(item);
}
