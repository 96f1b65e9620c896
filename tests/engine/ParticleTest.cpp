/*
 * Runs particle systems under a director that is stepped by hand, and checks loading from a
 * definition file, emission, ageing, finishing and drawing. The fixture prepares the director, a
 * view and a scene for each test and clears the texture cache afterwards. Tests add systems to
 * that scene, advance time through run, then read the particles back or compare them with captured
 * vertices. Counts can be exact because time moves in fixed steps that floats hold without error.
 */
#include <gtest/gtest.h>

#include "VertexCapture.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"

using tk::Color4F;
using tk::ParticleSystem;
using tk::Vec2;

namespace {

// Binary fractions, so emission counts come out exact: 32 a second is 2 per step of 1/16 s.
constexpr float kStep = 1.f / 16.f;

class ParticleTest : public ::testing::Test {
protected:
    // Search paths must be in place before a test loads a file by relative name. One step is run
    // here, so the steps counted in the tests begin after it.
    void SetUp() override {
        tk::FileUtils::getInstance()->setSearchPaths({TAMARKU_TEST_DATA});
        director->reset();
        director->setOpenGLView(tk::RenderView::create("particles", tk::Size(320, 480)));
        scene = tk::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(kStep);
    }
    void TearDown() override {
        director->end();
        tk::TextureCache::getInstance().removeAllTextures();
    }
    // Emits two particles a step and scatters their position, speed and direction, so that systems
    // with different seeds can be told apart.
    static ParticleSystem* steady() {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
        system->setEmissionRate(32.f);
        system->setLife(1.f);
        system->setSpeed(40.f);
        system->setSpeedVar(20.f);
        system->setAngleVar(180.f);
        system->setPosVar(Vec2(5, 5));
        return system;
    }
    // kStep adds up exactly, so run(0.5f) makes 8 steps. A time that is no multiple of it is
    // rounded up to a whole step.
    void run(float seconds) {
        for (float t = 0.f; t < seconds; t += kStep) director->mainLoop(kStep);
    }

    tk::Director* director = tk::Director::getInstance();
    tk::Scene* scene = nullptr;
};

TEST_F(ParticleTest, ReadsTheDefinitionFile) {
    ParticleSystem* system = ParticleSystem::create("atlas/burst.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 20);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 40.f);
    EXPECT_FLOAT_EQ(system->getEndSize(), 2.f);
    EXPECT_EQ(system->getGravity(), Vec2(0, -50));
    EXPECT_EQ(system->getStartColor(), Color4F(1.f, 0.5f, 0.f, 1.f));
    EXPECT_TRUE(system->isBlendAdditive());
    ASSERT_TRUE(system->getTexture());
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);

    tk::LogCapture log;
    // A file that can't be used yields null and a log line with its name.
    EXPECT_FALSE(ParticleSystem::create("atlas/no_particles.plist"));
    EXPECT_FALSE(ParticleSystem::create("atlas/test_atlas.plist"));  // no format version
    EXPECT_TRUE(log.contains("no_particles.plist"));
    EXPECT_TRUE(log.contains("test_atlas.plist"));
}

TEST_F(ParticleTest, EmitsAtItsRateAndTheSameSeedMakesTheSameParticles) {
    ParticleSystem* a = steady();
    ParticleSystem* b = steady();
    ParticleSystem* c = steady();
    a->setSeed(7);
    b->setSeed(7);
    c->setSeed(8);
    for (ParticleSystem* system : {a, b, c}) scene->addChild(system);
    // Four steps at 2 particles each give 8.
    run(4 * kStep);
    EXPECT_EQ(a->getParticleCount(), 8);
    ASSERT_EQ(b->getParticleCount(), 8);
    // One differing position among the eight is enough to tell seeds 7 and 8 apart.
    bool cDiffers = false;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
        EXPECT_EQ(a->getParticles()[i].velocity, b->getParticles()[i].velocity);
        cDiffers |= a->getParticles()[i].position != c->getParticles()[i].position;
    }
    EXPECT_TRUE(cDiffers);
    // The count never passes the total, and a full system stops adding.
    a->setTotalParticles(5);
    // Lowering the total cuts the 8 living particles to 5 at once, without a step in between.
    EXPECT_EQ(a->getParticleCount(), 5);
    run(kStep);
    EXPECT_LE(a->getParticleCount(), 5);
}

