/*
 * Makes windows from templates and runs modal loops that can nest and be cancelled from outside.
 * DoModal builds the frame, fills it through Initialize and waits in its own event loop until
 * m_endLoop is called, by EndDialog or by the window's destruction. A loop stays listed in
 * g_modalScopes as long as its CModalScope lives; from that list PostAfterModalLoops learns what
 * to unwind before it delivers a message.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kUnwindPollMs = 10;

std::vector<const CModalScope*> g_modalScopes; // outermost first

// Only asks the loop to end; its scope stays listed until the caller unwinds. EndDialog is used
// rather than OnCancel, so that an override of OnCancel cannot keep a dialog open.
void Cancel(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else if (auto* menu = qobject_cast<QMenu*>(window))
        menu->hide();
    else if (auto* ours = dynamic_cast<CDialog*>(CDispatch::Owning(window)))
        ours->EndDialog(IDCANCEL);
}

} // namespace

CModalScope::CModalScope(QWidget* window) : m_pWindow(window)
{
    g_modalScopes.push_back(this);
}

CModalScope::~CModalScope()
{
    std::erase(g_modalScopes, this);
}

// Goes from the innermost loop outwards and stops at that of `window`. With loops A, B and C, the
// window of A cancels C, then B, and gives true; the window of C cancels nothing and gives false.
// A window without a loop matches no entry, so all three are cancelled.
bool CModalScope::CancelInside(const QWidget* window)
{
    auto scope = g_modalScopes.rbegin();
    for (; scope != g_modalScopes.rend() && (*scope)->m_pWindow != window; ++scope)
        Cancel((*scope)->m_pWindow);
    return scope != g_modalScopes.rbegin();
}

bool CModalScope::Blocks(const QWidget* window)
{
    const QWidget* modal = g_modalScopes.empty() ? nullptr : g_modalScopes.back()->m_pWindow.data();
    return modal && modal->parentWidget() == window;
}

QWidget* CModalScope::DialogAbove(const QWidget* window)
{
    QWidget* modal = g_modalScopes.empty() ? nullptr : g_modalScopes.back()->m_pWindow.data();
    if (!modal || modal == window || modal->windowType() == Qt::Popup)
        return nullptr;
    for (const QWidget* owner = modal->parentWidget(); owner; owner = owner->parentWidget())
        if (owner == window)
            return modal;
    return nullptr;
}

void PostAfterModalLoops(HWND window, UINT message)
{
    PostTask(window, [=] {
        const CWnd* target = CWnd::FromHandle(window);
        // Cancelled loops end only when their callers return, so this looks again every
        // kUnwindPollMs until nothing is nested. That also catches a dialog which a returning
        // caller opens meanwhile.
        if (CModalScope::CancelInside(target->GetWidget()))
            QTimer::singleShot(kUnwindPollMs, [=] { PostAfterModalLoops(window, message); });
        else
            CDispatch::Deliver({window, message, 0, 0});
    });
}

CDialog::CDialog(int templateId, CWnd* parent) : m_iTemplate(templateId), m_pParent(parent) {}

CDialog::~CDialog()
{
    DestroyWindow();
}

std::optional<CDialogTemplate> CDialog::FindTemplate() const
{
    const HMODULE module = GetResourceHandle();
    return module ? module->FindDialog(m_iTemplate) : std::nullopt;
}

int CDialog::DoModal()
{
    const std::optional<CDialogTemplate> layout = FindTemplate();
    if (!layout || !CreateFrame(layout->dialog))
        return -1;

    QEventLoop loop;
    std::optional<int> result;
    m_endLoop = [&, widget = GetWidget()](int code) {
        // The first code wins: a later WM_DESTROY cannot turn IDOK into IDCANCEL. Nested loops are
        // cancelled too, because exec() here cannot return before theirs do.
        result = result.value_or(code);
        CModalScope::CancelInside(widget);
        loop.quit();
    };
    {
        const CModalScope scope(GetWidget());
        BlockOwner();
        Initialize(*layout);
        // OnInitDialog may already have ended the dialog. quit() does nothing to a loop that is
        // not yet running, so exec() would then wait behind a hidden window.
        if (!result) {
            ShowWindow(SW_SHOW);
            loop.exec();
        }
    }
    // Must come before DestroyWindow. The scope is gone by now, so if WM_DESTROY still found
    // m_endLoop, CancelInside would find no entry for this window and cancel the outer dialogs as
    // well.
    m_endLoop = nullptr;
    DestroyWindow();
    return result.value_or(IDCANCEL);
}

bool CDialog::CreateModeless()
{
    const std::optional<CDialogTemplate> layout = FindTemplate();
    if (!layout || !CreateFrame(layout->dialog))
        return false;
    Initialize(*layout);
    return true;
}

bool CDialog::CreateChild(CWnd* parent)
{
    const std::optional<CDialogTemplate> layout = FindTemplate();
    if (!layout || !Attach(new CPainted<QWidget>, parent, m_iTemplate))
        return false;
    Initialize(*layout);
    return true;
}

bool CDialog::CreateFrame(const CTemplateItem& dialog)
{
    const Frame frame = dialog.Has("frameless") ? Frame::None : dialog.Has("main") ? Frame::Main : Frame::Dialog;
    return CreateTopLevel(m_pParent, frame, m_iTemplate);
}

void CDialog::Initialize(const CDialogTemplate& layout)
{
    ResizeWindow(layout.dialog.rect.Size());
    SetWindowText(layout.dialog.text);
    m_unbound.clear();
    // Has to fill m_bound before the loop below, which makes a control of its own for each id not
    // found there.
    DoDataExchange();

    for (const CTemplateItem& item : layout.controls) {
        CControl* control = m_bound.contains(item.id) ? m_bound[item.id] : nullptr;
        if (!control)
            control = m_unbound.emplace_back(CControl::ForKind(item.kind)).get();
        if (control && control->CreateControl(this, item) && item.Has("default"))
            m_iDefaultButton = item.id;
    }

    SetFocus();
    OnInitDialog();
}

void CDialog::BlockOwner()
{
    if (GetParent())
        GetWidget()->setWindowModality(Qt::WindowModal);
}

void CDialog::EndDialog(int result)
{
    ShowWindow(SW_HIDE);
    if (m_endLoop)
        m_endLoop(result);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    // A dialog made by CreateChild is no top-level window, so Enter, Escape, IDOK and IDCANCEL do
    // not end it.
    if (!GetWidget() || !GetWidget()->isWindow())
        return 0;

    const bool clicked = message == WM_COMMAND && HighWord(wParam) == BN_CLICKED;
    if (message == WM_DESTROY && m_endLoop)
        m_endLoop(IDCANCEL);
    else if (message == WM_KEYDOWN && wParam == VK_RETURN)
        PressEnter();
    else if (clicked && LowWord(wParam) == IDOK)
        OnOK();
    else if ((clicked && LowWord(wParam) == IDCANCEL) || (message == WM_KEYDOWN && wParam == VK_ESCAPE))
        OnCancel();
    return 0;
}

void CDialog::PressEnter()
{
    // A focused push button comes before the default button. Qt's click() ignores a disabled
    // button, so Enter does nothing while the chosen one is disabled.
    auto* button = qobject_cast<QPushButton*>(GetWidget()->focusWidget());
    if (const CWnd* standard = m_iDefaultButton ? GetDlgItem(m_iDefaultButton) : nullptr; standard && !button)
        button = qobject_cast<QPushButton*>(standard->GetWidget());
    if (button)
        button->click();
    else
        OnOK();
}

CRect CDialog::GetDlgItemRect(int id, const CWnd& within) const
{
    const CWnd* control = GetDlgItem(id);
    return control ? CRect::At(within.ScreenToClient(control->ClientToScreen({})), control->GetClientRect().Size())
                   : CRect();
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

void CDialog::EnableDlgItem(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

void CDialog::CheckDlgButton(int id, bool check)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id)))
        button->SetCheck(check);
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    const auto* button = dynamic_cast<CButton*>(GetDlgItem(id));
    return button && button->GetCheck();
}
