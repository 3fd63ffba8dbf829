/*
 * Runs a particle emitter through chosen times and checks how many particles live, where they are
 * and how they look. The fixture attaches one emitter to a set of 20 slots, and every step goes
 * through a whole frame, so the results depend on the times of the frames before. Both ends of the
 * velocity range are equal, which takes chance out of the motion except where a test brings it in.
 */
#include "Near.h"
#include "SampleScene.h"
#include "imaging/object/StreamFile.h"
#include "scene/RegisterClasses.h"
#include "scene/control/ParticleControl.h"

using testing::Each;

namespace {

class Particles : public testing::Test {
protected:
    Particles()
    {
        m_particles.SetParticleQuantity(20);
        m_emitter->SetVelocityRange({0, 3, 4}, {0, 3, 4});
    }

    // Counts the slots with life left, after running a frame. Calls must follow in the intended
    // order, since each one advances the same emitter.
    int AliveAt(float time)
    {
        RunFrame(m_particles, time);
        return std::ranges::count_if(m_particles.m_afLife, [](float life) { return life > 0; });
    }

    CParticles m_particles;
    CParticleControl* const m_emitter = AddControl<CParticleControl>(&m_particles);
};

} // namespace

TEST_F(Particles, AreEmittedAtTheRateWithinTheTimeRange)
{
    m_emitter->m_fMinTime = 1;
    m_emitter->m_fMinLife = m_emitter->m_fMaxLife = 200;
    // At one particle per time unit, the step from 10.5 to 13 is worth 2.5 and emits 2. The next
    // 2.5 with the half left over emits 3. A new particle ages by the whole step that emits it, so
    // the first ten end at 200.5 and are gone at 205, while the later ten remain.
    const std::pair<float, int> steps[] = {
        {0.5f, 0},                          // before the range
        {10.5f, 10}, {13, 12}, {15.5f, 15}, // half a particle is carried over
        {15.5f, 15}, {40, 20},              // no time has passed; no slot is left
        {205, 10},   {300, 0},              // after the range they only die
    };
    for (const auto& [time, alive] : steps) {
        EXPECT_EQ(AliveAt(time), alive) << time;
        EXPECT_EQ(m_particles.m_iActiveQuantity, alive) << time;
    }
    EXPECT_THAT(m_particles.m_kWorldXYZ, Each(CVector3::ZERO));
    EXPECT_THAT(m_particles.m_kColors, Each(CVector4::ZERO));

    m_emitter->m_iRepeatType = REPEAT_WRAP;
    EXPECT_EQ(AliveAt(305), 5);
    EXPECT_EQ(AliveAt(304), 0) << "time went backwards";
}

// At 21 six particles are due, but the first ten still hold their slots while new ones are
// emitted, so only five fit. Then the ten die: 15 + 5 - 10 = 10.
TEST_F(Particles, SkipAnUpdateWhoseTimeIsNotANumber)
{
    m_emitter->m_fMinLife = m_emitter->m_fMaxLife = 20;
    ASSERT_EQ(AliveAt(10), 10);
    const std::vector<float> lives = m_particles.m_afLife;
    EXPECT_EQ(AliveAt(NAN), 10);
    EXPECT_EQ(m_particles.m_afLife, lives);
    EXPECT_EQ(AliveAt(15), 15) << "the step runs from the last time that was one";
    EXPECT_EQ(AliveAt(21), 10) << "and the first ten die on time";
}

