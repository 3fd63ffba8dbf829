// The window in which both players show their model.
#pragma once

#include "platform/ui/Wnd.h"
#include "player/face/FaceRenderer.h"

class CFaceView : public CWnd {
public:
    /// `onTimer` gets the ticks of this window's timers.
    explicit CFaceView(std::function<void(UINT)> onTimer) : m_onTimer(std::move(onTimer)) {}

    /// Shows the model at rest. After a failure the one before stays.
    bool LoadModel(const std::string& path);
    /// The frame, valid until the next call; null while there is no model.
    CSprite* ShowPose(const CPose& pose);

protected:
    void OnPaint(CPainter& painter) override;
    void OnTimer(UINT id) override { m_onTimer(id); }

private:
    std::function<void(UINT)> m_onTimer;
    std::unique_ptr<CFaceRenderer> m_pRenderer;
    CSprite* m_pFrame = nullptr;
    CPose m_pose;
};
