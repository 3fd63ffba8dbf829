/*
 * Lets the main thread use a link that lives wholly on a thread of its own. Work crosses over
 * through the queue of LinkThread, and a caller that needs the reply waits on a promise. Events
 * come back through m_events, from which DispatchEvent takes one at a time. Properties are read
 * through Get, whose cache is emptied by Ask for anything but a GET, and by DispatchEvent for each
 * event. Create comes first: without a thread or an attachment, a command gives an empty reply at
 * once.
 */
#include "components/skype/Skype.h"

#include "components/skype/SkypeLink.h"
#include "platform/ui/Message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <deque>
#include <future>

/// The link and the thread it lives on.
struct CSkype::LinkThread {
    static constexpr int kPromptAnswerMs = 50;

    /// Runs the work that was handed over, on the link thread.
    struct CAnchor : QObject {
        explicit CAnchor(LinkThread& owner) : owner(owner) {}

        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            std::unique_lock lock(owner.queueLock);
            // Run posts one event for each item it queues, so the front is there. The work runs
            // after the lock is released, so that others can queue meanwhile and the work itself
            // may call Run.
            const std::function<void()> work = std::move(owner.queue.front());
            owner.queue.pop_front();
            lock.unlock();
            work();
            return true;
        }

        LinkThread& owner;
    };

    LinkThread()
    {
        thread.setObjectName("skype-link");
        anchor.moveToThread(&thread);
        thread.start();
    }

    ~LinkThread()
    {
        // The link is destroyed on the thread that made it, after all work queued earlier, and
        // only then is the event loop told to quit.
        RunAndWait([this] { link.reset(); });
        thread.quit();
        thread.wait();
    }

    /// In the order of the calls. The queue's lock orders the work after all that its caller did before.
    void Run(std::function<void()> work)
    {
        {
            const std::lock_guard guard(queueLock);
            queue.push_back(std::move(work));
        }
        QCoreApplication::postEvent(&anchor, new QEvent(QEvent::User));
    }

    void RunAndWait(const std::function<void()>& work)
    {
        std::promise<void> done;
        const std::future<void> finished = done.get_future();
        Run([&] {
            work();
            done.set_value();
        });
        finished.wait();
    }

    /// Starts work that ends by calling its argument, and returns what that was given.
    std::string Await(std::function<void(CSkypeLink::Done)> work, bool wait)
    {
        // Shared, because a call that does not wait returns while the link may still hold the
        // callback that sets the promise.
        auto promise = std::make_shared<std::promise<std::string>>();
        std::future<std::string> result = promise->get_future();
        Run([=] { work([=](const std::string& reply) { promise->set_value(reply); }); });
        if (!wait)
            return {};

        // An answer usually comes at once. While a slow one is awaited, the windows go on painting.
        const auto hasCome = [&](int milliseconds) {
            return result.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
        };
        if (!hasCome(kPromptAnswerMs))
            SleepUntil([&] { return hasCome(0); }, INT_MAX);
        return result.get();
    }

    QThread thread;
    CAnchor anchor{*this};
    std::unique_ptr<CSkypeLink> link;
    std::mutex queueLock;
    std::deque<std::function<void()>> queue; // guarded by queueLock
};

CSkype::CSkype() = default;

CSkype::~CSkype() = default;

bool CSkype::Create(std::function<void()> onEventQueued)
{
    Destroy();
    m_onEventQueued = std::move(onEventQueued);
    m_pThread = std::make_unique<LinkThread>();
    bool connected = false;
    m_pThread->RunAndWait([&] {
        m_pThread->link = std::make_unique<CSkypeLink>(*this);
        connected = m_pThread->link->IsConnected();
    });
    if (!connected)
        Destroy();
    return connected;
}

void CSkype::Destroy()
{
    // The thread goes first, since the link can write both values below until it is gone.
    m_pThread.reset();
    m_attachState = AttachStatus::Unknown;
    m_bClientOnBus = false;
}

void CSkype::QueueEvent(Event event)
{
    {
        const std::lock_guard lock(m_eventsLock);
        m_events.push_back(std::move(event));
    }
    if (m_onEventQueued)
        m_onEventQueued();
}

bool CSkype::DispatchEvent(CSkypeEvents& handler)
{
    std::unique_lock lock(m_eventsLock);
    if (m_events.empty())
        return false;
    const Event event = std::move(m_events.front());
    m_events.pop_front();
    // Released before the handler runs, for that may queue an event itself, as GetLater does when
    // not attached, and this lock cannot be taken twice.
    lock.unlock();

    m_cache.clear(); // the event may be the news that a property changed
    event(handler);
    return true;
}

