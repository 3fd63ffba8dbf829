/*
 * Holds the process's one frame store and the pair of cameras that publish it. Sizes, rates and
 * frames go into the store whether or not a camera exists, so settings made earlier are there when
 * one is created. After a change of size or rate the PipeWire camera is told, under the lock that
 * also guards creation and removal.
 */
#include "components/vircam/ZQVirDev.h"

#include "components/vircam/FrameStore.h"
#include "components/vircam/LoopbackCamera.h"
#include "components/vircam/PipeWireCamera.h"
#include "platform/base/Log.h"

#include <optional>

namespace {

struct Outputs {
    Outputs(const char* name, CFrameStore& frames) : pipeWire(name, frames), loopback(name, frames) {}

    CPipeWireCamera pipeWire;
    CLoopbackCamera loopback;
};

std::mutex g_outputsLock;
std::optional<Outputs> g_outputs; // as long as the CVirtualCamera; guarded by g_outputsLock

void AnnounceMode()
{
    const std::lock_guard lock(g_outputsLock);
    if (g_outputs)
        g_outputs->pipeWire.OnModeChanged();
}

} // namespace

CFrameStore& VirtualCameraFrames()
{
    // Built by the first caller; the language makes others wait until it is ready.
    static CFrameStore frames;
    return frames;
}

void ZQVirDev_SetOutputSize(uint32_t width, uint32_t height)
{
    // The store must change first, because OnModeChanged reads the mode back from it.
    VirtualCameraFrames().SetSize({static_cast<int>(width), static_cast<int>(height)});
    AnnounceMode();
}

void ZQVirDev_SetOutputFPS(double framesPerSecond)
{
    VirtualCameraFrames().SetRate(framesPerSecond);
    AnnounceMode();
}

void ZQVirDev_SubmitFrame(const ImageRecord* frame, bool bottomUp)
{
    if (frame)
        VirtualCameraFrames().Submit(*frame, bottomUp);
}

CVirtualCamera::CVirtualCamera()
{
    const std::lock_guard lock(g_outputsLock);
    g_outputs.emplace(kVirtualCameraName, VirtualCameraFrames());
    if (!g_outputs->pipeWire.IsConnected() && !g_outputs->loopback.IsOpen())
        Warn("other programs cannot see the camera ZQVirCam: install pipewire and wireplumber, or install "
             "v4l2loopback-dkms and run \"modprobe v4l2loopback card_label=ZQVirCam exclusive_caps=1\"");
}

CVirtualCamera::~CVirtualCamera()
{
    const std::lock_guard lock(g_outputsLock);
    // Holding the lock keeps AnnounceMode from calling into a camera that is being destroyed.
    g_outputs.reset();
}

bool CVirtualCamera::Exists()
{
    const std::lock_guard lock(g_outputsLock);
    return g_outputs.has_value();
}