TEST_F(ParticleTest, SettersShapeTheParticlesBornAfterThem) {
    ParticleSystem* system = steady();
    // Without scatter or speed the particles stay at the origin, so the position can be compared
    // exactly.
    system->setPosVar(Vec2::ZERO);
    system->setSpeed(0.f);
    system->setSpeedVar(0.f);
    system->setStartSize(50.f);
    system->setStartSizeVar(0.f);
    system->setEndSize(10.f);
    system->setLife(2.f);
    system->setStartColor(Color4F(0.2f, 0.4f, 0.6f, 1.f));
    system->setEndColor(Color4F(0.2f, 0.4f, 0.6f, 0.f));
    scene->addChild(system);
    run(kStep);
    ASSERT_EQ(system->getParticleCount(), 2);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    EXPECT_EQ(p.position, Vec2::ZERO);
    // Born this step and aged by it: 1/32 of the way from 50 to 10 and from alpha 1 to 0.
    EXPECT_NEAR(p.size, 50.f - 40.f / 32.f, 1e-3f);
    // A step of 1/16 s is 1/32 of the 2 s life, so size is 48.75 and alpha 0.96875. Blue is equal
    // at both ends and stays put.
    EXPECT_NEAR(p.color.a, 1.f - 1.f / 32.f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.6f, 1e-4f);
}

TEST_F(ParticleTest, RemovesItselfWhenTheLastParticleDiedAfterTheDurationAndRestarts) {
    ParticleSystem* finishing = ParticleSystem::create("atlas/burst.plist");
    ParticleSystem* staying = ParticleSystem::create("atlas/burst.plist");
    finishing->setAutoRemoveOnFinish(true);
    finishing->setLifeVar(0.f);
    scene->addChild(finishing);
    scene->addChild(staying);
    // The system leaves the scene by itself during a run below, so this reference keeps it valid
    // for the checks that follow.
    tk::RefPtr<ParticleSystem> watch = finishing;
    // Eight steps bring the time to exactly the duration of 0.5 s, and the system still counts as
    // active; one more step ends emission.
    run(0.5f);
    EXPECT_TRUE(finishing->isActive());
    run(kStep);
    EXPECT_FALSE(finishing->isActive());
    EXPECT_GT(finishing->getParticleCount(), 0);  // they live on
    EXPECT_EQ(finishing->getParent(), scene);
    run(1.f);
    EXPECT_EQ(finishing->getParticleCount(), 0);
    EXPECT_EQ(watch->getParent(), nullptr);
    // Without auto-removal the same definition goes inactive but keeps its place in the scene,
    // from where it can be restarted.
    EXPECT_EQ(staying->getParent(), scene);
    EXPECT_FALSE(staying->isActive());

    staying->resetSystem();
    EXPECT_TRUE(staying->isActive());
    EXPECT_EQ(staying->getParticleCount(), 0);
    run(kStep);
    EXPECT_GT(staying->getParticleCount(), 0);
    // Stopping only ends emission: in the next step none are born, and none are old enough yet to
    // die.
    staying->stopSystem();
    const int alive = staying->getParticleCount();
    run(kStep);
    EXPECT_EQ(staying->getParticleCount(), alive);
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleWithAdditiveBlending) {
    VertexCapture capture;
    director->setRenderer(&capture);
    ParticleSystem* system = ParticleSystem::create("atlas/burst.plist");
    system->setPosition(100, 100);
    scene->addChild(system);
    run(4 * kStep);
    // A step of zero length draws once more without ageing anything, so the captured vertices
    // match the particles read below.
    director->mainLoop(0.f);
    ASSERT_EQ(capture.draws.size(), 1u);
    // Two triangles a quad make 6 vertices for each particle.
    EXPECT_EQ(capture.draws[0].vertices.size(), 6u * static_cast<size_t>(system->getParticleCount()));
    EXPECT_EQ(capture.draws[0].blend, tk::BlendMode::Additive);
    EXPECT_EQ(capture.draws[0].texture, system->getTexture());
    // The blend mode has to be put back after the draw, or whatever is drawn next would be blended
    // additively too.
    EXPECT_EQ(capture.blend, tk::BlendMode::Alpha);
    // The first particle's square, centred on it in the system's space.
    const ParticleSystem::Particle& p = system->getParticles()[0];
    const tk::Vertex& bottomLeft = capture.draws[0].vertices[0];
    EXPECT_TRUE(
        bottomLeft.position.fuzzyEquals(Vec2(100, 100) + p.position - Vec2(p.size, p.size) / 2, 1e-3f));
    EXPECT_EQ(bottomLeft.color.r, 255);
    // Green starts at 0.5, which is 127.5 of 255 and rounds up.
    EXPECT_EQ(bottomLeft.color.g, 128);
    // capture is gone by the time TearDown uses the director, so the pointer to it has to be
    // dropped here.
    director->setRenderer(nullptr);
}

}  // namespace
