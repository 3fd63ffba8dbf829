#pragma once

#include "components/vircam/FrameStore.h"
#include "imaging/ImageRecord.h"
#include "support/Cameras.h"

constexpr Quarters kOtherQuarters = {{{200, 200, 0}, {0, 200, 200}, {200, 0, 200}, {40, 40, 40}}};

/// A 24-bit picture of four coloured quarters, top row first, with padded rows.
COwnedImage MakeTestPicture(CSize size, const Quarters& quarters = kTestCameraQuarters);
/// Hands such a picture to the virtual camera.
void SubmitTestPicture(const Quarters& quarters = kTestCameraQuarters);

/// What a reader of the store would get at this size.
CameraFrame RenderFrame(CFrameStore& frames, CSize size);
