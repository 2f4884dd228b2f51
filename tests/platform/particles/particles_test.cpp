// Particle files and emitters: every key read, bad files refused, start / stop / restart,
// duration, capacity, free and relative positions, and the quads drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles/particle_config.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_system.h"
#include "platform/scenefile/test_support.h"
#include "scenekit/scenekit.h"

namespace {

using loom::particles::ParticleConfig;
using loom::particles::ParticleSystem;

// One step is a thirtieth of a second, so at the rate of 30 set in burst() the number of steps run
// equals the number of particles born.
constexpr double kStep = 1.0 / 30;

// Each call makes a new config, so a test can change its own without touching another's. At 30
// births a second and 1 s of life about 30 particles are alive at once, so the capacity of 50 only
// matters in tests that change these numbers.
std::shared_ptr<ParticleConfig> burst() {
    auto c = std::make_shared<ParticleConfig>();
    c->capacity = 50;
    c->rate = 30;  // one a step
    c->life = 1.0f;
    c->speed = 30;
    c->angle = 0;
    return c;
}

// Takes many short updates instead of one long one, so that each birth and death falls on a step
// the tests can count.
void run(ParticleSystem& s, int steps, const loom::Affine& at = {}) {
    for (int i = 0; i < steps; ++i) s.update(kStep, at);
}

// The builder writes the file and the parser reads it back, so a key that the two sides spell or
// scale differently fails here.
TEST(ParticleFile, EveryKeyIsRead) {
    scenekit::ParticleBuilder p;
    p.capacity = 120;
    p.rate = 40;
    p.duration = 2.5;
    p.life = 1.5;
    p.lifeVar = 0.25;
    p.speed = 80;
    p.speedVar = 20;
    p.angle = 45;
    p.angleVar = 30;
    p.gravity = {{0, -50}};
    p.positionVar = {{10, 2}};
    p.startSize = 24;
    p.startSizeVar = 4;
    p.endSize = 4;
    p.endSizeVar = 1;
    p.startColor = {{1, 0.5, 0.25, 1}};
    p.startColorVar = {{0, 0.1, 0.1, 0}};
    p.endColor = {{1, 0, 0, 0}};
    p.endColorVar = {{0.5, 0, 0, 0}};
    p.blend = scenekit::Blend::Normal;
    p.picture = "spark.png";
    p.freePositions = false;
    p.seed = 7;
    std::string error;
    auto c = loom::particles::parseParticleConfig(p.toXml(), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->capacity, 120);
    EXPECT_FLOAT_EQ(c->emissionRate(), 40);
    EXPECT_FLOAT_EQ(c->duration, 2.5f);
    EXPECT_FLOAT_EQ(c->life, 1.5f);
    EXPECT_FLOAT_EQ(c->lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(c->speed, 80);
    EXPECT_FLOAT_EQ(c->speedVar, 20);
    EXPECT_FLOAT_EQ(c->angle, 45);
    EXPECT_FLOAT_EQ(c->angleVar, 30);
    EXPECT_EQ(c->gravity, loom::Point(0, -50));
    EXPECT_EQ(c->positionVar, loom::Point(10, 2));
    EXPECT_FLOAT_EQ(c->startSize, 24);
    EXPECT_FLOAT_EQ(c->startSizeVar, 4);
    EXPECT_FLOAT_EQ(c->endSize, 4);
    EXPECT_FLOAT_EQ(c->endSizeVar, 1);
    // One channel is checked per colour, a different one each time (g, b, a, r), which also
    // catches channels read in the wrong order.
    EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->startColorVar.b, 0.1f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0);
    EXPECT_FLOAT_EQ(c->endColorVar.r, 0.5f);
    EXPECT_EQ(c->blend, loom::BlendMode::Normal);
    EXPECT_EQ(c->picture, "spark.png");
    EXPECT_FALSE(c->freePositions);
    EXPECT_EQ(c->seed, 7u);

    // Defaults: the rate follows capacity and life; an empty dict is a valid file.
    auto d = loom::particles::parseParticleConfig(scenekit::ParticleBuilder{}.toXml(), error);
    ASSERT_TRUE(d) << error;
    EXPECT_FLOAT_EQ(d->emissionRate(), 100);
    EXPECT_TRUE(d->freePositions);
    EXPECT_EQ(d->blend, loom::BlendMode::Additive);
}

TEST(ParticleFile, BadFilesNameWhatIsWrong) {
    auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    };
    // The reason is a piece of text the error must contain, usually the key at fault, so the rest
    // of the message can be reworded freely.
    struct Case {
        const char* label;
        std::string xml;
        const char* reason;
    };
    // The truncated file is cut at 40 characters, inside the version attribute of the plist tag,
    // before any dict opens. The 80 in the last case comes from the largest end size, 400 + 300 =
    // 700: 100 squares of that side are 49,000,000 units, 79.75 times a 960 x 640 screen. In the
    // case before it each particle is larger than the screen and counts as one screen, hence
    // exactly 10000.
    const Case cases[] = {
        {"not XML", "{\"json\":1}", "not XML"},
        {"truncated", plist("<key>life</key><real>1</real>").substr(0, 40), "not XML"},
        {"no dict", "<plist><array/></plist>", "<dict>"},
        {"string for a number", plist("<key>life</key><string>long</string>"), "life"},
        {"number with junk", plist("<key>speed</key><real>12abc</real>"), "speed"},
        {"negative life", plist("<key>life</key><real>-1</real>"), "life"},
        {"huge capacity", plist("<key>capacity</key><integer>100000000</integer>"), "capacity"},
        {"fractional capacity", plist("<key>capacity</key><real>2.5</real>"), "capacity"},
        {"absurd number", plist("<key>speed</key><real>1e300</real>"), "speed"},
        {"short gravity", plist("<key>gravity</key><array><real>1</real></array>"), "gravity"},
        {"colour of 3",
         plist("<key>endColor</key><array><real>1</real><real>1</real>"
               "<real>1</real></array>"),
         "endColor"},
        {"unknown blend", plist("<key>blend</key><string>screen</string>"), "blend"},
        {"bad positions", plist("<key>positions</key><string>sticky</string>"), "positions"},
        {"key without value", plist("<key>life</key>"), "life"},
        {"value without key", plist("<real>1</real>"), "<key>"},
        {"screen-sized particles by the thousand",
         plist("<key>capacity</key><integer>10000</integer>"
               "<key>startSize</key><real>3000</real>"),
         "capacity with startSize/endSize covers the screen 10000 times over"},
        {"growing past the limit",
         plist("<key>capacity</key><integer>100</integer><key>startSize</key><real>10</real>"
               "<key>endSize</key><real>400</real><key>endSizeVar</key><real>300</real>"),
         "covers the screen 80 times over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(loom::particles::parseParticleConfig(c.xml, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The cover limit leaves many small particles and a few big ones alone.
TEST(ParticleFile, ManySmallOrAFewScreenSizedParticlesAreRead) {
    // By start size, 10000 particles of side 10 cover 1,000,000 units, under two screens of
    // 614,400. The 16 of side 5000 count as one screen each, so 16 times over must still be
    // accepted.
    for (const char* body : {"<key>capacity</key><integer>10000</integer>"
                             "<key>startSize</key><real>10</real>",
                             "<key>capacity</key><integer>16</integer>"
                             "<key>startSize</key><real>5000</real>"}) {
        SCOPED_TRACE(body);
        std::string error;
        EXPECT_TRUE(loom::particles::parseParticleConfig(
            std::string("<plist><dict>") + body + "</dict></plist>", error))
            << error;
    }
}

TEST(ParticleSystem, StartStopAndRestart) {
    ParticleSystem s(burst());
    s.start();
    run(s, 10);
    EXPECT_EQ(s.particles().size(), 10u);
    EXPECT_TRUE(s.emitting());

    // Stopped: nothing new, and the live ones finish their second of life.
    s.stop();
    // Thirty steps have now run. The first particle was born during step 1 and its life is 30
    // steps, so this is the last count before deaths begin.
    run(s, 20);
    EXPECT_EQ(s.particles().size(), 10u);  // the first is 29 steps old
    EXPECT_TRUE(s.active());
    // Step 41: the youngest, born in step 10, is 31 steps old. The one step beyond its life keeps
    // the check off the exact boundary, where rounding in the summed times could decide.
    run(s, 11);
    EXPECT_TRUE(s.particles().empty());
    EXPECT_FALSE(s.active());

    // Restart: from nothing, the same sequence as the first start.
    ParticleSystem fresh(burst());
    fresh.start();
    run(fresh, 5);
    s.restart();
    run(s, 5);
    // The sizes must match before the loop, which indexes both lists by the size of one. Positions
    // are compared exactly, since both systems took the same five steps from a start.
    ASSERT_EQ(s.particles().size(), fresh.particles().size());
    for (size_t i = 0; i < s.particles().size(); ++i) {
        EXPECT_EQ(s.particles()[i].pos, fresh.particles()[i].pos);
    }
}

TEST(ParticleSystem, RestartInTheMiddleClearsTheLiveOnes) {
    ParticleSystem s(burst());
    s.start();
    run(s, 20);
    // The live particles must go at once, before any update. If the 20 were kept, the step below
    // would give 21 instead of 1.
    s.restart();
    EXPECT_TRUE(s.particles().empty());
    run(s, 1);
    EXPECT_EQ(s.particles().size(), 1u);
}

TEST(ParticleSystem, DurationCapacityAndRateAreKept) {
    auto c = burst();
    c->duration = 0.5;  // 15 particles at 30 per second
    c->capacity = 12;
    // Ten seconds of life outlasts both runs that use it, so no particle dies and the count equals
    // the births that were let through.
    c->life = 10;
    ParticleSystem s(c);
    s.start();
    run(s, 30);
    EXPECT_EQ(s.particles().size(), 12u);  // the capacity holds
    EXPECT_FALSE(s.emitting());            // the duration ran out
    EXPECT_TRUE(s.active());

    // The same duration with the capacity back at 50: 0.5 s at 30 per second gives 15, and the
    // remaining 1.5 s of the run must add none.
    auto d = burst();
    d->duration = 0.5;
    d->life = 10;
    ParticleSystem t(d);
    t.start();
    run(t, 60);
    EXPECT_EQ(t.particles().size(), 15u);

    auto e = burst();
    e->rate = 45;  // one and a half a step: the fractions add up exactly
    ParticleSystem u(e);
    u.start();
    // Twenty steps are shorter than the 1 s life, so nothing has died. Dropping the half each step
    // would give 20 particles and rounding it up 40; carrying it over gives 30.
    run(u, 20);
    EXPECT_EQ(u.particles().size(), 30u);
}

TEST(ParticleSystem, AHugeRateOverALongStallTriesEachFreeSlotOnce) {
    auto lifeless = burst();
    lifeless->rate = 1e6f;  // the file's largest rate
    // With no particle ever taking a slot, a loop that ran until the pool was full would not end,
    // so the number of tries has to be bounded as well.
    lifeless->life = 0;     // born dead: never takes a slot
    ParticleSystem s(lifeless);
    s.start();
    s.update(1e4, {});  // owes ten billion; must come back at once
    EXPECT_TRUE(s.particles().empty());

    auto lively = burst();
    lively->rate = 1e6f;
    lively->life = 10;
    ParticleSystem t(lively);
    t.start();
    // The update is 10,000 s long and a life only 10 s, yet all 50 must be alive afterwards: new
    // particles must not be aged by the whole step that bore them.
    t.update(1e4, {});
    EXPECT_EQ(t.particles().size(), 50u);
    run(t, 1);
    EXPECT_EQ(t.particles().size(), 50u);  // full: nothing saved up beyond the pool
}

TEST(ParticleSystem, FreeParticlesStayBehindAMovingEmitterRelativeOnesFollow) {
    for (bool free : {true, false}) {
        SCOPED_TRACE(free ? "free" : "relative");
        auto c = burst();
        // Without speed the particle stays where it was born, so the centre of its quad depends
        // only on which emitter transform is applied.
        c->speed = 0;
        c->freePositions = free;
        ParticleSystem s(c);
        s.start();
        s.update(kStep, loom::Affine::translation(100, 0));  // born at x = 100
        ASSERT_EQ(s.particles().size(), 1u);
        loom::DrawList list;
        // The emitter has moved from 100 to 300 since the birth, with no update in between. A free
        // particle took its world position at birth and ignores the move; a relative one is placed
        // by the transform given here.
        s.appendQuads(list, loom::Affine::translation(300, 0), {1, 1, 1, 1}, nullptr);
        ASSERT_EQ(list.quads().size(), 1u);
        float centreX = (list.quads()[0].corner[0].x + list.quads()[0].corner[2].x) / 2;
        EXPECT_FLOAT_EQ(centreX, free ? 100 : 300);
    }
}

TEST(ParticleSystem, QuadsFadeFromStartToEndColourPremultiplied) {
    auto c = burst();
    c->rate = 30;
    c->speed = 0;
    c->startSize = 10;
    c->endSize = 30;
    // The end colours show the order of the sums. Mixing first gives (0.5, 0, 0.5, 0.5), and
    // multiplying by alpha then gives 0.25 red and 0.25 blue. Mixing colours already multiplied
    // would give 0.5 red and no blue.
    c->startColor = {1, 0, 0, 1};
    c->endColor = {0, 0, 1, 0};
    c->gravity = {0, 0};
    ParticleSystem s(c);
    s.start();
    s.update(kStep, {});
    // Stopping after one birth keeps a single quad in the list, while the particle itself goes on
    // ageing.
    s.stop();
    run(s, 15);  // the particle is half-way through its second
    loom::DrawList list;
    s.appendQuads(list, {}, {1, 1, 1, 1}, nullptr);
    ASSERT_EQ(list.quads().size(), 1u);
    const auto& q = list.quads()[0];
    EXPECT_NEAR(q.corner[1].x - q.corner[0].x, 20, 1e-3);  // size half-way from 10 to 30
    EXPECT_NEAR(q.color.a, 0.5, 1e-3);
    EXPECT_NEAR(q.color.r, 0.25, 1e-3);  // 0.5 red times alpha 0.5
    EXPECT_NEAR(q.color.b, 0.25, 1e-3);
    EXPECT_EQ(q.blend, loom::BlendMode::Additive);
    // A node at half opacity halves the particle.
    loom::DrawList dim;
    // The tint is premultiplied, so each channel is scaled once: alpha 0.5 x 0.5 = 0.25, red 0.25
    // x 0.5 = 0.125.
    s.appendQuads(dim, {}, {0.5f, 0.5f, 0.5f, 0.5f}, nullptr);
    EXPECT_NEAR(dim.quads()[0].color.a, 0.25, 1e-3);
    EXPECT_NEAR(dim.quads()[0].color.r, 0.125, 1e-3);
}

TEST(ParticleEmitter, FromFileStartsAndDrawsWithItsPicture) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::ParticleBuilder p;
    p.rate = 30;
    p.life = 1;
    // The picture is named relative to the particle file, so it has to be found in the particles
    // folder. Its content is not a real PNG; only the path of the image is checked.
    p.picture = "spark.png";
    ASSERT_TRUE(p.write(dir.file("particles/fx.plist")));
    dir.write("particles/spark.png", "png");

    auto e = loom::ParticleEmitter::fromFile("particles/fx.plist", src.sources);
    e->setPosition(50, 60);
    // An emitter made from a file is already running, with no call to start it.
    EXPECT_TRUE(e->emitting());
    for (int i = 0; i < 3; ++i) e->update(kStep);
    EXPECT_EQ(e->liveParticles(), 3u);
    loom::DrawList list;
    loom::DrawState state;
    state.toWorld = e->toWorld();
    e->draw(list, state);
    ASSERT_EQ(list.quads().size(), 3u);
    ASSERT_NE(list.quads()[0].image, nullptr);
    EXPECT_NE(list.quads()[0].image->path.find("particles/spark.png"), std::string::npos);

    e->stop();
    // One step more than the 30-step life, so even the particle born just before the stop is gone.
    for (int i = 0; i < 31; ++i) e->update(kStep);
    EXPECT_EQ(e->liveParticles(), 0u);
    e->restart();
    e->update(kStep);
    EXPECT_EQ(e->liveParticles(), 1u);
}

TEST(ParticleEmitter, MissingOrBadFilesGiveAQuietEmitter) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    dir.write("bad.plist", "<plist><dict><key>life</key><string>x</string></dict></plist>");
    // The capture must exist before the files are loaded, because the message is logged during
    // loading.
    loomtest::LogCapture log;
    for (const char* name : {"none.plist", "bad.plist"}) {
        SCOPED_TRACE(name);
        auto e = loom::ParticleEmitter::fromFile(name, src.sources);
        // A failed load still returns an emitter that can be called. Even an explicit restart and
        // a full second of update must not make it emit.
        e->restart();
        e->update(1.0);
        EXPECT_EQ(e->liveParticles(), 0u);
        EXPECT_TRUE(log.has(name)) << log.all();
    }
}

}  // namespace
