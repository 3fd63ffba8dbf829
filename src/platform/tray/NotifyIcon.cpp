/*
 * Puts an icon into the notification area by means of QSystemTrayIcon and turns its clicks into
 * posted window messages. The Qt icon exists only between Add and Delete, and its presence is what
 * the other calls test before they act. Add makes the icon and leaves filling it in to Modify,
 * which stores the data that the click handler reads later. A separate timer watches for the area
 * to appear, whether or not an icon has been added.
 */
#include "platform/tray/NotifyIcon.h"

#include "platform/ui/Toolkit.h"

#include <QApplication>
#include <QBuffer>
#include <QRubberBand>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

constexpr int kAreaCheckMs = 1000;
constexpr CSize kUnknownAreaSize = {150, 30};

UINT MouseMessageFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return WM_LBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context:
        return WM_RBUTTONUP;
    // Other activations, such as a middle click, give 0, and the caller posts nothing for them.
    default:
        return 0;
    }
}

} // namespace

struct CNotifyIcon::Impl {
    // Declared before `icon`, so it outlives the icon whose click handler refers to it.
    NotifyIconData data;
    std::unique_ptr<QSystemTrayIcon> icon; ///< null while it is not added
    QTimer areaCheck;
};

CNotifyIcon::CNotifyIcon() : m_pImpl(std::make_unique<Impl>()) {}

CNotifyIcon::~CNotifyIcon() = default;

bool CNotifyIcon::IsAreaAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CNotifyIcon::WatchForArea(HWND window, UINT message)
{
    // Drops the handler of an earlier call, so that only the latest window is told.
    m_pImpl->areaCheck.disconnect();
    m_pImpl->areaCheck.callOnTimeout([=, available = false]() mutable {
        // std::exchange gives the previous state while `available` takes the new one, so only a
        // change from false to true posts. As it starts out false, an area that already exists is
        // reported at the first check, after about a second.
        if (!std::exchange(available, IsAreaAvailable()) && available)
            PostMessage(window, message);
    });
    m_pImpl->areaCheck.start(kAreaCheckMs);
}

bool CNotifyIcon::Add(const NotifyIconData& data)
{
    if (!IsAreaAvailable())
        return false;
    m_pImpl->icon = std::make_unique<QSystemTrayIcon>();
    // The handler holds a reference to the stored data, not a copy, so a window, id or message
    // changed by Modify applies to the next click without connecting again.
    QObject::connect(m_pImpl->icon.get(), &QSystemTrayIcon::activated,
                     [&current = m_pImpl->data](QSystemTrayIcon::ActivationReason reason) {
                         if (const UINT mouse = MouseMessageFor(reason))
                             PostMessage(current.window, current.callbackMessage, current.id, mouse);
                     });
    return Modify(data);
}

bool CNotifyIcon::Modify(const NotifyIconData& data)
{
    if (!m_pImpl->icon)
        return false;
    m_pImpl->data = data;
    m_pImpl->icon->setIcon(ToQt(data.icon));
    m_pImpl->icon->setToolTip(ToQt(data.tip));
    m_pImpl->icon->setVisible(!data.hidden);
    return true;
}

bool CNotifyIcon::ShowBalloon(const Balloon& balloon)
{
    if (!m_pImpl->icon)
        return false;
    // The cast relies on BalloonIcon having the same order as Qt's enumeration: none, information,
    // warning, critical. Qt takes the time in milliseconds.
    m_pImpl->icon->showMessage(ToQt(balloon.title), ToQt(balloon.text),
                               static_cast<QSystemTrayIcon::MessageIcon>(balloon.icon), balloon.seconds * 1000);
    return true;
}

bool CNotifyIcon::SetFocus()
{
    // widgetAt finds only widgets of this program, so this fails where the desktop draws the icon
    // itself.
    QWidget* widget = m_pImpl->icon ? QApplication::widgetAt(m_pImpl->icon->geometry().center()) : nullptr;
    if (widget)
        widget->activateWindow();
    return widget != nullptr;
}

bool CNotifyIcon::Delete()
{
    return std::exchange(m_pImpl->icon, nullptr) != nullptr;
}

CRect CNotifyIcon::GetAreaRect() const
{
    if (m_pImpl->icon && m_pImpl->icon->geometry().isValid())
        return FromQt(m_pImpl->icon->geometry());
    const CRect workArea = FromQt(QApplication::primaryScreen()->availableGeometry());
    return CRect::At({workArea.right - kUnknownAreaSize.cx, workArea.bottom - kUnknownAreaSize.cy}, kUnknownAreaSize);
}

CIcon LoadStandardIcon(BalloonIcon kind)
{
    if (kind == BalloonIcon::None)
        return {};
    const QStyle::StandardPixmap picture = kind == BalloonIcon::Information ? QStyle::SP_MessageBoxInformation
                                           : kind == BalloonIcon::Warning   ? QStyle::SP_MessageBoxWarning
                                                                            : QStyle::SP_MessageBoxCritical;
    QBuffer png;
    QApplication::style()->standardIcon(picture).pixmap(64).save(&png, "png");
    // The icon is built from SVG text, so the bitmap is embedded in it as a base64 PNG.
    return {std::make_shared<const std::string>(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 64 64">)"
        R"(<image width="64" height="64" xlink:href="data:image/png;base64,)" +
        png.data().toBase64().toStdString() + R"("/></svg>)")};
}

void DrawAnimatedRects(const CRect& from, const CRect& to)
{
    constexpr int kSteps = 10;
    constexpr int kStepMs = 20;
    QRubberBand outline(QRubberBand::Rectangle);
    // Both ends are included: 11 positions of 20 ms each, so the caller is held for about 220 ms.
    // The outline disappears when the function returns.
    for (int step = 0; step <= kSteps; ++step) {
        // Multiplies before dividing, as step / kSteps would be 0 until the last step. From 100 to
        // 300, step 3 gives 100 + 200 * 3 / 10 = 160.
        const auto edge = [&](int CRect::*side) { return from.*side + (to.*side - from.*side) * step / kSteps; };
        outline.setGeometry(
            ToQt(CRect{edge(&CRect::left), edge(&CRect::top), edge(&CRect::right), edge(&CRect::bottom)}));
        outline.show();
        Sleep(kStepMs);
    }
}
