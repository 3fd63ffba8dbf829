/*
 * Maps the time to a key of the animated image and copies that key's frame onto the target image.
 */
#include "scene/control/AnmImageControl.h"

bool CAnmImageControl::Update(float time)
{
    CImage* canvas = GetActiveTarget<CImage>();
    if (!canvas || !m_spkAnmImage || m_spkAnmImage->GetFrameCount() == 0)
        return false;
    const KeyInterval at = FindKeyInterval(MapControlTime(time), m_spkAnmImage->GetKeyTimes(), m_iLastKey);
    // The interval's fraction goes unused: a frame stays until the next key's time is reached.
    const AnmImageFrame frame = m_spkAnmImage->GetFrame(at.first);
    if (!frame.image)
        return false;
    canvas->Blit(frame.x, frame.y, frame.image, 0, 0, frame.image->GetWidth(), frame.image->GetHeight());
    canvas->CountChange();
    return true;
}
