/*
 * Runs a particle system in steps between successive update times. Update records the raw time and
 * its mapped twin, and Simulate then fills free slots through Emit before Advance ages and moves
 * every slot. A slot is free when its life is 0 or less, so no separate list is kept. The geometry
 * holds what is drawn, while the arrays here hold the motion under the same index, and both must
 * have the same length.
 */
#include "scene/control/ParticleControl.h"

#include <cstdlib>
#include <ctime>

namespace {

// Speeds count in sevenths of a unit of time.
constexpr float kMotionTimeScale = 1.0f / 7;

constexpr float kTurbulenceUnit = 1024;
constexpr float kTurbulencePeriod = 1024;

/// One of 100 steps from `min` up to just below `max`.
float RandomBetween(float min, float max)
{
    return Lerp(min, max, std::rand() % 100 * 0.01f);
}

CVector3 RandomBetween(const CVector3& min, const CVector3& max)
{
    return {RandomBetween(min.x, max.x), RandomBetween(min.y, max.y), RandomBetween(min.z, max.z)};
}

float RandomSign()
{
    return std::rand() % 2 ? -1 : 1;
}

/// The whole part of any number, kept within 0 and `limit`.
int WholePart(float value, int limit)
{
    // A value that is not a number fails the comparison and gives 0. The minimum is taken in
    // double because a float cannot hold every int: 2147483647 would round up to 2147483648, which
    // no longer fits the cast.
    return value >= 1 ? static_cast<int>(std::min<double>(value, limit)) : 0;
}

} // namespace

CParticleControl::CParticleControl()
{
    std::srand(std::time(nullptr));
}

void CParticleControl::Fields(CFieldVisitor& fields)
{
    // Written for other readers: the count that holds is always the geometry's.
    const CParticles* particles = GetTarget<CParticles>();
    int32_t count = particles ? particles->GetParticleQuantity() : 0;
    fields.Values(count, m_fGravity, m_kGravityDir, m_fWind, m_kWindDir, m_fEmitRate, m_kEmitBoxMax, m_kEmitBoxMin);
    fields.Values(m_kEndSize, m_kStartSize, m_kEndColor, m_kStartColor, m_kMaxVelocity, m_kMinVelocity);
    fields.Values(m_fMaxLife, m_fMinLife, m_fMaxSpin, m_fMinSpin, m_fStartAngle, m_fTurbulence);
}

void CParticleControl::Link(ObjectStream& stream, LinkRecord& link)
{
    CControl::Link(stream, link);
    // Each emitter keeps the motion of all the particles, so a short stream could ask for any amount of memory.
    if (const CParticles* particles = GetTarget<CParticles>())
        stream.ClaimElements(particles->GetParticleQuantity());
}

void CParticleControl::SetEmitBox(const CVector3& a, const CVector3& b)
{
    // Both corners are worked out before either field is written, as `a` or `b` may refer to those
    // very fields.
    const CVector3 max = ComponentMax(a, b);
    m_kEmitBoxMin = ComponentMin(a, b);
    m_kEmitBoxMax = max;
}

void CParticleControl::SetSizeRange(const CVector3& end, const CVector3& start)
{
    m_kEndSize = end;
    m_kStartSize = start;
}

void CParticleControl::SetColorRange(const CVector4& end, const CVector4& start)
{
    m_kEndColor = end;
    m_kStartColor = start;
}

void CParticleControl::SetVelocityRange(const CVector3& max, const CVector3& min)
{
    m_kMaxVelocity = max;
    m_kMinVelocity = min;
}

CObject* CParticleControl::SetObject(CObject* object)
{
    // Resizing discards the motion of the previous target. A failure is not reported here, but
    // Simulate compares the sizes again and retries.
    if (const CParticles* particles = DynamicCast<CParticles>(object))
        SetParticleCount(particles->GetParticleQuantity());
    return CControl::SetObject(object);
}

bool CParticleControl::SetParticleCount(int count)
{
    return SetQuantities(count, m_akVelocity, m_akCurVelocity, m_akSizeDelta, m_akColorDelta, m_afSpinSpeed,
                         m_afFallSpeed, m_afTurbulenceTime);
}

float CParticleControl::MapParticleTime(float time) const
{
    const float scaled = ScaleTime(time);
    if (scaled < m_fMinTime)
        return -1;
    return m_iRepeatType == REPEAT_WRAP ? RepeatTime(scaled) : std::min(m_fMaxTime, scaled);
}

bool CParticleControl::Update(float time)
{
    // A time that is not a number would make every life one too, and such a particle neither dies nor leaves its slot.
    if (m_bActive && !std::isnan(time)) {
        // The times move on only while active, so the first step after a pause spans the whole
        // pause.
        m_fPrevTime = std::exchange(m_fCurTime, time);
        m_fTime = MapParticleTime(time);
        Simulate(m_fTime);
    }
    return false;
}

void CParticleControl::Simulate(float time)
{
    CParticles* particles = GetTarget<CParticles>();
    if (!particles || m_fPrevTime == m_fCurTime)
        return;
    if (m_fCurTime < m_fPrevTime)
        return particles->ResetParticles();
    const int count = particles->GetParticleQuantity();
    if (time < 0 || particles->m_kWorldXYZ.GetQuantity() < count)
        return;
    // Resizing zeroes the arrays, so particles that are already alive lose their velocity and
    // their size and colour changes.
    if (std::ssize(m_akVelocity) != count && !SetParticleCount(count))
        return;

    const float elapsed = m_fCurTime - m_fPrevTime;
    // The fraction is carried over so that low rates still emit: at rate 0.5 and steps of 3, the
    // first step has 1.5 due, emits 1 and keeps 0.5, and the second has 2 due. Whole particles
    // that find no free slot are dropped, not carried.
    const float due = elapsed * m_fEmitRate + m_fEmitRemainder;
    // An infinite or undefined sum would otherwise stay in the remainder and spoil every later
    // step.
    m_fEmitRemainder = std::isfinite(due) ? due - std::trunc(due) : 0;
    // When clamped, emission ends once the mapped time reaches the maximum, but living particles
    // still advance below. The active count used here is that of the previous step, so this must
    // come before it is reset.
    if (m_iRepeatType != REPEAT_CLAMP || m_fTime < m_fMaxTime)
        Emit(*particles, WholePart(due, count - particles->m_iActiveQuantity));

    // Advance counts the survivors again, including the particles just emitted, which already age
    // by the whole step.
    particles->m_iActiveQuantity = 0;
    for (int index = 0; index < count; ++index)
        Advance(*particles, index, elapsed);
    particles->CountChange();
}

