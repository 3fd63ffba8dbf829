// Stands in for a file manager: a small window in the screen's corner, from which the files named on the command line
// are dragged once. It prints each step: "shown", "dragging", "accepted" and, once the target has read them, "dropped".
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <iostream>

namespace {

class CDragWindow : public QWidget {
public:
    CDragWindow() : QWidget(nullptr, Qt::X11BypassWindowManagerHint) { setGeometry(0, 0, 20, 20); }

private:
    void paintEvent(QPaintEvent*) override { std::cout << "shown" << std::endl; }

    void mousePressEvent(QMouseEvent*) override
    {
        QList<QUrl> files;
        for (const QString& path : QApplication::arguments().mid(1))
            files.append(QUrl::fromLocalFile(path));
        auto* data = new QMimeData;
        data->setUrls(files);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            if (action == Qt::CopyAction)
                std::cout << "accepted" << std::endl;
        });
        QTimer::singleShot(0, [] { std::cout << "dragging" << std::endl; });
        connect(drag, &QObject::destroyed, [] { std::cout << "dropped" << std::endl; });
        drag->exec(Qt::CopyAction);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    CDragWindow window;
    window.show();
    return application.exec();
}
