// The browser's folder pane. A folder is read when it is opened, so a loop of links does no harm.
#pragma once

#include <QTreeWidget>

#include <functional>
#include <string>

class CFolderTree : public QTreeWidget {
public:
    explicit CFolderTree(std::function<void(const std::string& folder)> chosen);

    /// Each of the three chooses a folder.
    void SetRoot(const std::string& folder);
    void ChooseFirstChild();
    void Choose(const std::string& folder);

private:
    QTreeWidgetItem* MakeItem(const std::string& folder) const;
    void ReadChildren(QTreeWidgetItem* item) const;
};
