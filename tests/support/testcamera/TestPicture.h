#pragma once

#include "imaging/ImageRecord.h"
#include "support/Cameras.h"

/// A 24-bit picture of four coloured quarters, top row first, with padded rows.
COwnedImage MakeTestPicture(CSize size, const Quarters& quarters = kTestCameraQuarters);