void CSkype::RequestAttach(int protocol, bool wait)
{
    if (!m_pThread)
        return;
    m_pThread->Await([link = m_pThread->link.get(), protocol,
                      timeoutMs = m_iTimeoutMs](CSkypeLink::Done done) { link->Attach(protocol, timeoutMs, done); },
                     wait);
}

void CSkype::SetCacheEnabled(bool enabled)
{
    m_bCacheEnabled = enabled;
    m_cache.clear();
}

CSkypeCallsDriver CSkype::GetCallsInProgress()
{
    const std::string reply = Ask("SEARCH ACTIVECALLS");
    std::string_view list = ValueAfter(reply, "CALLS").value_or("");
    std::vector<CSkypeCallDriver> calls;
    while (!list.empty()) {
        const std::string_view word = TakeWord(list);
        // From "CALLS 12, 15" come the words "12," and "15"; the cut at the comma leaves 12 and
        // 15. A word without a comma is taken whole, and one that is no number is skipped.
        if (const auto id = ParseNumber(word.substr(0, word.find(','))))
            calls.emplace_back(*this, *id);
    }
    return CSkypeCallsDriver(std::move(calls));
}

std::optional<CSkypeCallDriver> CSkype::StartCallTo(const std::string& handle, const std::string& second,
                                                    const std::string& third, const std::string& fourth)
{
    if (!IsValidHandle(handle))
        return std::nullopt;
    std::string command = "CALL " + handle;
    // Empty places are passed over, wherever they are: handles a, b, an empty one and d give "CALL
    // a, b, d". One invalid handle ends it before anything is sent.
    for (const std::string& other : {second, third, fourth}) {
        if (other.empty())
            continue;
        if (!IsValidHandle(other))
            return std::nullopt;
        command += ", " + other;
    }

    const std::string reply = Ask(command);
    std::string_view rest = ValueAfter(reply, "CALL").value_or("");
    if (const auto id = ParseNumber(TakeWord(rest)))
        return CSkypeCallDriver(*this, *id);
    return std::nullopt;
}

SkypeCommand CSkype::MakeCommand(int id, std::string text, std::string expectedReply, bool blocking, int timeoutMs)
{
    return {id, std::move(text), std::move(expectedReply), blocking, timeoutMs};
}

std::string CSkype::PostCommand(const SkypeCommand& command)
{
    if (!m_pThread || !IsAttached() || !IsSingleLine(command.text))
        return {};
    return m_pThread->Await(
        [link = m_pThread->link.get(), command](CSkypeLink::Done done) { link->Send(command, done); },
        command.blocking);
}

int CSkype::NextCommandId()
{
    // The low numbers are left to the callers of MakeCommand.
    constexpr unsigned kFirstId = 1000;
    constexpr unsigned kIdCount = 1000000;
    // Runs from 1000 to 1000999 and then starts again at 1000. The remainder is taken unsigned, so
    // the range holds even when the counter wraps.
    return static_cast<int>(kFirstId + m_nCommands++ % kIdCount);
}

std::string CSkype::Ask(const std::string& text)
{
    // Any other command may change a property at the client, so nothing cached before it may be
    // used again.
    if (!text.starts_with("GET "))
        m_cache.clear();
    return PostCommand(MakeCommand(NextCommandId(), text, "", true, m_iTimeoutMs));
}

std::string CSkype::Get(const std::string& property)
{
    if (const auto cached = m_cache.find(property); cached != m_cache.end())
        return cached->second;
    const std::string reply = Ask("GET " + property);
    const std::optional<std::string_view> value = ValueAfter(reply, property);
    // Only a reply that names the property is kept. After an error or a time-out the caller gets
    // an empty string, and the next call asks again.
    if (value && m_bCacheEnabled)
        m_cache[property] = *value;
    return std::string(value.value_or(""));
}

void CSkype::GetLater(const std::string& property, int timeoutMs, std::function<void(const std::string&)> done)
{
    // The answer is wrapped in an event, so done runs inside DispatchEvent and not on the link's
    // thread. Without an attachment it takes the same way, so done does not run within this call
    // either. The cache is neither read nor filled.
    const auto answer = [this, property, done = std::move(done)](std::string_view reply) {
        QueueEvent([=, value = std::string(ValueAfter(reply, property).value_or(""))](CSkypeEvents&) { done(value); });
    };
    if (!m_pThread || !IsAttached())
        return answer("");
    m_pThread->Run([link = m_pThread->link.get(),
                    command = MakeCommand(NextCommandId(), "GET " + property, "", true, timeoutMs),
                    answer] { link->Send(command, answer); });
}
