/*
 * Sends text commands to a client in the test's own process and checks the replies together with
 * the state that the client reports. The callback copies each new state into a local, so the
 * comparisons see what a listener would. One client lives through the whole run, so each command
 * starts from the state that the one before it left.
 */
#include "standin/StandInClient.h"

#include "support/Wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(StandInClient, TakesACallsDevicesFromItsCommands)
{
    int argc = 0;
    const QCoreApplication application(argc, nullptr);
    CStandInClient client("anna");
    CStandInClient::State state;
    client.m_onStateChanged = [&](const CStandInClient::State& newState) { state = newState; };

    EXPECT_EQ(client.Answer("#3 CALL bert"), "#3 CALL 1 STATUS UNPLACED");
    // Nothing else runs the event loop here, so the wait has to pump it between looks.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return state.sendsVideo;
    }));

    // The order matters: port 70000 is refused and leaves 30000 in place, and choosing a sound
    // card as input then puts the port back to 0.
    const struct {
        const char* command;
        const char* error;
        CStandInClient::State state;
    } steps[] = {
        {R"(ALTER CALL 1 SET_INPUT PORT="30000")", nullptr, {true, 30000, true, ""}},
        {R"(ALTER CALL 1 SET_INPUT PORT="70000")", "ERROR 7", {true, 30000, true, ""}},
        {R"(ALTER CALL 2 SET_INPUT PORT="1")", "ERROR 11", {true, 30000, true, ""}},
        {R"(ALTER CALL 1 SET_OUTPUT SOUNDCARD="default")", nullptr, {true, 30000, true, ""}},
        {R"(alter call 1 set_input soundcard="default")", nullptr, {true, 0, true, ""}},
        {"ALTER CALL 1 STOP_VIDEO_SEND", nullptr, {true, 0, false, ""}},
        {"SET VIDEO_IN My Camera", nullptr, {true, 0, false, "My Camera"}},
        {"ALTER CALL 1 START_VIDEO_SEND", nullptr, {true, 0, true, "My Camera"}},
        {"DANCE", "ERROR 2", {true, 0, true, "My Camera"}},
        {"SET CALL 1 STATUS FINISHED", nullptr, {false, 0, false, "My Camera"}},
    };
    for (const auto& step : steps) {
        const std::string reply = client.Answer(step.command);
        EXPECT_TRUE(step.error ? reply.starts_with(step.error) : !reply.starts_with("ERROR")) << reply;
        EXPECT_EQ(state, step.state) << step.command;
    }
}
