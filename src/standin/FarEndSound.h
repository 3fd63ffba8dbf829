// What the far end hears: the sound that a call reads from its input port, offered as the virtual microphone.
#pragma once

#include "standin/VirtualMicrophone.h"

#include <QTcpSocket>

class CFarEndSound {
public:
    CFarEndSound();

    /// Connects at once. 0 is no port, and silence.
    void SetPort(int port);

private:
    int m_iPort = 0;
    CVirtualMicrophone m_microphone;
    QTcpSocket m_socket;
};
