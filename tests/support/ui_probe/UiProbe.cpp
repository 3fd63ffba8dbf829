// A toolkit plug-in that CUi loads into the program under test. It tells whoever connects to its socket what is on the
// screen, and changes nothing: tests act through the real mouse and keyboard.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QWindow>

namespace {

/// The fields of UiElement.
struct Row {
    // Describe and DescribeItems fill rows by position, so a new or moved field must be followed
    // there.
    QString kind;
    int id = 0;
    QString parents;
    QString text;
    QString tip;
    QRect rect;
    bool enabled = true;
    bool checked = false;
    int value = 0;
    bool clipped = false;

    // Writes four texts and then eleven numbers, separated by 0x1F and ended by 0x1E, so that
    // texts may contain spaces and line breaks. A reader depends on this order. The mouse and
    // keyboard states are those of the whole window, not of the single element.
    QByteArray Line(const QWidget* window) const
    {
        // An open popup counts as pointed at wherever the mouse is.
        const bool pointedAt = window->underMouse() || window->windowType() == Qt::Popup;
        // The unary plus below turns each bool into an int, as the braced list needs a single
        // type.
        QStringList fields{kind, parents, text, tip};
        for (int number : {id, rect.x(), rect.y(), rect.width(), rect.height(), +enabled, +checked, value, +clipped,
                           +pointedAt, +window->isActiveWindow()})
            fields << QString::number(number);
        return (fields.join('\x1F') + '\x1E').toUtf8();
    }
};

QRect OnScreen(const QWidget* widget, const QRect& rect)
{
    return {widget->mapToGlobal(rect.topLeft()), rect.size()};
}

// Measures the widest line of the text. With a width of 100 and margins of 8, a text of 93 is too
// wide and one of 92 fits.
bool IsWider(const QWidget* widget, const QString& text, int margins)
{
    return widget->fontMetrics().size(0, text).width() > widget->width() - margins;
}

void DescribeButton(QAbstractButton* button, Row& row)
{
    constexpr int kPushMargins = 8;
    // A doubled ampersand stands for a visible one and is undone; a single one, which marks the
    // shortcut letter, stays in the text.
    row.text = button->text().replace("&&", "&");
    row.checked = button->isChecked();
    // Check boxes and the like need room for their mark too, so their size hint decides. A push
    // button is judged by its text alone, and an owner-drawn one is never reported as clipped.
    if (!qobject_cast<QPushButton*>(button))
        row.clipped = button->sizeHint().width() > button->width();
    else if (!button->property("ownerDrawn").toBool())
        row.clipped = IsWider(button, row.text, kPushMargins);

    // Buttons of a message box are numbered by role, whatever their object name: 6, 7 and 1 are
    // IDYES, IDNO and IDOK. A button of any other role also gets 1.
    if (const auto* box = qobject_cast<QMessageBox*>(button->window())) {
        const QMessageBox::ButtonRole role = box->buttonRole(button);
        row.id = role == QMessageBox::YesRole ? 6 : role == QMessageBox::NoRole ? 7 : 1;
    }
}

// The id is the object name read as a number, or 0 if it is none. The window title is the text
// unless a branch below replaces it, as for a message box, which reports its message instead.
Row Describe(QWidget* widget, const QString& parents)
{
    Row row{widget->metaObject()->className(),
            widget->objectName().toInt(),
            parents,
            widget->windowTitle(),
            widget->toolTip(),
            OnScreen(widget, widget->rect()),
            widget->isEnabled()};
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        DescribeButton(button, row);
    } else if (const auto* label = qobject_cast<QLabel*>(widget)) {
        row.text = label->text();
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        // With word wrap the text is broken at the label's width, so a long text shows up as more
        // height rather than more width.
        const QSize needed = label->fontMetrics().boundingRect(label->rect(), flags, row.text).size();
        // Height counts from about two lines on. With a line height of 16 the bound is 24: one
        // line of 16 in a label 14 high passes, while two lines of 32 need a label at least 32
        // high.
        const bool severalLines = needed.height() > label->fontMetrics().height() * 3 / 2;
        row.clipped = needed.width() > label->width() || (severalLines && needed.height() > label->height());
    } else if (const auto* group = qobject_cast<QGroupBox*>(widget)) {
        row.text = group->title();
        row.clipped = IsWider(group, row.text, 0);
    } else if (const auto* combo = qobject_cast<QComboBox*>(widget)) {
        row.text = combo->currentText();
        row.value = combo->currentIndex();
    } else if (const auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        row.value = slider->value();
    } else if (const auto* box = qobject_cast<QMessageBox*>(widget)) {
        row.text = box->text();
    } else if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
        row.text = edit->text();
    }
    return row;
}

