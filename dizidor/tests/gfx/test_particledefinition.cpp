// Particle definition files: every command, the errors, and the cache of definitions.
#include "test_particle_fixture.h"

#include "app/log.h"

#include "rir2/tests/tempfolder.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

// Checks how particle definition text is turned into emitter settings, using a fixture that
// registers three pictures and one animation and opens a log inside a temporary folder before each
// test. The helper loadText stores the text in the environment under a name and loads it into a
// new emitter on the fixture's mode. The helper loadError wraps the same path and returns the
// raised message. The helper takeLog reads and then deletes the log file. The tests cover each
// command's effect, the defaults, emission order and z, each error with its logged line, and the
// definition cache with what a copy keeps.
class ParticleDefinitionTest : public ParticleTestBase
{
protected:
    // Every picture and animation that the definitions below name must be registered here, before
    // any load looks them up; the log goes to particles.log, which takeLog reads.
    ParticleDefinitionTest()
    {
        addPicture("spark", 2, 2, Color(255, 220, 120, 255));
        addPicture("smoke", 4, 4, Color(120, 120, 120, 255));
        addPicture("firepal", 4, 1, Color(255, 80, 0, 255));
        makeAnimation("flame.anim", 3, 1, true);
        openLog(m_folder.at("particles.log").c_str());
    }
    // The destructor body runs before m_folder is destroyed, so the log is closed while its folder
    // still exists.
    ~ParticleDefinitionTest() override { closeLog(); }

    // Loads the text as a definition of that name into a new emitter of the mode.
    RIR::SmartPtr<ParticleEmitter> loadText(const char* pszName, const std::string& sText)
    {
        // Loading reads by name from the environment, so the text must be registered first; a
        // later addText under the same name replaces it, which the cache test relies on.
        m_env.addText(pszName, sText.c_str());
        RIR::SmartPtr<ParticleEmitter> pEmitter = new ParticleEmitter(&m_mode);
        pEmitter->load(pszName);
        return pEmitter;
    }

    // The message of what loading the text raised ("" when nothing).
    std::string loadError(const std::string& sText)
    {
        try
        {
            // The fixed name bad.particles is what the error test expects in the log line and
            // checks in the cache.
            loadText("bad.particles", sText);
        }
        catch (const RIR::Exception& e)
        {
            return e.getMessage();
        }
        // An empty result means the load raised nothing, as the rectangle case at the end of the
        // error test expects.
        return "";
    }

    // What the log got since the last call.
    std::string takeLog()
    {
        const std::string sPath = m_folder.at("particles.log");
        const std::string sText = TempFolder::readFile(sPath);
        // Deleting the file after reading lets each call return only what was logged since the
        // previous call.
        std::remove(sPath.c_str());
        return sText;
    }

    // Temporary folder that holds the log file.
    TempFolder m_folder;
};

} // namespace

