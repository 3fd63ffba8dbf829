// One running instance for each user, and a way for later ones to hand it a text.
//
// It stands on a lock and a socket in the user's private folder. The lock goes with the process, however that ends.
#pragma once

#include "platform/base/Handle.h"

#include <functional>
#include <string>

/// A text from a later instance, which waits until this object is gone.
struct HandOver {
    std::string text;
    CFileDescriptor sender;
};

class CSingleInstance {
public:
    struct Listener;

    explicit CSingleInstance(const std::string& name);

    /// Also true when the lock could not be made at all.
    bool IsFirst() const { return m_bFirst; }

    /// For the first instance. While the result is kept, `receiver` is called from the main thread's event loop, also
    /// for texts that were sent earlier.
    [[nodiscard]] std::shared_ptr<Listener> Listen(std::function<void(HandOver)> receiver) const;

    /// For a later instance. Returns when the first has dealt with the text; false when it could not be reached.
    bool Send(const std::string& text) const;

private:
    bool m_bFirst = true;
    CFileDescriptor m_lock;
    CFileDescriptor m_socket;
};
