/*
 * Tests the order and lifetime of posted messages and timers, also when a handler opens a dialog
 * and so nests a second message loop. A CRecorder keeps the user and timer messages it gets in
 * order of arrival and passes each to the test's react function. Messages arrive only while a loop
 * runs, so Await pumps on the test's own thread until enough have come or patience ends.
 */
#include "platform/base/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "support/Wait.h"

#include <gmock/gmock.h>
#include <thread>

using testing::ElementsAre;

namespace {

constexpr int kAnyTemplate = 296;

struct CRecorder : CWnd {
    std::vector<MSG> messages;
    std::function<void(const MSG&)> react = [](const MSG&) {};

    CRecorder() { CreateMessageWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // react gets a copy, because it may run a modal loop that records further messages, and a
        // growing vector moves its elements.
        if (message >= WM_USER || message == WM_TIMER)
            react(MSG(messages.emplace_back(MSG{GetSafeHwnd(), message, wParam, lParam})));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Await(size_t count)
    {
        return PumpMessagesUntil([&] { return messages.size() >= count; }, kPatience.count());
    }
};

class MessageQueue : public testing::Test {
    CApplication m_application{"test"};
};

} // namespace

TEST_F(MessageQueue, PostsOfSeveralThreadsArriveInOrderAlsoInsideAModalLoop)
{
    constexpr int kThreads = 4, kPosts = 2000, kAll = kThreads * kPosts;
    CRecorder window;
    CDialog dialog(kAnyTemplate);
    size_t seenWhenDialogEnded = 0;
    window.react = [&](const MSG&) {
        // Of the 8000 messages, number 2000 opens the dialog and stays inside DoModal. The
        // dialog's loop delivers the following ones through nested calls until number 4000 ends
        // it, so the size seen on return is at least 4000.
        if (window.messages.size() == kAll / 4) {
            EXPECT_EQ(dialog.DoModal(), IDOK);
            seenWhenDialogEnded = window.messages.size();
        } else if (window.messages.size() == kAll / 2) {
            dialog.EndDialog(IDOK);
        }
    };

    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([&, thread] {
            for (int post = 0; post < kPosts; ++post)
                window.PostMessage(WM_USER, thread, post);
        });
    ASSERT_TRUE(window.Await(kAll));

    EXPECT_GE(seenWhenDialogEnded, kAll / 2u);
    // Each thread counts its posts from 0. Only the order within a thread is promised, so each
    // gets its own counter.
    LPARAM next[kThreads] = {};
    for (const MSG& message : window.messages)
        ASSERT_EQ(message.lParam, next[message.wParam]++);
}

TEST_F(MessageQueue, APostToADestroyedWindowReachesNobody)
{
    auto doomed = std::make_unique<CRecorder>();
    const HWND handle = doomed->GetSafeHwnd();
    EXPECT_TRUE(PostMessage(handle, WM_USER));
    doomed->SetTimer(1, 1);
    doomed.reset();

    // Were the old handle given to this window, the post below would succeed and the pending
    // message could arrive here.
    CRecorder next;
    EXPECT_FALSE(PostMessage(handle, WM_USER));
    next.PostMessage(WM_USER + 1);
    ASSERT_TRUE(next.Await(1));
    EXPECT_THAT(next.messages, ElementsAre(testing::Field(&MSG::message, WM_USER + 1)));
}

TEST_F(MessageQueue, PostsAndTimersWaitForASleepToEnd)
{
    CRecorder window;
    window.PostMessage(WM_USER);
    window.SetTimer(7, 1);
    const int64_t start = TickCount();
    Sleep(50);
    EXPECT_GE(TickCount() - start, 50);
    EXPECT_THAT(window.messages, testing::IsEmpty());

    // The fifty ticks have become one.
    window.PostMessage(WM_USER + 1);
    // The timer ran out during the sleep and therefore comes before the message posted after it.
    ASSERT_TRUE(window.Await(3));
    EXPECT_EQ(window.messages[0].message, WM_USER);
    EXPECT_EQ(window.messages[1].message, WM_TIMER);
    EXPECT_EQ(window.messages[2].message, WM_USER + 1);

    // Each check moves the clock on by an hour, so the hour's limit is used up without a real
    // wait.
    EXPECT_FALSE(SleepUntil([] { return AdvanceClock(3'600'000), false; }, 3'600'000));
}

TEST_F(MessageQueue, APostAfterModalLoopsComesWhenEveryDialogHasReturned)
{
    CRecorder window;
    std::string order;
    window.react = [&](const MSG& message) {
        if (message.message == WM_USER) {
            // The word is added only after DoModal has returned, so the words stand in the order
            // in which the loops end. The box opens inside the dialog's loop and ends first; the
            // late post has to wait for both.
            order += CDialog(kAnyTemplate).DoModal() == IDCANCEL ? "dialog " : "?";
        } else if (message.message == WM_USER + 1) {
            PostAfterModalLoops(window.GetSafeHwnd(), WM_USER + 2);
            order += MessageBox(nullptr, "Really?", "", MB_YESNO) == IDNO ? "box " : "?";
        } else {
            order += "post";
        }
    };
    window.PostMessage(WM_USER);
    window.PostMessage(WM_USER + 1);
    ASSERT_TRUE(window.Await(3));
    EXPECT_EQ(order, "box dialog post");
}
