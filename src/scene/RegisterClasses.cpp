/*
 * Registers the class factories that loading a stream relies on, by calling the static
 * RegisterClassFactory of each class in one explicit list. The public function holds the list and
 * hands it to a helper template, which expands it into one call per class. Nothing is kept here,
 * as the calls do their work through the classes themselves.
 */
#include "scene/RegisterClasses.h"

#include "imaging/object/CustomData.h"
#include "scene/control/AnmImageControl.h"
#include "scene/control/BoneSkinControl.h"
#include "scene/control/ConnectControl.h"
#include "scene/control/EditNormalControl.h"
#include "scene/control/KeyframeClipControl.h"
#include "scene/control/MeshSelControl.h"
#include "scene/control/MorphControl.h"
#include "scene/control/ParticleControl.h"
#include "scene/control/SkinBoneControl.h"
#include "scene/control/VectorKeyControls.h"
#include "scene/geometry/Shapes.h"
#include "scene/material/CompoundMaterials.h"
#include "scene/material/StandardMaterial.h"
#include "scene/material/Texture.h"
#include "scene/picture/Sprite.h"
#include "scene/tree/Camera.h"
#include "scene/tree/Light.h"

namespace {

template <class... Classes>
void RegisterClasses()
{
    (Classes::RegisterClassFactory(), ...);
}

} // namespace

void RegisterAllClasses()
{
    // A class that is left out of this list gets no registration from here, so a new class of the
    // object system needs its name added.
    RegisterClasses<CObject, CSpatial, CNode, CGeometry, CTriMesh, CTriMeshUVWMap, CShape, CRectangle, CCircle, CLine,
                    CParticles, CLight, CPointLight, CRenderState, CMaterialBase, CMaterial, CStandardMaterial,
                    CBlendMaterial, CMultiMaterial, CTexture, CTextureMap, CBlendTex, CMultiTex, CImage, CAnmImage,
                    CSprite, CNormalBumpTex, CCamera, CCameraTarget, CControl, CSkinBoneControl, CBoneSkinControl,
                    CKeyframeControl, CKeyframeClipControl, CMorphControl, CEditNormalControl, CEditNormalData,
                    CConnectControl, CConnectData, CMeshSelControl, CLightControl, CCameraControl, CAnmImageControl,
                    CParticleControl, CModifier, CBillboardNode, CTriMeshUVWMapControl, CCustomData, CRawData,
                    CAuthorInfo>();
}
