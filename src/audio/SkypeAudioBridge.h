// Connects the voice mixer to a call. The client is told to read the call's input from a local port, and every mixed
// block is written to the connection that it opens there: raw 16 kHz mono 16-bit little-endian sound.
//
// Main thread only, but for SendToSkype, QueueForSkype and what is passed on to the mixer.
#pragma once

#include "audio/AudioSocket.h"
#include "audio/ZQQXVoiceMixer.h"

class CSkype;
class CSkypeAudioBridge;

class CBridgeMixerCallBack final : public CZQQXAudioMixerCB {
public:
    explicit CBridgeMixerCallBack(CSkypeAudioBridge& bridge) : m_bridge(bridge) {}

    void OnMixerData(const char* data, int length) override;

private:
    CSkypeAudioBridge& m_bridge;
};

class CSkypeAudioBridge : public CWnd {
public:
    /// Who hands what arrives to the sink: the peer of each connection, or the listener itself.
    enum class PairMode { PeerReads, ListenerReads };

    CSkypeAudioBridge();
    ~CSkypeAudioBridge() override;

    void Create(CWnd* parent);
    void SetSkypeControl(CSkype* skype) { m_pSkype = skype; }
    /// Receives what arrives on the output port.
    void SetOutputSink(CAudioSocketSink* sink) { m_pOutputSink = sink; }
    void SetCallId(int id) { m_iCallId = id; }
    int GetCallId() const { return m_iCallId; }

    /// No ports and no sockets.
    void ResetPorts();
    /// The input port listens from here on.
    bool SetAudioPorts(uint16_t inputPort, uint16_t outputPort);
    /// Keeps the input sockets, and their connection, when they are open already.
    bool CreateInputSockets();
    /// Always makes new ones.
    bool CreateOutputSockets();
    static bool ConnectSocketPair(CAudioSocket& listener, CAudioSocket& peer, CAudioSocketSink* sink, PairMode mode);
    static void CloseSocket(CAudioSocket& socket) { socket.CloseSocket(); }
    void CloseInputSockets() { ClosePair(m_input); }
    void CloseOutputSockets() { ClosePair(m_output); }
    void CloseAllSockets();

    /// Opens both ports and redirects the call's input. Where the input port is taken the call keeps its sound card.
    bool BeginRedirection();
    void EndRedirection() { RestoreCallSoundcard(); }
    // Each command blocks for up to two seconds, and its reply is not examined.
    void RedirectCallInput(int port);
    void RedirectCallOutput(int port);
    void RestoreCallSoundcard();
    void SendSkypeCommand(const std::string& text);

    /// Never blocks: samples that the connection does not take at once are lost.
    void SendToSkype(const char* data, int length);
    /// Leaves a block of up to a second, in the place of one that still waits, for the deferred sender's thread.
    bool QueueForSkype(const char* data, int length);
    void RunDeferredSender(bool run);

    // The mixer's operations.
    void StartMixer() { m_mixer.StartMixer(); }
    void StopMixer() { m_mixer.StopMixer(); }
    int CreateChannel() { return m_mixer.CreateChannel(); }
    bool DestroyChannel(int channel) { return m_mixer.DestroyChannel(channel); }
    void ResetChannel(int channel) { m_mixer.ResetChannel(channel); }
    void SetChannelFormat(int channel, uint32_t code) { m_mixer.SetChannelFormat(channel, code); }
    void SetChannelWeight(int channel, float weight) { m_mixer.SetChannelWeight(channel, weight); }
    void SetOutputVoiceValue(float volume) { m_mixer.SetOutputVoiceValue(volume); }
    void MixerProgress(int bytes) { m_mixer.MixerProgress(bytes); }
    uint32_t SendBuffToChannel(int channel, const void* data, int length)
    {
        return m_mixer.SendBuffToChannel(channel, data, length);
    }

    /// For timing by hand: a numbered line of debug output, with the milliseconds since either was last called.
    void TraceStep(const std::string& text);
    int TakeElapsedMs();

private:
    struct SocketPair {
        explicit SocketPair(uint16_t port) : listener(port) {}

        CAudioSocket listener;
        CAudioSocket peer;
    };

    bool OpenPair(std::unique_ptr<SocketPair>& pair, uint16_t port, CAudioSocketSink* sink);
    void ClosePair(std::unique_ptr<SocketPair>& pair);

    CSkype* m_pSkype = nullptr;
    CAudioSocketSink* m_pOutputSink = nullptr;
    int m_iCallId = 0;
    uint16_t m_nInputPort = 0;
    uint16_t m_nOutputPort = 0;
    int m_iTraceCount = 0;
    int64_t m_llLastTrace;

    /// Taken after the mixer's lock, never before it.
    std::mutex m_lock;
    std::unique_ptr<SocketPair> m_input;  // replaced under m_lock
    std::unique_ptr<SocketPair> m_output; // replaced under m_lock
    std::string m_deferredBlock;          // guarded by m_lock

    CBridgeMixerCallBack m_mixerCallBack{*this};
    CZQQXVoiceMixer m_mixer;
    std::unique_ptr<CTicker> m_pDeferredSender;
};
