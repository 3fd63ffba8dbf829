/*
 * Shows message boxes and the file chooser as Qt dialogs, translating flags, filters and results
 * on the way in and out. Both are window-modal and block in exec() until the user is done.
 * MessageBox must set the title before it calls MakeRoomForCaption, which measures it.
 */
#include "platform/ui/MessageBox.h"

#include "platform/base/Text.h"
#include "platform/ui/Internal.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>

namespace {

/// Beside its caption, a title bar holds the window's icon and its buttons.
constexpr int kTitleBarRoom = 96;

/// A box is made as wide as its caption needs, which its frame would otherwise cut short, up to half the screen.
void MakeRoomForCaption(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // At scale 1 a caption 300 pixels wide asks for 396; on a screen 1920 wide the limit is 960.
    const int width = std::min(QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                                   static_cast<int>(kTitleBarRoom * FontScale()),
                               box.screen()->availableGeometry().width() / 2);
    // An empty row below the last one, spanning every column, forces the width without adding
    // height of its own.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

QStringList NameFilters(const std::string& filter)
{
    QStringList filters;
    const std::vector<std::string> pieces = Split(filter, '|');
    // Pieces come in pairs of name and patterns; an empty name or one without patterns ends the
    // list. "Images (*.png)|*.png;*.jpg|" becomes "Images (*.png *.jpg)", since the patterns
    // replace whatever the name has in brackets.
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
    MakeRoomForCaption(*box);
    const bool yes = box->exec() == QMessageBox::Yes;
    // Leaving the box in any way other than Yes counts as no.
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
