// The microphone "ZQVirAudio", where any program can listen to what the far end of a call hears.
#pragma once

#include "platform/base/Files.h"

#include <memory>

/// It is there for as long as the object lives, and is silent while it has nothing to play.
class CVirtualMicrophone {
public:
    CVirtualMicrophone();
    ~CVirtualMicrophone();

    /// Queues whole samples of 16 kHz mono 16-bit sound.
    void Write(ByteSpan samples);
    void Discard();

private:
    struct Node;
    std::unique_ptr<Node> m_pNode;
};
