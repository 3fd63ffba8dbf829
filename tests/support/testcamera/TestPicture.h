#pragma once

#include "components/vircam/FrameStore.h"
#include "imaging/ImageRecord.h"
#include "support/Cameras.h"

/// A 24-bit picture of four coloured quarters, top row first, with padded rows.
COwnedImage MakeTestPicture(CSize size, const Quarters& quarters = kTestCameraQuarters);

/// What a reader of the store would get at this size.
CameraFrame RenderFrame(CFrameStore& frames, CSize size);