/// What a widget shows without a widget of its own: menu items, tabs and the lines of a list.
QList<Row> DescribeItems(const QWidget* widget, const QString& parents)
{
    QList<Row> rows;
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
        for (QAction* action : menu->actions())
            rows << Row{"menu item",
                        action->data().toInt(),
                        parents,
                        action->text(),
                        {},
                        OnScreen(menu, menu->actionGeometry(action)),
                        action->isEnabled(),
                        action->isChecked()};
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        // The bar is judged as a whole: when it is narrower than its tabs would like, each tab is
        // reported as clipped.
        const bool crowded = tabs->sizeHint().width() > tabs->width();
        for (int i = 0; i < tabs->count(); ++i)
            rows << Row{"tab",
                        0,
                        parents,
                        tabs->tabText(i),
                        {},
                        OnScreen(tabs, tabs->tabRect(i)),
                        tabs->isEnabled(),
                        i == tabs->currentIndex(),
                        i,
                        crowded};
    } else if (const auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->model()) {
        // Takes the first column of the top-level rows.
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            // Cut to the visible part. A line that is scrolled out of view is still reported, but
            // with an empty rectangle that cannot be clicked.
            const QRect rect = list->visualRect(index) & list->viewport()->rect();
            rows << Row{"item",
                        0,
                        parents,
                        index.data().toString(),
                        {},
                        OnScreen(list->viewport(), rect),
                        list->isEnabled(),
                        list->selectionModel()->isSelected(index),
                        i};
        }
    }
    return rows;
}

// Writes the widget, its items and then its visible children, depth first. `parents` is a copy
// that grows by one name per level: a control in window 129 gets "129 ", while the window's own
// row has none.
void Report(QWidget* widget, QString parents, QIODevice& out)
{
    out.write(Describe(widget, parents).Line(widget->window()));
    parents += widget->objectName() + ' ';
    for (const Row& row : DescribeItems(widget, parents))
        out.write(row.Line(widget->window()));
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own is left out here, since Answer meets it among the
        // top-level widgets.
        if (child->isVisible() && !child->isWindow())
            Report(child, parents, out);
    }
}

void Answer(QLocalSocket* socket)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window may count as visible before the screen shows it; waiting for exposure keeps
        // tests from clicking too early.
        if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
            Report(window, {}, *socket);
    }
    // Connected before the disconnect, which can finish at once and would then leave the socket
    // undeleted. Data still to be written is sent before the connection closes.
    QObject::connect(socket, &QLocalSocket::disconnected, &QObject::deleteLater);
    socket->disconnectFromServer();
}

} // namespace

// Qt calls `create` while the program starts. The server it returns then answers each connection
// from the event loop, on the thread of the widgets, so a report needs no lock.
class CUiProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "UiProbe.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The path contains the program's file name, so programs under different names can be
        // probed side by side.
        const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/ui-probe." + program;
        auto* server = new QLocalServer;
        // A killed program leaves its socket file behind, and listening on that path would fail.
        QLocalServer::removeServer(path);
        server->listen(path);
        connect(server, &QLocalServer::newConnection, [server] { Answer(server->nextPendingConnection()); });
        return server;
    }
};

#include "UiProbe.moc"
