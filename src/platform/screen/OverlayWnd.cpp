#include "platform/screen/OverlayWnd.h"

#include "platform/screen/XConnection.h"
#include "platform/ui/Toolkit.h"

#include <QWidget>

namespace {

constexpr CRect kOutOfSight = CRect::At({-100, -100}, {1, 1});

} // namespace

bool COverlayWnd::CreateOverlay(CWnd* owner)
{
    if (!CreateTopLevel(owner, Frame::None))
        return false;
    QWidget* widget = GetWidget();
    widget->setWindowFlags(Qt::Window | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setAttribute(Qt::WA_TranslucentBackground); // compositors give such a window no shadow
    widget->setGeometry(ToQt(kOutOfSight));
    widget->show();
    return true;
}

void COverlayWnd::PlaceOnTop(const CRect& place)
{
    // Not through the toolkit, which on a scaled screen would round the place to its own larger pixels.
    if (const QWidget* widget = GetWidget()) {
        CXConnection::Shared().PlaceOnTop(widget->winId(), place.IsEmpty() ? kOutOfSight : place);
        xcb_flush(CXConnection::Shared());
    }
}

CRect COverlayWnd::FromScreenPixels(const CRect& rect) const
{
    const double scale = GetWidget() ? GetWidget()->devicePixelRatio() : 1;
    return FromQt(QRectF(QPointF(ToQt(rect.TopLeft())) / scale, QSizeF(ToQt(rect).size()) / scale).toAlignedRect());
}
