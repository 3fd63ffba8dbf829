/*
 * Carries the mixer's output into a call through a local socket, and steers the call's input and
 * output with text commands to the client. Create connects the mixer to this object, SetAudioPorts
 * stores the ports and opens the input pair, and BeginRedirection then points the call at it.
 * Mixed blocks come in through the mixer's callback and leave through SendToSkype, or wait in
 * m_deferredBlock for the ticker. m_lock keeps a socket pair from being replaced while another
 * thread sends on it.
 */
#include "audio/SkypeAudioBridge.h"

#include "components/skype/Skype.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/base/Ticker.h"

namespace {

constexpr int kCommandId = 10;
constexpr int kCommandTimeoutMs = 2000;

// One second of the call's sound: 16000 samples of 2 bytes.
constexpr int kLargestDeferredBlock = 32000;
constexpr std::chrono::milliseconds kDeferredRound{10};

} // namespace

void CBridgeMixerCallBack::OnMixerData(const char* data, int length)
{
    if (data)
        m_bridge.SendToSkype(data, length);
}

CSkypeAudioBridge::CSkypeAudioBridge() : m_llLastTrace(TickCount()) {}

CSkypeAudioBridge::~CSkypeAudioBridge() = default;

void CSkypeAudioBridge::Create(CWnd* parent)
{
    CWnd::Create(parent, {}, 0, false);
    m_mixer.SetParent(this);
    m_mixer.SetCallBack(&m_mixerCallBack);
}

void CSkypeAudioBridge::ResetPorts()
{
    m_nInputPort = m_nOutputPort = 0;
    CloseAllSockets();
}

bool CSkypeAudioBridge::SetAudioPorts(uint16_t inputPort, uint16_t outputPort)
{
    m_nInputPort = inputPort;
    m_nOutputPort = outputPort;
    return CreateInputSockets();
}

bool CSkypeAudioBridge::CreateInputSockets()
{
    // The input pair has no sink, because sound only goes out on it.
    return m_input || OpenPair(m_input, m_nInputPort, nullptr);
}

bool CSkypeAudioBridge::CreateOutputSockets()
{
    // The old pair goes first, since its listener may hold the very port that the new one opens.
    CloseOutputSockets();
    return OpenPair(m_output, m_nOutputPort, m_pOutputSink);
}

bool CSkypeAudioBridge::OpenPair(std::unique_ptr<SocketPair>& pair, uint16_t port, CAudioSocketSink* sink)
{
    // Opened before m_lock is taken, so that a sending thread waits only for the exchange. On
    // failure `pair` stays as it was.
    auto opened = std::make_unique<SocketPair>(port);
    if (!ConnectSocketPair(opened->listener, opened->peer, sink, PairMode::PeerReads))
        return false;
    const std::scoped_lock lock(m_lock);
    pair = std::move(opened);
    return true;
}

bool CSkypeAudioBridge::ConnectSocketPair(CAudioSocket& listener, CAudioSocket& peer, CAudioSocketSink* sink,
                                          PairMode mode)
{
    if (mode == PairMode::ListenerReads) {
        listener.SetSink(sink);
        return listener.Open();
    }
    if (!listener.Open())
        return false;
    // The peer gets its sink before the listener gets the peer, so that nothing arrives at a peer
    // without one.
    peer.SetSink(sink);
    listener.SetPeer(&peer);
    return true;
}

void CSkypeAudioBridge::ClosePair(std::unique_ptr<SocketPair>& pair)
{
    const std::scoped_lock lock(m_lock);
    pair.reset();
}

void CSkypeAudioBridge::CloseAllSockets()
{
    CloseInputSockets();
    CloseOutputSockets();
}

bool CSkypeAudioBridge::BeginRedirection()
{
    // The client connects the moment it is told to, so the ports are opened first.
    CreateOutputSockets();
    // Only the input pair decides. A failure to open the output pair does not stop the
    // redirection.
    if (!CreateInputSockets()) {
        Warn(Format("port %d is in use, so the call hears the microphone alone", m_nInputPort));
        return false;
    }
    RedirectCallInput(m_nInputPort);
    return true;
}

void CSkypeAudioBridge::RedirectCallInput(int port)
{
    // For call 7 and port 5000 this sends: alter call 7 set_input port="5000"
    SendSkypeCommand(Format(R"(alter call %d set_input port="%d")", m_iCallId, port));
}

void CSkypeAudioBridge::RedirectCallOutput(int port)
{
    SendSkypeCommand(Format(R"(alter call %d set_output port="%d")", m_iCallId, port));
}

void CSkypeAudioBridge::RestoreCallSoundcard()
{
    // Both directions are restored, as RedirectCallOutput may have moved the output too.
    SendSkypeCommand(Format(R"(alter call %d set_input soundcard="default")", m_iCallId));
    SendSkypeCommand(Format(R"(alter call %d set_output soundcard="default")", m_iCallId));
}

void CSkypeAudioBridge::SendSkypeCommand(const std::string& text)
{
    if (m_pSkype && !text.empty())
        m_pSkype->PostCommand(CSkype::MakeCommand(kCommandId, text, "", true, kCommandTimeoutMs));
}

void CSkypeAudioBridge::SendToSkype(const char* data, int length)
{
    const std::scoped_lock lock(m_lock);
    if (m_input && length > 0)
        m_input->peer.Send(AsBytes(std::string_view(data, length)), sizeof(int16_t));
}

bool CSkypeAudioBridge::QueueForSkype(const char* data, int length)
{
    // A block that is too long is refused whole, and the one that waits is kept.
    if (!data || length < 0 || length > kLargestDeferredBlock)
        return false;
    const std::scoped_lock lock(m_lock);
    m_deferredBlock.assign(data, length);
    return true;
}

void CSkypeAudioBridge::RunDeferredSender(bool run)
{
    const auto sendWaitingBlock = [this] {
        std::unique_lock lock(m_lock);
        const std::string block = std::exchange(m_deferredBlock, {});
        // SendToSkype takes m_lock itself, and a std::mutex cannot be locked twice by one thread.
        // An empty block is harmless, since SendToSkype skips length 0.
        lock.unlock();
        SendToSkype(block.data(), block.size());
        return kDeferredRound;
    };
    m_pDeferredSender = run ? std::make_unique<CTicker>("call-sender", sendWaitingBlock) : nullptr;
}

void CSkypeAudioBridge::TraceStep(const std::string& text)
{
    DebugOutput(Format("[%5d][%d] - %s", m_iTraceCount++, TakeElapsedMs(), text.c_str()));
}

int CSkypeAudioBridge::TakeElapsedMs()
{
    const int64_t now = TickCount();
    return now - std::exchange(m_llLastTrace, now);
}
