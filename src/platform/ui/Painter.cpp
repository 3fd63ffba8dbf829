/*
 * Turns icons and foreign pixel buffers into Qt images and draws them, along with text and
 * rectangles, through the QPainter that CPainter refers to. Render makes an icon's pixmap from its
 * SVG and keeps it in Qt's pixmap cache; ToQt and DrawIcon both go through it. DrawIcon lays out
 * in window pixels and multiplies by the device's pixel ratio only for Render.
 */
#include "platform/ui/Painter.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"

#include <QApplication>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

constexpr double kGreyedOpacity = 0.4;

QByteArray SvgOf(const CIcon& icon)
{
    return QByteArray::fromStdString(*icon.svg);
}

void Grey(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The pixels are premultiplied, so colour and alpha are scaled alike, which keeps the
            // colour from exceeding the alpha: opaque white becomes 102 in all four channels.
            const int grey = qGray(row[x]) * kGreyedOpacity;
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) * kGreyedOpacity);
        }
    }
}

/// `size` counts the pixels of the screen.
QPixmap Render(const CIcon& icon, QSize size)
{
    // Whatever changes the picture has to be in the key, or the cache would return the wrong
    // pixmap.
    const QString key =
        QString("icon %1 %2 %3 %4").arg(qHash(SvgOf(icon))).arg(size.width()).arg(size.height()).arg(icon.greyed);
    QPixmap pixmap;
    if (size.isEmpty() || QPixmapCache::find(key, &pixmap))
        return pixmap;

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(SvgOf(icon));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting has to end before Grey changes the image's rows.
    painter.end();
    if (icon.greyed)
        Grey(image);

    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

CSize CIcon::DrawnSize() const
{
    if (!svg)
        return {};
    const QSize own = size.cx > 0 ? QSize(size.cx, size.cy) : QSvgRenderer(SvgOf(*this)).defaultSize();
    return {Scaled(own.width()), Scaled(own.height())};
}

QIcon ToQt(const CIcon& icon)
{
    QIcon result;
    // Several sizes let Qt pick a close one; a picture that is not square keeps its proportions
    // inside the square.
    if (icon)
        for (const int side : {16, 22, 32, 48, 64, 128})
            result.addPixmap(Render(icon, {side, side}));
    return result;
}

QImage ToQt(const CPixelView& view)
{
    // QImage wraps the pixels without copying them, so they must outlive the image returned for a
    // top-down view; mirrored() makes a copy of its own.
    const QImage image(view.pixels, view.width, view.height, view.stride,
                       view.bytesPerPixel == 4 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    return view.bottomUp ? image.mirrored() : image;
}

void CPainter::FillRect(const CRect& rect, COLORREF color, int cornerRadius)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, cornerRadius > 0);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQtColor(color));
    m_painter.drawRoundedRect(ToQt(rect), cornerRadius, cornerRadius);
    m_painter.restore();
}

void CPainter::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    FillRect({rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    // Drawn last, so the second colour takes the top right and bottom left corners, where the
    // strips overlap.
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void CPainter::DrawIcon(const CIcon& icon, const CRect& rect)
{
    if (!icon)
        return;
    const CSize drawn = icon.DrawnSize();
    QSize size(drawn.cx, drawn.cy);
    if (size.width() > rect.Width() || size.height() > rect.Height())
        size.scale(rect.Width(), rect.Height(), Qt::KeepAspectRatio);

    // A 48 by 24 icon in a 24 by 24 rectangle shrinks to 24 by 12 and sits 6 below the top; at a
    // pixel ratio of 2 it is rendered at 48 by 24.
    const QPoint corner(rect.left + (rect.Width() - size.width()) / 2, rect.top + (rect.Height() - size.height()) / 2);
    m_painter.drawPixmap(QRect(corner, size), Render(icon, size * m_painter.device()->devicePixelRatioF()));
}

void CPainter::DrawText(const std::string& text, const CRect& rect, COLORREF color, TextAlign align)
{
    const int side = align == TextAlign::Center  ? Qt::AlignHCenter
                     : align == TextAlign::Right ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    m_painter.setPen(ToQtColor(color));
    m_painter.drawText(ToQt(rect), side | Qt::TextWordWrap, ToQt(text));
}

void CPainter::DrawSingleLine(const std::string& text, const CRect& rect, COLORREF color)
{
    m_painter.setPen(ToQtColor(color));
    m_painter.drawText(ToQt(rect), Qt::AlignVCenter | Qt::TextSingleLine,
                       m_painter.fontMetrics().elidedText(ToQt(text), Qt::ElideRight, rect.Width()));
}

void CPainter::DrawPixels(const CPixelView& view, const CRect& rect)
{
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(ToQt(rect), ToQt(view));
}
