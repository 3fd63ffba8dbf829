/*
 * Moves sound from a local TCP port to the virtual microphone as it arrives.
 */
#include "standin/FarEndSound.h"

#include <QNetworkProxy>

CFarEndSound::CFarEndSound()
{
    m_socket.setProxy(QNetworkProxy::NoProxy);
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
        // Only whole pairs of bytes are taken: of 5 waiting, 4 are read and one stays.
        const QByteArray samples = m_socket.read(m_socket.bytesAvailable() / 2 * 2);
        m_microphone.Write(AsBytes(std::string_view(samples.data(), samples.size())));
    });
}

void CFarEndSound::SetPort(int port)
{
    if (std::exchange(m_iPort, port) == port)
        return;
    m_socket.abort();
    m_microphone.Discard();
    if (port != 0)
        m_socket.connectToHost(QHostAddress::LocalHost, port, QIODevice::ReadOnly);
}
