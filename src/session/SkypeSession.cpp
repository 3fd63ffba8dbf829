/*
 * Shows messages in the user's language, and queues those about the attachment, because events
 * still arrive while a message box is open.
 */
#include "session/SkypeSession.h"

#include <algorithm>

int CSkypeSession::ShowMessage(HWND owner, const std::string& key, UINT flags) const
{
    return MessageBoxById(&m_languageTable, owner, key, m_strProductTitle, flags);
}

bool CSkypeSession::Confirm(HWND owner, const std::string& key, UINT icon) const
{
    return ShowMessage(owner, key, MB_YESNO | icon) == IDYES;
}

void CSkypeSession::TellAttachment(HWND owner, const std::string& key)
{
    if (std::ranges::any_of(m_attachmentMessages, [&](const auto& message) { return message.second == key; }))
        return;
    m_attachmentMessages.emplace_back(owner, key);
    if (m_attachmentMessages.size() > 1)
        return; // the events go on inside the open message's loop, and the one below tells it next

    // An entry stays in the queue while its box is open, so that a repeated key is recognised and
    // a nested call sees a size above 1 and leaves the showing to this loop.
    while (!m_attachmentMessages.empty()) {
        const auto [window, text] = m_attachmentMessages.front();
        if (!m_bClosing)
            ShowMessage(window, text);
        m_attachmentMessages.pop_front();
    }
    // The member is emptied before the work runs, so the work may leave new work behind. While
    // closing, it is dropped without being run.
    if (const std::function<void()> work = std::exchange(m_afterAttachmentMessages, {}); work && !m_bClosing)
        work();
}

void CSkypeSession::AfterAttachmentMessages(std::function<void()> work)
{
    if (m_attachmentMessages.empty())
        work();
    else
        m_afterAttachmentMessages = std::move(work);
}

void CSkypeSession::TogglePreview()
{
    if (!m_pPreviewDlg)
        return;
    m_bPreviewShown = !m_bPreviewShown;
    m_pPreviewDlg->ShowWindow(m_bPreviewShown ? SW_SHOW : SW_HIDE);
}
