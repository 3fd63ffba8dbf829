// Publishes a frame store as a camera node of the user's PipeWire server.
//
// Frames are rendered only while somebody reads. Readers keep the size they agreed on; a new output
// size is offered once the last of them has left. The node comes back when the server does.
#pragma once

#include <memory>
#include <string>

class CFrameStore;

class CPipeWireCamera {
public:
    /// `frames` must outlive the camera.
    CPipeWireCamera(std::string name, CFrameStore& frames);
    ~CPipeWireCamera();

    bool IsConnected() const;

    /// To be called after the store's size or rate was set; any thread.
    void OnModeChanged();

private:
    class CNode;
    std::unique_ptr<CNode> m_pNode;
};
