// The scenes that the tests and the fuzzer share.
#pragma once

#include "imaging/Image.h"
#include "scene/geometry/TriMesh.h"
#include "scene/tree/Node.h"

/// An animated scene with an object of every concrete class, none of them with only its defaults.
SmartPointer<CNode> MakeSampleScene();

/// The unit square at `x` in the xy plane: two triangles that face +z, and a normal for each vertex.
SmartPointer<CTriMesh> MakeQuad(const char* name = "", float x = 0);
/// A BGR picture of one grey level, which a stream stores raw.
SmartPointer<CImage> MakePicture(int size, uint8_t grey);

CMatrix4 Translation(const CVector3& offset);
CMatrix4 Scaling(float factor);

/// The three passes of a frame.
void RunFrame(CSpatial& root, float time);

/// The first object of exactly this class, and of this name if one is given.
template <class T>
T* Find(CObject* root, const char* name = nullptr)
{
    return static_cast<T*>(root->GetObjectByName(name, &T::RTTI, false));
}

template <class T>
T* AddChild(CNode* parent, const char* name = "")
{
    T* child = new T;
    child->SetName(name);
    parent->AttachChild(child);
    return child;
}

/// A new controller with the time range 0 to 100.
template <class T>
T* AddControl(CObject* object)
{
    T* control = new T;
    control->m_fMaxTime = 100;
    object->AttachControl(control);
    return control;
}
