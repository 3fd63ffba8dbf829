// The program's look: one font, one light palette, flat controls.
#include "platform/ui/Controls.h"
#include "platform/ui/Internal.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr COLORREF kColorDisabled = RGB(150, 158, 174);
constexpr COLORREF kColorPressed = RGB(203, 217, 247);

// %1 text, %2 border, %3 accent, %4 hover, %5 pressed, %6 disabled, %7 dialog, %8 a slider's thumb inside its border
constexpr char kStyleSheet[] = R"(
    QPushButton { border: 1px solid %2; border-radius: 5px; background: white; padding: 0 4px; outline: none; }
    QPushButton:hover { background: %4; }
    QPushButton:focus, QPushButton:default { border-color: %3; }
    QPushButton:pressed { background: %5; }
    QPushButton:disabled { color: %6; background: %7; border-color: %2; }
    QDialogButtonBox QPushButton { min-width: 64px; padding: 5px 10px; }
    QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }

    QGroupBox { border: 1px solid %2; border-radius: 6px; margin-top: 0.55em; }
    QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }

    QSlider { outline: none; }
    QSlider::groove { height: 4px; border-radius: 2px; background: %2; }
    QSlider::sub-page { border-radius: 2px; background: %3; }
    QSlider::sub-page:disabled { background: %2; }
    QSlider::handle { width: %8px; margin: -7px 0; border: 1px solid %6; border-radius: 9px; background: white; }
    QSlider::handle:hover, QSlider::handle:focus { border-color: %3; }
    QSlider::handle:disabled { border-color: %2; background: %7; }

    QListWidget { border: 1px solid %2; border-radius: 3px; outline: none; }
    QMenu { border: 1px solid %2; background: white; padding: 4px; }
    QMenu::item { padding: 5px 24px 5px 10px; border-radius: 4px; }
    QMenu::item:selected { background: %4; color: %1; }
    QMenu::item:disabled { color: %6; }
    QMenu::icon { margin-left: 8px; }
    QMenu::separator { height: 1px; margin: 4px 6px; background: %2; }
    QToolTip { border: none; padding: 3px 5px; color: white; background: %1; }
)";

// Stays 1 until ApplyLook has measured the font, so sizes taken from FontScale() before that are
// unscaled.
double g_fFontScale = 1;

/// The desktop's text size, in a family whose widths the templates were laid out with.
QFont DialogFont()
{
    // The families are tried in order; the desktop's own comes last, as the fallback.
    QFont font({"Open Sans", "Noto Sans", QApplication::font().family()});
    // QFontInfo reports the size really in use, whereas QFont::pixelSize() is -1 for a font set in
    // points. Anything below 12 pixels is raised to 12.
    font.setPixelSize(std::max(QFontInfo(QApplication::font()).pixelSize(), 12));
    return font;
}

/// One factor serves both directions, so that a 4:3 area stays 4:3.
double ScaleOf(const QFont& font)
{
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QFontMetricsF metrics(font);
    // The mean advance of the 52 letters is measured against 6 and the height against 13, and the
    // larger ratio wins. A mean of 7.5 and a height of 18 give 1.25 and about 1.38, so the factor
    // is 1.38.
    return std::max(metrics.horizontalAdvance(letters) / letters.size() / 6, metrics.height() / 13);
}

QPalette DialogPalette()
{
    // This constructor takes the button colour first and the window colour second, and derives the
    // remaining roles from them.
    QPalette palette(ToQtColor(kColorWindow), ToQtColor(kColorDialog));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ToQtColor(kColorText));
        // Setting a role without a group covers all groups, so the disabled shade must come second
        // or it would be overwritten.
        palette.setColor(QPalette::Disabled, role, ToQtColor(kColorDisabled));
    }
    palette.setColor(QPalette::Base, ToQtColor(kColorWindow));
    palette.setColor(QPalette::Highlight, ToQtColor(kColorAccent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, ToQtColor(kColorAccent));
    return palette;
}

} // namespace

void ApplyLook()
{
    // Must come before setFont below, as DialogFont starts from the application's current font.
    const QFont font = DialogFont();
    g_fFontScale = ScaleOf(font);

    QApplication::setStyle("Fusion");
    QApplication::setFont(font);
    QApplication::setPalette(DialogPalette());
    QToolTip::setFont(font);

    QString sheet = kStyleSheet;
    // Each arg() fills the lowest-numbered placeholder left, so this list must keep the order of
    // %1 to %7. A colour's name is # and hex digits, so it brings in no placeholder of its own.
    for (const COLORREF color :
         {kColorText, kColorBorder, kColorAccent, kColorHover, kColorPressed, kColorDisabled, kColorDialog})
        sheet = sheet.arg(ToQtColor(color).name());
    // A width in the style sheet excludes the border, so one pixel for either side is taken off.
    qApp->setStyleSheet(sheet.arg(CSliderCtrl::kThumbLength - 2));
}

double FontScale()
{
    return g_fFontScale;
}