TEST_F(ParticleDefinitionTest, EveryCommandSetsItsField)
{
    RIR::SmartPtr<ParticleEmitter> p = loadText("all.particles",
                                                "# every command once\n"
                                                "image spark\n"
                                                "IMAGE smoke 2\n"
                                                "image spark 2 9\n"
                                                "animation flame.anim 1\n"
                                                "randomframe flame.anim\n"
                                                "emitter child.particles 3\n"
                                                "TYPE RECT\n"
                                                "emissionrate 20\n"
                                                "lifetimerange 0.5 1.5\n"
                                                "maxalpha 0.7\n"
                                                "fadefracrange 0.1 0.8\n"
                                                "startscalerange 0.5 1\n"
                                                "endscalerange 1 2\n"
                                                "maxparticles 50\n"
                                                "minparticles 3\n"
                                                "rectsize 60 8\n"
                                                "emitanglerange 90.5 180\n"
                                                "startanglerange -10 10\n"
                                                "endanglerange 80 100\n"
                                                "relativeposition\n"
                                                "delayrange 0 0.25\n"
                                                "speedtype radial\n"
                                                "speedrange 20 40 -30 -10\n"
                                                "accelerationrange 0 0 5 10\n"
                                                "blendmode Additive\n"
                                                "effectscale 1.5\n"
                                                "randomtint firepal\n");
    const RIR::List<ParticleType*> lTypes = p->getTypes();
    // Six of the lines define types: three image lines, animation, randomframe and emitter; every
    // other command sets an emitter field.
    ASSERT_EQ(6, lTypes.getLength());
    // Case does not matter: "IMAGE" and "TYPE RECT" parse like their lower-case forms.
    const int aKinds[6] = {PK_IMAGE, PK_IMAGE, PK_IMAGE, PK_ANIMATION, PK_ANIMATION, PK_EMITTER};
    // The optional number after a name sets z: "IMAGE smoke 2" gives 2, "animation flame.anim 1"
    // gives 1 and "emitter child.particles 3" gives 3; the lines with no number give 0.
    const int aZ[6] = {0, 2, 0, 1, 0, 3};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(aKinds[i], lTypes.get(i)->m_nKind) << i;
        EXPECT_EQ(aZ[i], lTypes.get(i)->m_nZ) << i;
    }
    EXPECT_FALSE(lTypes.get(3)->m_bRandomFrame);
    EXPECT_TRUE(lTypes.get(4)->m_bRandomFrame);
    EXPECT_EQ(m_animations["flame.anim"], lTypes.get(3)->m_pAnimation);
    EXPECT_STREQ("child.particles", lTypes.get(5)->m_sEmitterName.c_str());
    EXPECT_EQ(m_env.getImage("smoke"), lTypes.get(1)->m_pImage);

    EXPECT_EQ(PS_RECT, p->getShape());
    EXPECT_FLOAT_EQ(20.0f, p->getEmissionRate());
    EXPECT_FLOAT_EQ(0.5f, p->getLifetimeMin());
    EXPECT_FLOAT_EQ(1.5f, p->getLifetimeMax());
    EXPECT_FLOAT_EQ(0.7f, p->getMaxAlpha());
    // fadefracrange 0.1 0.8 switches fading on, and its second value becomes the fade-out
    // fraction.
    EXPECT_TRUE(p->isFadeOn());
    EXPECT_FLOAT_EQ(0.8f, p->getFadeOutFraction());
    EXPECT_TRUE(p->isScaleOn());
    EXPECT_EQ(50, p->getMaxParticles());
    EXPECT_EQ(3, p->getMinParticles());
    // rectsize 60 8 fills the radius fields, 60 then 8; a minimum above the maximum passes only
    // because TYPE RECT came first, as the error test shows.
    EXPECT_FLOAT_EQ(60.0f, p->getMinRadius());
    EXPECT_FLOAT_EQ(8.0f, p->getMaxRadius());
    // Angles are read in degrees: 90.5 reads back as 90 whole degrees, and 180 is stored as pi
    // radians.
    EXPECT_EQ(90, p->getEmitAngleMinDegrees());
    EXPECT_FLOAT_EQ((float)M_PI, p->getEmitAngleMax());
    EXPECT_TRUE(p->isRelativePosition());
    EXPECT_FLOAT_EQ(0.25f, p->getMaxDelay());
    EXPECT_EQ(PMT_RADIAL, p->getSpeedType());
    // Only speedtype changes the speed type; the acceleration type stays absolute.
    EXPECT_EQ(PMT_ABSOLUTE, p->getAccelType());
    // "blendmode Additive" gives 1, and "blendingmode normal" gives 0 below.
    EXPECT_EQ(1, p->getBlendMode());
    EXPECT_FLOAT_EQ(1.5f, p->getEffectScale());
    EXPECT_EQ(PCM_RANDOM_TINT, p->getColorMode());
    EXPECT_EQ(m_env.getImage("firepal"), p->getColorImage());

    // "palette" and the speed range before the speed type: absolute.
    RIR::SmartPtr<ParticleEmitter> q =
        loadText("pal.particles", "palette firepal\nspeedrange 1 2 3 4\nblendingmode normal\n");
    // "palette" selects the palette mode, unlike "randomtint" above.
    EXPECT_EQ(PCM_PALETTE, q->getColorMode());
    // A speed range with no speedtype line leaves the speed type absolute.
    EXPECT_EQ(PMT_ABSOLUTE, q->getSpeedType());
    EXPECT_EQ(0, q->getBlendMode());
}

