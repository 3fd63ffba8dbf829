// Labels, buttons and sliders. The controls that hold items are in ItemControls.cpp.
#include "platform/ui/Controls.h"

#include "platform/ui/Internal.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <span>

namespace {

// A push button that lets a callback paint it. When the callback gives false, the ordinary button
// is painted instead.
class COwnerDrawnButton : public QPushButton {
public:
    using Draw = std::function<bool(CPainter&, const CButtonState&)>;

    explicit COwnerDrawnButton(Draw draw) : m_draw(std::move(draw))
    {
        // Makes Qt repaint the button when the mouse enters or leaves; the state passed to the
        // callback depends on underMouse().
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter qtPainter(this);
        CPainter painter(qtPainter);
        const bool drawn = m_draw(painter, {isDown(), !isEnabled(), isEnabled() && (underMouse() || hasFocus())});
        // Must end before the base class paints, because a widget can have only one active painter
        // at a time.
        qtPainter.end();
        setProperty("ownerDrawn", drawn);
        if (!drawn)
            QPushButton::paintEvent(event);
    }

private:
    Draw m_draw;
};

// Translates what the user does to a QSlider into scroll codes. A drag gives SB_THUMBTRACK
// repeatedly, then SB_THUMBPOSITION and SB_ENDSCROLL, and finally the call to `released`.
class CSliderWidget : public QSlider {
public:
    /// `report` takes a scroll code; `released` tells that the mouse button came up.
    CSliderWidget(std::function<void(int)> report, std::function<void()> released)
        : QSlider(Qt::Horizontal), m_report(std::move(report)), m_released(std::move(released))
    {
        setFocusPolicy(Qt::TabFocus);
        // Only user actions trigger this signal; setValue does not. Keys, the wheel and clicks
        // beside the thumb arrive with the slider not held down, and so count as SB_THUMBPOSITION.
        connect(this, &QSlider::actionTriggered,
                [this] { m_report(isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION); });
        connect(this, &QSlider::sliderReleased, [this] { m_report(SB_THUMBPOSITION); });
    }

protected:
    bool event(QEvent* event) override
    {
        const int before = value();
        // The base class handles the event first and sends its own reports meanwhile, so
        // SB_ENDSCROLL below comes after them.
        const bool result = QSlider::event(event);
        const bool released = event->type() == QEvent::MouseButtonRelease && isEnabled();
        const bool stepped = event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel;
        // A key or wheel turn that moves nothing, as at the end of the range, reports no end.
        // Letting go of the mouse always does while the slider is enabled, even if the value is
        // unchanged.
        if (released || (stepped && value() != before))
            m_report(SB_ENDSCROLL);
        if (released)
            m_released();
        return result;
    }

private:
    std::function<void(int)> m_report;
    std::function<void()> m_released;
};

QLabel* MakeLabel(const CTemplateItem& item)
{
    auto* label = new CPainted<QLabel>;
    // With a font 16 pixels high, a label of 32 pixels wraps its text and one of 31 stays on a
    // single line.
    const bool severalLines = item.rect.Height() >= 2 * label->fontMetrics().height();
    const Qt::Alignment side = item.Has("center")  ? Qt::AlignHCenter
                               : item.Has("right") ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    label->setAlignment(side | (item.Has("top") ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(severalLines);
    // Otherwise Qt would guess the format, and text that looks like markup would be rendered as
    // such.
    label->setTextFormat(Qt::PlainText);
    if (item.kind == "frame" || item.kind == "line") {
        label->setFrameStyle((item.kind == "line" ? QFrame::HLine : QFrame::Box) | int(QFrame::Plain));
        QPalette palette;
        // A plain frame is drawn in the WindowText colour, so this sets the colour of the line or
        // box.
        palette.setColor(QPalette::WindowText, ToQtColor(kColorBorder));
        label->setPalette(palette);
    }
    return label;
}

} // namespace

// Several kinds share a class; MakeWidget tells them apart later by item.kind. An unknown kind
// gives null, which the caller has to handle.
std::unique_ptr<CControl> CControl::ForKind(const std::string& kind)
{
    if (kind == "label" || kind == "frame" || kind == "picture" || kind == "line" || kind == "group")
        return std::make_unique<CStatic>();
    if (kind == "button" || kind == "iconbutton" || kind == "check" || kind == "radio")
        return std::make_unique<CButton>();
    if (kind == "slider")
        return std::make_unique<CSliderCtrl>();
    if (kind == "combo")
        return std::make_unique<CComboBox>();
    if (kind == "list")
        return std::make_unique<CListBox>();
    if (kind == "tabs")
        return std::make_unique<CTabCtrl>();
    return nullptr;
}

// Attach comes first because the later steps act on the widget. PreSubclassWindow comes last, so
// an override finds the position, text and state already set.
bool CControl::CreateControl(CWnd* parent, const CTemplateItem& item)
{
    if (!Attach(MakeWidget(item), parent, item.id))
        return false;
    MoveWindow(item.rect);
    SetWindowText(item.text);
    EnableWindow(!item.Has("disabled"));
    ShowWindow(item.Has("hidden") ? SW_HIDE : SW_SHOW);
    // These enclose other controls. At the bottom of the stacking order they neither cover them
    // nor catch their clicks.
    if (item.kind == "group" || item.kind == "tabs")
        GetWidget()->lower();
    if (item.Has("drop"))
        DragAcceptFiles();
    PreSubclassWindow();
    return true;
}

// Posts the message to the parent instead of delivering it at once, so the parent's handler does
// not run inside the widget's own event handling. The values are packed now: the parent gets the
// position as it was at the time of the event. Without a parent nothing is sent.
void CControl::Report(UINT message, int low, int high) const
{
    const CWnd* parent = GetParent();
    if (!parent)
        return;
    const MSG report{parent->GetSafeHwnd(), message, MakeWords(low, high), reinterpret_cast<LPARAM>(GetSafeHwnd())};
    PostTask(GetSafeHwnd(), [report, this] {
        // The second click of a double click must not reach beneath the dialog that the first has opened.
        if (report.message != WM_COMMAND || !CModalScope::Blocks(GetWidget()->window()))
            CDispatch::Deliver(report);
    });
}

QWidget* CStatic::MakeWidget(const CTemplateItem& item)
{
    QWidget* widget = item.kind == "group" ? static_cast<QWidget*>(new QGroupBox) : MakeLabel(item);
    // Without "notify" the mouse events pass through to whatever lies beneath, and OnLButtonUp is
    // not reached.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !item.Has("notify"));
    return widget;
}

void CStatic::SetBitmap(const CIcon& bitmap)
{
    m_bitmap = bitmap;
    Invalidate();
}

// Keeps its own copy of the pixels, so the caller's memory need not last. Null pixels or a height
// of zero or less give size 0, which clears the picture.
void CStatic::SetPixels(const CPixelView& view)
{
    const size_t size = view.pixels && view.height > 0 ? size_t(view.stride) * view.height : 0;
    // The parent is repainted with this window, and may answer that by setting the same picture again.
    CPixelView kept = view;
    // Takes the caller's pointer out of the comparison: only the layout and the pixel contents
    // decide whether the picture is the same.
    kept.pixels = m_pixels.data();
    if (kept == m_view && std::ranges::equal(std::span(view.pixels, size), m_pixels))
        return;
    m_pixels.assign(view.pixels, view.pixels + size);
    m_view = view;
    // Has to follow the assignment above, which may have moved the buffer.
    m_view.pixels = m_pixels.data();
    Invalidate();
}

void CStatic::OnPaint(CPainter& painter)
{
    painter.DrawIcon(m_bitmap, GetClientRect());
    // The pixels are drawn over the icon and leave a margin of one pixel on every side.
    if (!m_pixels.empty())
        painter.DrawPixels(m_view, GetClientRect().Inflated(-1, -1));
}

void CStatic::OnLButtonUp(CPoint point)
{
    // Letting go outside the control does not count as a click.
    if (GetClientRect().Contains(point))
        Report(WM_COMMAND, GetDlgCtrlID(), BN_CLICKED);
}

QWidget* CButton::MakeWidget(const CTemplateItem& item)
{
    QAbstractButton* button = nullptr;
    if (item.kind == "check") {
        button = new QCheckBox;
    } else if (item.kind == "radio") {
        button = new QRadioButton;
        // Qt would otherwise treat all radio buttons of one parent as a single group. Unchecking
        // the others is thus left to the code that uses them.
        button->setAutoExclusive(false);
        // Without Qt's grouping, a click on a checked radio button would uncheck it. This is
        // connected before the report below, so the button is checked again by the time the click
        // is reported.
        QObject::connect(button, &QAbstractButton::clicked, [button] { button->setChecked(true); });
    } else if (item.kind == "iconbutton") {
        button = new COwnerDrawnButton(
            [this](CPainter& painter, const CButtonState& state) { return DrawItem(painter, state); });
    } else {
        auto* push = new QPushButton;
        push->setDefault(item.Has("default"));
        push->setFocusPolicy(Qt::TabFocus);
        button = push;
    }
    // The signal comes from clicks and not from setChecked, so SetCheck sends no message to the
    // parent.
    QObject::connect(button, &QAbstractButton::clicked, [this] { Report(WM_COMMAND, GetDlgCtrlID(), BN_CLICKED); });
    return button;
}

void CButton::SetCheck(bool check)
{
    if (auto* button = WidgetOf<QAbstractButton>(*this))
        button->setChecked(check);
}

bool CButton::GetCheck() const
{
    const auto* button = WidgetOf<QAbstractButton>(*this);
    return button && button->isChecked();
}

void CButton::SetImage(const CIcon& icon)
{
    m_image = icon;
    Invalidate();
}

QWidget* CSliderCtrl::MakeWidget(const CTemplateItem& item)
{
    const auto report = [this](int code) {
        // While the slider signals an action, value() is still the old one; sliderPosition()
        // already has the new one.
        if (const auto* slider = WidgetOf<QSlider>(*this))
            Report(WM_HSCROLL, code, slider->sliderPosition());
    };
    auto* slider = new CSliderWidget(report, [this] { Report(WM_NOTIFY, GetDlgCtrlID(), NM_RELEASEDCAPTURE); });
    slider->setRange(0, 100);
    if (item.Has("bottom"))
        slider->setStyleSheet(QString("QSlider { padding-top: %1px; }").arg(item.rect.Height() - kThumbLength - 5));
    return slider;
}

void CSliderCtrl::SetRange(int minimum, int maximum)
{
    if (auto* slider = WidgetOf<QSlider>(*this)) {
        slider->setRange(minimum, maximum);
        // A range of 0 to 1000 gives steps of 10 and pages of 200. For 0 to 50 the step would be
        // 0, which could not move the thumb, so it is raised to 1. Any page size set earlier is
        // replaced; call SetPageSize afterwards.
        slider->setSingleStep(std::max((maximum - minimum) / 100, 1));
        slider->setPageStep(std::max((maximum - minimum) / 5, 1));
    }
}

void CSliderCtrl::SetPageSize(int step)
{
    if (auto* slider = WidgetOf<QSlider>(*this))
        slider->setPageStep(step);
}

int CSliderCtrl::GetRangeMin() const
{
    const auto* slider = WidgetOf<QSlider>(*this);
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    const auto* slider = WidgetOf<QSlider>(*this);
    return slider ? slider->maximum() : 0;
}

// Qt limits the position to the current range, so the range has to be set first. The parent gets
// no scroll message for it.
void CSliderCtrl::SetPos(int position)
{
    if (auto* slider = WidgetOf<QSlider>(*this))
        slider->setValue(position);
}

int CSliderCtrl::GetPos() const
{
    const auto* slider = WidgetOf<QSlider>(*this);
    return slider ? slider->value() : 0;
}
