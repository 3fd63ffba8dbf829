#include "platform/ui/MessageBox.h"

#include "platform/base/Text.h"
#include "platform/ui/Internal.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QStringList NameFilters(const std::string& filter)
{
    QStringList filters;
    const std::vector<std::string> pieces = Split(filter, '|');
    for (size_t i = 0; i + 1 < pieces.size() && !pieces[i].empty(); i += 2) {
        const std::string name(Trim(std::string_view(pieces[i]).substr(0, pieces[i].find('('))));
        filters << ToQt(name + " (" + ReplaceAll(pieces[i + 1], ";", " ") + ")");
    }
    return filters;
}

} // namespace

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags)
{
    const bool asks = flags & MB_YESNO;
    const CModalWindow<QMessageBox> box(owner);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(ToQt(caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQt(text));
    box->setIcon(flags & MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
    box->setStandardButtons(asks ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box->setDefaultButton(asks ? QMessageBox::Yes : QMessageBox::Ok);
    const bool yes = box->exec() == QMessageBox::Yes;
    return !asks ? IDOK : yes ? IDYES : IDNO;
}

std::vector<std::string> ChooseFiles(HWND owner, const std::string& filter, const std::string& folder)
{
    const CModalWindow<QFileDialog> dialog(owner);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(NameFilters(filter));
    dialog->setDirectory(ToQt(folder));

    std::vector<std::string> paths;
    if (dialog->exec() == QDialog::Accepted)
        for (const QString& path : dialog->selectedFiles())
            paths.push_back(path.toStdString());
    return paths;
}
