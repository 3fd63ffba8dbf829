// Between our types and Qt's. Only for the layer and for components that stand on the toolkit.
#pragma once

#include "platform/ui/Painter.h"

#include <QColor>
#include <QIcon>
#include <QRect>
#include <QString>

inline QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QRect ToQt(const CRect& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

inline QPoint ToQt(CPoint point)
{
    return {point.x, point.y};
}

inline QColor ToQtColor(COLORREF color)
{
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

QIcon ToQt(const CIcon& icon);
/// Shares the view's pixels, unless they have to be turned.
QImage ToQt(const CPixelView& view);

inline CRect FromQt(const QRect& rect)
{
    return CRect::At({rect.x(), rect.y()}, {rect.width(), rect.height()});
}

inline CPoint FromQt(QPoint point)
{
    return {point.x(), point.y()};
}