void CParticleControl::Emit(CParticles& particles, int count)
{
    // The emitter follows the geometry's place and direction, but not its scale.
    CMatrix4 emitter = CMatrix4::IDENTITY;
    for (int axis = 0; axis < 3; ++axis) {
        const CVector3 row = particles.m_kWorldMatrix.GetRow(axis);
        emitter.SetRow(axis, row / row.Length());
    }
    emitter.SetTranslation(particles.m_kWorldMatrix.GetTranslation());

    for (int index = 0; count > 0 && index < particles.GetParticleQuantity(); ++index) {
        if (particles.m_afLife[index] <= 0) {
            EmitOne(particles, index, emitter);
            --count;
        }
    }
}

void CParticleControl::EmitOne(CParticles& particles, int index, const CMatrix4& emitter)
{
    particles.m_kWorldXYZ[index] = emitter.TransformPoint(RandomBetween(m_kEmitBoxMin, m_kEmitBoxMax));
    const float life = RandomBetween(m_fMinLife, m_fMaxLife);
    const CVector3 direction = RandomBetween(m_kMinVelocity, m_kMaxVelocity).Normalized();
    // Direction and speed are drawn separately. With the default range the lengths are about 2.83
    // and 10.39, and the speed falls between them. The minimum velocity may be the longer one,
    // hence the sorting.
    const auto [slowest, fastest] = std::minmax({m_kMinVelocity.Length(), m_kMaxVelocity.Length()});
    const float speed = RandomBetween(slowest, fastest);

    particles.m_afLife[index] = life;
    particles.m_akSize[index] = m_kStartSize;
    particles.m_afAngle[index] = m_fStartAngle;
    particles.m_kColors[index] = m_kStartColor;
    m_akVelocity[index] = emitter.TransformDirection(direction) * speed;
    // Change for each unit of time: growing from 1 to 3 over a life of 50 gives 0.04, which
    // reaches the end size just as the particle dies.
    m_akSizeDelta[index] = (m_kEndSize - m_kStartSize) / life;
    m_akColorDelta[index] = (m_kEndColor - m_kStartColor) / life;
    m_afSpinSpeed[index] = RandomBetween(m_fMinSpin, m_fMaxSpin);
    m_afFallSpeed[index] = m_fGravity;
    m_afTurbulenceTime[index] = 0;
}

void CParticleControl::Advance(CParticles& particles, int index, float elapsed)
{
    CVector3& position = particles.m_kWorldXYZ[index];
    // Free slots pass through here as well and are simply zeroed again. The zero size and colour
    // keep a dead particle from showing its last state.
    if ((particles.m_afLife[index] -= elapsed) <= 0) {
        position = particles.m_akSize[index] = CVector3::ZERO;
        particles.m_kColors[index] = CVector4::ZERO;
        particles.m_afAngle[index] = 0;
        return;
    }

    const float step = elapsed * kMotionTimeScale;
    ApplyTurbulence(index, elapsed);
    position += m_akCurVelocity[index] * step;
    position += m_kWindDir * (m_fWind * step);
    // Moves with the speed from before this step's gain. With a gravity of 4 and 7 units elapsed,
    // the step is 1: the particle falls 4, and its speed becomes 5.
    position += m_kGravityDir * (m_afFallSpeed[index] * step);
    m_afFallSpeed[index] += m_fGravity * 0.25f * step;
    particles.m_akSize[index] += m_akSizeDelta[index] * elapsed;
    particles.m_afAngle[index] += step * m_afSpinSpeed[index];
    particles.m_kColors[index] += m_akColorDelta[index] * elapsed;
    ++particles.m_iActiveQuantity;
}

void CParticleControl::ApplyTurbulence(int index, float elapsed)
{
    const int amplitude = WholePart(m_fTurbulence, RAND_MAX);
    // Besides skipping the noise, this keeps the remainder below from dividing by 0.
    if (amplitude == 0) {
        m_akCurVelocity[index] = m_akVelocity[index];
        return;
    }
    // Zero means that a new draw is due, as it is right after emission. The draw then holds until
    // 1024 units have gathered. All three axes share one size and differ in sign: a turbulence of
    // 512 gives at most 511/1024.
    if (m_afTurbulenceTime[index] == 0) {
        const CVector3 signs{RandomSign(), RandomSign(), RandomSign()};
        m_akCurVelocity[index] = m_akVelocity[index] + signs * (std::rand() % amplitude / kTurbulenceUnit);
    }
    m_afTurbulenceTime[index] += elapsed;
    if (m_afTurbulenceTime[index] >= kTurbulencePeriod)
        m_afTurbulenceTime[index] = 0;
}

uint32_t CParticleControl::GetMemoryUsed() const
{
    const CGeometry* geometry = GetTarget<CGeometry>();
    return CControl::GetMemoryUsed() + 208 + (geometry ? 44 * geometry->m_kIndex1.size() : 0);
}