// The emitter's turn and offset apply, its scale of 2 does not. The start (1, 0, 0) turns into (0,
// 1, 0) and moves to (10, 1, 0); the velocity (0, 3, 4) turns into (-3, 0, 4). Wind and gravity
// keep their world directions.
TEST_F(Particles, MoveGrowTurnAndFadeFromTheUnscaledEmitter)
{
    const CMatrix3 quarterTurnAboutZ{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    m_particles.m_kMatrix = CMatrix4::FromRotationAndScale(quarterTurnAboutZ, {2, 2, 2}) * Translation({10, 0, 0});
    m_emitter->SetEmitBox({1, 0, 0}, {1, 0, 0});
    m_emitter->SetSizeRange({5, 5, 0}, {1, 1, 0});
    m_emitter->SetWindDir({0, 1, 0});
    m_emitter->m_fWind = 2;
    m_emitter->m_fGravity = 4;
    m_emitter->m_fMinLife = m_emitter->m_fMaxLife = 28;
    m_emitter->m_fMinSpin = m_emitter->m_fMaxSpin = 3;
    m_emitter->m_fStartAngle = 1;
    m_emitter->m_fTurbulence = 0.5f;

    // Two steps of one unit of motion each, in which it falls by 4 and then by 5.
    AliveAt(7);
    AliveAt(14);
    // After 14 of 28 time units the size is halfway from 5 to 1, the angle is 1 + 2 * 3, and the
    // colour is the half of the life that remains.
    EXPECT_THAT(m_particles.m_kWorldXYZ[0], Near(10 - 2 * 3, 1 + 2 * 2, 2 * 4 - 9));
    EXPECT_THAT(m_particles.m_akSize[0], Near(3, 3, 0));
    EXPECT_FLOAT_EQ(m_particles.m_afAngle[0], 7);
    EXPECT_FLOAT_EQ(m_particles.m_kColors[0].x, 0.5f);
}

// Seeding twice with the same number lets the test know the emitter's draws beforehand. The order
// is part of the result: 0 to 2 place the particle, 3 sets its life, 8 its spin, 9 to 11 the signs
// of the gust and 12 its strength. Adding or moving a draw breaks this.
TEST_F(Particles, DrawTheirChanceInAFixedOrder)
{
    m_emitter->SetEmitBox({0, 0, 0}, {100, 100, 100});
    // A step of 7 is then worth 1.5 particles, so exactly one is emitted and takes all the draws.
    m_emitter->m_fEmitRate = 1.5f / 7;
    m_emitter->m_fMaxSpin = 100;
    m_emitter->m_fTurbulence = 2048;
    std::srand(3);
    int draws[13];
    std::ranges::generate(draws, std::rand);
    const auto percent = [&draws](int draw) { return static_cast<float>(draws[draw] % 100); };
    const auto gust = [&draws](int draw) { return (draws[draw] % 2 ? -1 : 1) * (draws[12] % 2048) / 1024.0f; };

    std::srand(3);
    ASSERT_EQ(AliveAt(7), 1);
    EXPECT_THAT(m_particles.m_kWorldXYZ[0],
                Near(percent(0) + gust(9), percent(1) + 3 + gust(10), percent(2) + 4 + gust(11)));
    // Life runs from 30 to 150, so a draw of 250 gives 50 percent, 90 units, and 83 after the
    // step.
    EXPECT_NEAR(m_particles.m_afLife[0], 30 + 1.2f * percent(3) - 7, 1e-4);
    EXPECT_NEAR(m_particles.m_afAngle[0], percent(8), 1e-4);
}

// The classes must be registered before the load can create them. All 20 slots are alive in the
// loaded set, yet its copy starts with every life at zero. A second request to the same map
// returns the first copy.
TEST_F(Particles, RunAfterALoadAndAreCopiedOnceAllDead)
{
    RegisterAllClasses();
    ASSERT_EQ(AliveAt(5), 5);
    const SmartPointer<CParticles> loaded = DynamicCast<CParticles>(LoadObjects(SaveObjects(m_particles), ""));
    RunFrame(*loaded, 25);
    EXPECT_EQ(loaded->m_iActiveQuantity, 20);

    CCopyMap map;
    const auto copy = map.Copy(loaded.Get());
    EXPECT_EQ(map.Copy(loaded.Get()).Get(), copy.Get());
    EXPECT_EQ(copy->m_afLife, std::vector<float>(20));
}
