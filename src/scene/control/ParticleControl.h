// The emitter that drives a CParticles: it sends particles out of a box that follows the geometry, and moves, grows,
// turns and colours them until they die. Its chance is the C library's, which each new emitter seeds from the clock.
#pragma once

#include "scene/control/Control.h"
#include "scene/geometry/Particles.h"

class CParticleControl : public CObjectClass<CParticleControl, CControl, "CParticleControl"> {
public:
    CParticleControl();

    void SetGravityDir(const CVector3& direction) { m_kGravityDir = direction; }
    void SetWindDir(const CVector3& direction) { m_kWindDir = direction; }
    /// From any two opposite corners.
    void SetEmitBox(const CVector3& a, const CVector3& b);
    void SetSizeRange(const CVector3& end, const CVector3& start);
    void SetColorRange(const CVector4& end, const CVector4& start);
    void SetVelocityRange(const CVector3& max, const CVector3& min);

    CObject* SetObject(CObject* object) override;
    /// Starts afresh with the motion of `count` particles, as SetParticleQuantity does.
    bool SetParticleCount(int count);

    /// As MapControlTime, but -1 before the range, and ping-pong clamps.
    float MapParticleTime(float time) const;
    /// One step from the time of the last update; an earlier time kills all particles, and one that is not a number is
    /// skipped. Always false.
    bool Update(float time) override;
    /// The step between the times of the last two updates; nothing moves while the mapped `time` is negative.
    void Simulate(float time);

    void Fields(CFieldVisitor& fields);
    void Link(ObjectStream& stream, LinkRecord& link) override;
    uint32_t GetMemoryUsed() const override;

    float m_fGravity = 0; ///< also a particle's first speed along m_kGravityDir
    CVector3 m_kGravityDir{0, 0, -1};
    float m_fWind = 0;
    CVector3 m_kWindDir;
    float m_fEmitRate = 1; ///< particles in each unit of time
    CVector3 m_kEmitBoxMax;
    CVector3 m_kEmitBoxMin;
    CVector3 m_kEndSize{1, 1, 0};
    CVector3 m_kStartSize{1, 1, 0};
    CVector4 m_kEndColor{1, 1, 1, 1};
    CVector4 m_kStartColor{0, 0, 0, 1};
    CVector3 m_kMaxVelocity{2, 10, 2};
    CVector3 m_kMinVelocity{-2, 0, -2};
    float m_fMaxLife = 150;
    float m_fMinLife = 30;
    float m_fMaxSpin = 0;
    float m_fMinSpin = 0;
    float m_fStartAngle = 0;
    float m_fTurbulence = 0; ///< in 1024ths of a unit of speed; below 1 there is none

private:
    void Emit(CParticles& particles, int count);
    void EmitOne(CParticles& particles, int index, const CMatrix4& emitter);
    void Advance(CParticles& particles, int index, float elapsed);
    void ApplyTurbulence(int index, float elapsed);

    // One entry for each particle.
    NotCloned<CGeomArray<CVector3>> m_akVelocity;
    NotCloned<CGeomArray<CVector3>> m_akCurVelocity; // with its turbulence
    NotCloned<CGeomArray<CVector3>> m_akSizeDelta;
    NotCloned<CGeomArray<CVector4>> m_akColorDelta;
    NotCloned<CGeomArray<float>> m_afSpinSpeed;
    NotCloned<CGeomArray<float>> m_afFallSpeed;
    NotCloned<CGeomArray<float>> m_afTurbulenceTime;

    float m_fTime = 0; // mapped; the next two are not
    float m_fPrevTime = 0;
    float m_fCurTime = 0;
    float m_fEmitRemainder = 0;
};