// An empty file gives the defaults and no types: nothing is emitted.
TEST_F(ParticleDefinitionTest, AnEmptyFileGivesTheDefaults)
{
    // Blank lines and comments set nothing.
    RIR::SmartPtr<ParticleEmitter> p = loadText("empty.particles", "# nothing\n\n");
    EXPECT_EQ(0, p->getTypes().getLength());
    EXPECT_FLOAT_EQ(1.0f, p->getEmissionRate());
    EXPECT_EQ(100, p->getMaxParticles());
    EXPECT_FLOAT_EQ(10000.0f, p->getLifetimeMax());
    // With no types, five seconds of updates emit nothing.
    p->update(5.0f);
    EXPECT_EQ(0, p->getParticleCount());
}

// Each emission makes one particle of each type, in file order, with the type's z on top of the
// emitter's.
TEST_F(ParticleDefinitionTest, TypesEmitInFileOrder)
{
    RIR::SmartPtr<ParticleEmitter> p = loadText("two.particles", "image spark\nimage smoke 2\n");
    // The emitter's z of 10 plus the type z values of 0 and 2 gives 10 and 12.
    p->setZ(10);
    p->emit(1);
    ASSERT_EQ(2, p->getParticleCount());
    EXPECT_EQ(m_env.getImage("spark"), p->getParticles().get(0)->getSprite()->getImage());
    EXPECT_EQ(10, p->getParticles().get(0)->getSprite()->getZOrder());
    EXPECT_EQ(m_env.getImage("smoke"), p->getParticles().get(1)->getSprite()->getImage());
    EXPECT_EQ(12, p->getParticles().get(1)->getSprite()->getZOrder());
}

TEST_F(ParticleDefinitionTest, BadLinesRaiseTheirErrorsAndTheLogSaysWhere)
{
    struct Case
    {
        const char* pszText;
        const char* pszMessage; // null: the image environment's own message
    };
    const Case aCases[] = {
        {"lifetimerange 1", "List index out of range : 2 (have 2)"},
        {"image", "List index out of range : 1 (have 1)"},
        {"wobble 3", "Unknown command : wobble"},
        {"Wobble 3", "Unknown command : wobble"},
        {"type circle", "Assertion failed : false"},
        {"speedtype Sideways", "Unknown SpeedType Sideways"},
        {"blendmode Glow", "Unknown BlendingMode Glow"},
        {"blendingmode Glow", "Unknown BlendingMode Glow"},
        {"lifetimerange 2 1", "Assertion failed : m_fLifetimeMin <= m_fLifetimeMax"},
        {"fadefracrange 0.5 2", "Expecting fractions"},
        {"rectsize 10 5", "Assertion failed : m_fMinRadius <= m_fMaxRadius"},
        {"speedrange 2 1 0 0\nspeedtype radial", "Assertion failed : m_fSpeedXMin <= m_fSpeedXMax"},
        {"emissionrate nan", "Number out of range : nan"},
        {"effectscale 1e30", "Number out of range : 1e30"},
        {"speedrange -inf 0 0 0", "Number out of range : -inf"},
        {"maxparticles 99999999", "Number out of range : 99999999"},
        {"minparticles -1", "Number out of range : -1"},
        {"image spark 2147483647", "Number out of range : 2147483647"},
        {"image nowhere", nullptr},
        {"animation nowhere.anim", "No animation nowhere.anim"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszText);
        // Discards log output from earlier cases, so the check below sees only this case's line.
        takeLog();
        const std::string sError = loadError(std::string("# first\nmaxalpha 1\n") + c.pszText);
        // Every case must raise, even when its message is not fixed.
        ASSERT_FALSE(sError.empty());
        if (c.pszMessage)
        {
            EXPECT_EQ(c.pszMessage, sError);
        }
        EXPECT_EQ("G: ParticleEmitter : error in bad.particles, line 3 : " + sError + "\n",
                  takeLog());
        // A failed load must leave nothing cached, so the same name can be loaded again.
        EXPECT_FALSE(ParticleEmitter::isDefinitionCached("bad.particles"));
    }
    // A rectangle may be wider than tall.
    EXPECT_EQ("", loadError("type rect\nrectsize 10 5"));
}

