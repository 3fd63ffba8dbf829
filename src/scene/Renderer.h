// What drawing a scene calls. The library has no renderer of its own.
#pragma once

class CCircle;
class CLine;
class CRectangle;
class CTriMesh;

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void DrawRectangle(CRectangle& rectangle) = 0;
    virtual void DrawCircle(CCircle& circle) = 0;
    virtual void DrawLine(CLine& line) = 0;
    virtual void DrawTriMesh(CTriMesh& mesh) = 0;
};
