#include "platform/ui/MessageBox.h"

#include "platform/base/Text.h"
#include "platform/ui/Internal.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

constexpr UINT kIconBits = 0xF0;

QMessageBox::Icon IconOf(UINT flags)
{
    switch (flags & kIconBits) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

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
    box->setIcon(IconOf(flags));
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