TEST_F(ParticleDefinitionTest, TheCacheReadsEachFileOnceAndCopiesEverything)
{
    RIR::SmartPtr<ParticleEmitter> pFirst = new ParticleEmitter(&m_mode);
    // Fields set before the first load become part of the definition, position and z included.
    pFirst->setPosition(30, 40);
    pFirst->setZ(5);
    m_env.addText("smoke.particles", "image smoke\nemissionrate 4\n");
    // This first load caches the definition, including the position and z that were set before it.
    pFirst->load("smoke.particles");
    EXPECT_TRUE(ParticleEmitter::isDefinitionCached("smoke.particles"));
    // The cache key is case-sensitive.
    EXPECT_FALSE(ParticleEmitter::isDefinitionCached("Smoke.particles"));

    // The file changes: later loads still take the cached copy.
    m_env.addText("smoke.particles", "image spark\nemissionrate 9\n");
    RIR::SmartPtr<ParticleEmitter> pSecond = new ParticleEmitter(&m_mode);
    pSecond->setPosition(1, 2);
    // Served from the cache: the changed text is not read, and this emitter's own position of 1, 2
    // is replaced by the cached 30, 40.
    pSecond->load("smoke.particles");
    EXPECT_FLOAT_EQ(4.0f, pSecond->getEmissionRate());
    EXPECT_EQ(Point(30, 40), pSecond->getPosition());
    EXPECT_EQ(5, pSecond->getZ());
    ASSERT_EQ(1, pSecond->getTypes().getLength());
    // The types are copied as new objects but still share the same image.
    EXPECT_NE(pFirst->getTypes().get(0), pSecond->getTypes().get(0));
    EXPECT_EQ(pFirst->getTypes().get(0)->m_pImage, pSecond->getTypes().get(0)->m_pImage);

    // Not copied: the mode, the particles, the visible flag.
    pFirst->emit(1);
    pFirst->setVisible(false);
    // An emitter may be built with no mode, and copying a definition does not give it one.
    RIR::SmartPtr<ParticleEmitter> pOther = new ParticleEmitter(nullptr);
    pOther->copyDefinition(pFirst.get());
    EXPECT_EQ(nullptr, pOther->getMode());
    EXPECT_EQ(0, pOther->getParticleCount());
    EXPECT_TRUE(pOther->isVisible());
    try
    {
        // copyDefinition asserts when the source is null, and the message names its parameter.
        pOther->copyDefinition(nullptr);
        FAIL();
    }
    catch (const RIR::AssertFailException& e)
    {
        EXPECT_STREQ("Assertion failed : pSrc", e.getMessage());
    }

    // Destroying the cache lets go of the definitions; the next load reads the file again.
    ParticleEmitter::destroyDefinitionCache();
    EXPECT_FALSE(ParticleEmitter::isDefinitionCached("smoke.particles"));
    RIR::SmartPtr<ParticleEmitter> pThird = new ParticleEmitter(&m_mode);
    // After the cache is destroyed, the file is read again and gives the changed rate of 9.
    pThird->load("smoke.particles");
    EXPECT_FLOAT_EQ(9.0f, pThird->getEmissionRate());
}
