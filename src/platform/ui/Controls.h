// The controls of dialog templates. They report what the user does by posts to their parent, and stay silent about
// changes that the program makes.
#pragma once

#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

// Codes of OnCommand
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
// Codes of OnNotify
constexpr int TCN_SELCHANGE = 3;
constexpr int NM_RELEASEDCAPTURE = 4;
// Codes of OnHScroll. Whatever the user does to a slider ends with SB_ENDSCROLL.
constexpr int SB_THUMBPOSITION = 4; ///< stepped or let go
constexpr int SB_THUMBTRACK = 5;    ///< dragged
constexpr int SB_ENDSCROLL = 8;

class CControl : public CWnd {
public:
    /// The class that serves a template's kind of control; null for an unknown kind.
    static std::unique_ptr<CControl> ForKind(const std::string& kind);
    bool CreateControl(CWnd* parent, const CTemplateItem& item);

protected:
    virtual QWidget* MakeWidget(const CTemplateItem& item) = 0;
    /// The control has just got its window.
    virtual void PreSubclassWindow() {}
    /// Posts to the parent, with this control in lParam.
    void Report(UINT message, int low, int high) const;
};

/// Kinds "label", "frame", "picture", "line" and "group". The mouse goes through to the parent, unless the template
/// says "notify"; then a click is reported as BN_CLICKED.
class CStatic : public CControl {
public:
    /// Shown centred.
    void SetBitmap(const CIcon& bitmap);
    /// Keeps a copy and shows it stretched over the area inside a border of one pixel. An empty view clears it.
    void SetPixels(const CPixelView& view);

protected:
    QWidget* MakeWidget(const CTemplateItem& item) override;
    void OnPaint(CPainter& painter) override;
    void OnLButtonUp(CPoint point) override;

private:
    CIcon m_bitmap;
    CPixelView m_view;
    std::vector<uint8_t> m_pixels;
};

struct CButtonState {
    bool pressed = false;
    bool disabled = false;
    bool hot = false; ///< under the mouse, or reached with the keyboard
};

/// Kinds "button", "iconbutton" (owner-drawn), "check" and "radio". Radio buttons do not uncheck each other.
class CButton : public CControl {
public:
    void SetCheck(bool check);
    bool GetCheck() const;
    void SetImage(const CIcon& icon);
    const CIcon& GetImage() const { return m_image; }

protected:
    QWidget* MakeWidget(const CTemplateItem& item) override;
    /// Paints an owner-drawn button. False leaves it to be drawn as a push button.
    virtual bool DrawItem(CPainter&, const CButtonState&) { return false; }

private:
    CIcon m_image;
};

/// Kind "slider". The thumb's centre travels from half of kThumbLength at the left to the same at the right.
class CSliderCtrl : public CControl {
public:
    static constexpr int kThumbLength = 18;

    void SetRange(int minimum, int maximum);
    /// The step of a click beside the thumb. SetRange makes it a fifth of the range.
    void SetPageSize(int step);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;

protected:
    QWidget* MakeWidget(const CTemplateItem& item) override;
};

/// Kind "combo": a drop-down list. Positions count from 0; -1 is none.
class CComboBox : public CControl {
public:
    int AddString(const std::string& text, int data = 0);
    int GetCount() const;
    std::string GetText(int index) const;
    int GetItemData(int index) const;
    void SetCurSel(int index);
    int GetCurSel() const;
    /// The first item behind `after`, wrapping round, that begins with the text or equals it, without regard to case.
    int FindString(int after, const std::string& prefix) const;

protected:
    QWidget* MakeWidget(const CTemplateItem& item) override;
};

/// Kind "list": lines of text with a single selection. With the flag "sorted", in order without regard to case.
class CListBox : public CControl {
public:
    /// Returns the new line's position.
    int AddString(const std::string& text);
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    void SetCurSel(int index);
    int GetCurSel() const;
    /// Scrolls the line to the top, as far as the list is long enough.
    void SetTopIndex(int index);

protected:
    struct Line {
        int index = 0;
        CRect rect;
        bool selected = false;
    };

    QWidget* MakeWidget(const CTemplateItem& item) override;
    /// Paints one line. False leaves it to the list.
    virtual bool DrawItem(CPainter&, const Line&) { return false; }
    /// The tooltip of a line; none when it is empty.
    virtual std::string GetItemTip(int /*index*/) const { return {}; }

private:
    bool m_bSorted = false;
};

/// Kind "tabs": a row of tabs above an area for their content.
class CTabCtrl : public CControl {
public:
    void InsertItem(int index, const std::string& text);
    void SetItemText(int index, const std::string& text);
    void SetItemIcon(int index, const CIcon& icon);
    void SetCurSel(int index);
    int GetCurSel() const;
    /// The area below the tabs, in the control's client coordinates.
    CRect GetDisplayRect() const;

protected:
    QWidget* MakeWidget(const CTemplateItem& item) override;
};
