/*
 * Carries posts from any thread to the main thread and maps handles to window objects. PostTask
 * queues a task and sends the receiver one event; DeliverNextPost takes one post out and runs it
 * if its window is still registered. A posted message is a task that goes through PreTranslate and
 * then the window's procedure, whereas SendMessage goes straight to the procedure. One lock guards
 * the queue, and SleepUntil holds deliveries back until the outermost sleep ends.
 */
#include "platform/ui/Message.h"

#include "platform/base/Clock.h"
#include "platform/ui/Internal.h"

#include <QCoreApplication>
#include <QTimer>
#include <deque>
#include <map>
#include <mutex>

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr int kSleepPollMs = 5;

struct Post {
    HWND window;
    std::function<void()> task;
};

struct Queue {
    std::mutex lock; ///< guards all the rest
    std::map<HWND, CWnd*> windows;
    uintptr_t lastHandle = 0;
    std::deque<Post> posts;
    QObject* receiver = nullptr;
    std::map<std::string, UINT> registered;

    /// One event is sent for each post, so a loop nested in a handler goes on with the next post.
    void Wake() const
    {
        if (receiver)
            QCoreApplication::postEvent(receiver, new QEvent(QEvent::User));
    }
};

// Never destroyed: threads may still post while the process ends.
Queue& TheQueue()
{
    static Queue* s_pQueue = new Queue;
    return *s_pQueue;
}

int g_iSleeping = 0;  // main thread
int g_iHeldPosts = 0; // main thread: wake-ups that came during a sleep

} // namespace

HWND CDispatch::Register(CWnd* window)
{
    Queue& queue = TheQueue();
    const std::lock_guard guard(queue.lock);
    // Counted up before use, so the first handle is 1 and none is null.
    const auto handle = reinterpret_cast<HWND>(++queue.lastHandle);
    queue.windows[handle] = window;
    return handle;
}

void CDispatch::Unregister(HWND window)
{
    Queue& queue = TheQueue();
    const std::lock_guard guard(queue.lock);
    queue.windows.erase(window);
}

CWnd* CDispatch::Find(HWND window)
{
    Queue& queue = TheQueue();
    const std::lock_guard guard(queue.lock);
    const auto found = queue.windows.find(window);
    return found == queue.windows.end() ? nullptr : found->second;
}

void CDispatch::SetReceiver(QObject* receiver)
{
    Queue& queue = TheQueue();
    // Declared before the guard and so destroyed after it: the dropped tasks die with the lock
    // released, and the destructors of what they captured may use the queue.
    std::deque<Post> dropped;
    const std::lock_guard guard(queue.lock);
    queue.receiver = receiver;
    dropped.swap(queue.posts);
}

void CDispatch::DeliverNextPost()
{
    if (g_iSleeping > 0) {
        ++g_iHeldPosts;
        return;
    }

    Queue& queue = TheQueue();
    std::unique_lock guard(queue.lock);
    // SetReceiver may have dropped posts whose events were still on their way.
    if (queue.posts.empty())
        return;
    const Post post = std::move(queue.posts.front());
    queue.posts.pop_front();
    // The lock is not recursive: IsWindow takes it again, and the task may post.
    guard.unlock();

    if (IsWindow(post.window))
        post.task();
}

bool CDispatch::PreTranslate(const MSG& message)
{
    for (CWnd* window = Find(message.hwnd); window; window = window->GetParent()) {
        // A handler may have destroyed the message's window; the message then counts as handled,
        // and `window` is not touched again.
        if (window->PreTranslateMessage(message) || !IsWindow(message.hwnd))
            return true;
        if (window->GetWidget()->isWindow())
            break;
    }
    return false;
}

LRESULT CDispatch::Send(const MSG& message)
{
    CWnd* window = Find(message.hwnd);
    return window ? window->WindowProc(message.message, message.wParam, message.lParam) : 0;
}

void CDispatch::Deliver(const MSG& message)
{
    if (!PreTranslate(message))
        Send(message);
}

bool IsWindow(HWND window)
{
    return CDispatch::Find(window) != nullptr;
}

bool PostTask(HWND window, std::function<void()> task)
{
    Queue& queue = TheQueue();
    const std::lock_guard guard(queue.lock);
    if (!queue.windows.contains(window))
        return false;
    queue.posts.push_back({window, std::move(task)});
    queue.Wake();
    return true;
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostTask(window, [=] { CDispatch::Deliver({window, message, wParam, lParam}); });
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDispatch::Send({window, message, wParam, lParam});
}

UINT RegisterWindowMessage(const std::string& name)
{
    Queue& queue = TheQueue();
    const std::lock_guard guard(queue.lock);
    // A known name keeps its number, as emplace leaves it alone. Names are not removed, so the
    // size gives a fresh number: 0xC000 for the first, 0xC001 for the second.
    return queue.registered.emplace(name, kFirstRegisteredMessage + queue.registered.size()).first->second;
}

void Sleep(int milliseconds)
{
    SleepUntil([] { return false; }, milliseconds);
}

bool SleepUntil(const std::function<bool()>& condition, int milliseconds)
{
    const int64_t end = TickCount() + milliseconds;
    QTimer poll;
    // WaitForMoreEvents blocks until something happens; the timer ends that wait every 5 ms, so
    // that the condition and the clock are checked again.
    poll.start(kSleepPollMs);

    ++g_iSleeping;
    bool met = false;
    while (!(met = condition()) && TickCount() < end)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);

    // Only the outermost sleep sends the held wake-ups again, one event for each.
    if (--g_iSleeping == 0) {
        const std::lock_guard guard(TheQueue().lock);
        for (; g_iHeldPosts > 0; --g_iHeldPosts)
            TheQueue().Wake();
    }
    return met;
}
