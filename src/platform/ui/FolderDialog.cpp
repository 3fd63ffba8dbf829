/*
 * Runs a folder picker built from the toolkit's widgets. The path line holds the choice even while
 * it is hidden: selecting in the tree writes to it, and DoModal reads the result from it. The view
 * lives for one DoModal call, and m_pView is set only from its creation until exec() returns; the
 * protected setters do nothing outside that time.
 */
#include "platform/ui/FolderDialog.h"

#include "platform/base/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

struct CFolderDialog::View : QDialog {
    QFileSystemModel* const folders = new QFileSystemModel(this);
    QLabel* const status = new QLabel;
    QTreeView* const tree = new QTreeView;
    QLineEdit* const path = new QLineEdit;
    QDialogButtonBox* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    explicit View(QWidget* owner) : QDialog(owner)
    {
        folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
        status->setTextFormat(Qt::PlainText);
        tree->setModel(folders);
        tree->setHeaderHidden(true);
        for (int column = 1; column < folders->columnCount(); ++column)
            tree->hideColumn(column);

        auto* layout = new QVBoxLayout(this);
        for (QWidget* part : std::initializer_list<QWidget*>{status, tree, path, buttons})
            layout->addWidget(part);
        resize(Scaled(300), Scaled(300));
        setWindowModality(Qt::WindowModal);
        // Only Cancel is wired here. OK needs the check of the path that DoModal connects.
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
};

CFolderDialog::CFolderDialog(std::string title, std::string initialFolder, const CWnd* parent, UINT flags)
    : m_strTitle(std::move(title)), m_strInitial(std::move(initialFolder)),
      m_hParent(parent ? parent->GetSafeHwnd() : nullptr), m_nFlags(flags)
{
}

int CFolderDialog::DoModal()
{
    const CModalWindow<View> view(m_hParent);
    m_pView = view;
    view->setWindowTitle(ToQt(m_strTitle));
    view->tree->setRootIndex(view->folders->setRootPath(ToQt(m_strRoot)));
    view->status->setHidden(!(m_nFlags & BIF_STATUSTEXT));
    view->path->setHidden(!(m_nFlags & BIF_EDITBOX));

    QObject::connect(view->tree->selectionModel(), &QItemSelectionModel::currentChanged, [&](const QModelIndex& index) {
        // setText also resets isModified(), so a path from the tree counts as not typed when OK is
        // pressed.
        view->path->setText(view->folders->filePath(index));
        OnSelChanged(view->path->text().toStdString());
    });
    QObject::connect(view->buttons, &QDialogButtonBox::accepted, [&] {
        const std::string path = view->path->text().toStdString();
        // Only a typed path that is no folder reaches OnValidateFailed. If that returns true, the
        // dialog stays open; if false, it closes and DoModal ends with -1, because the folder is
        // looked up once more after exec().
        if (!view->path->isModified() || FolderExists(path) || !OnValidateFailed(path))
            view->accept();
    });
    // Comes after the connections, so that selecting the initial folder also fills the path line
    // and calls OnSelChanged.
    OnInitialized();

    // If the owner is destroyed meanwhile, it takes the view along and exec() gives Rejected. The
    // return below then keeps the null view from being used.
    const bool accepted = view->exec() == QDialog::Accepted;
    m_pView = nullptr;
    if (!accepted)
        return IDCANCEL;
    m_strChosen = view->path->text().toStdString();
    return FolderExists(m_strChosen) ? IDOK : -1;
}

bool CFolderDialog::SetRootFolder(const std::string& path)
{
    if (!path.empty() && !FolderExists(path))
        return false;
    m_strRoot = path;
    return true;
}

void CFolderDialog::OnInitialized()
{
    if (!m_strInitial.empty())
        SetSelection(m_strInitial);
}

void CFolderDialog::OnSelChanged(const std::string& path)
{
    if (m_nFlags & BIF_STATUSTEXT)
        SetStatusText(path);
}

bool CFolderDialog::OnValidateFailed(const std::string&)
{
    MessageBeep();
    return true;
}

void CFolderDialog::EnableOK(bool enable)
{
    if (m_pView)
        m_pView->buttons->button(QDialogButtonBox::Ok)->setEnabled(enable);
}

void CFolderDialog::SetOKText(const std::string& text)
{
    if (m_pView)
        m_pView->buttons->button(QDialogButtonBox::Ok)->setText(ToQt(text));
}

void CFolderDialog::SetStatusText(const std::string& text)
{
    if (m_pView)
        m_pView->status->setText(ToQt(text));
}

void CFolderDialog::SetSelection(const std::string& path)
{
    // A change of the current folder runs the handler in DoModal, so the path line and
    // OnSelChanged follow. An override of OnSelChanged that selects another folder is therefore
    // entered again.
    if (m_pView)
        m_pView->tree->setCurrentIndex(m_pView->folders->index(ToQt(path)));
}

void CFolderDialog::SetExpanded(const std::string& path)
{
    SetSelection(path);
    if (m_pView)
        m_pView->tree->expand(m_pView->tree->currentIndex());
}
