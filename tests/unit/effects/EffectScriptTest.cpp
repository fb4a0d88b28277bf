/*
 * Drives particle effects from Lua the way a script does, and checks the result on the C++ side.
 * The fixture exposes one widget to the interpreter as a global; chunks load particle and effect
 * files, add an effect to that widget and move it. The handle is kept in a Lua global, so later
 * chunks can still use it after the observer has deleted the effect.
 */
#include "effects/EffectObserver.h"
#include "gui/Widget.h"
#include "script/Binding.h"
#include "script/ScriptHost.h"
#include "support/TestSupport.h"
#include "unit/effects/EffectsFixture.h"

#include <lua.hpp>
#include <string>

namespace {

class EffectScript : public EffectsFixture {
protected:
    EffectScript() { Script::SetGlobal(host.State(), "stage", &stage); }

    bool Run(const std::string& chunk) { return host.RunString(chunk); }
    double Number(const char* name) {
        // Yields 0 for a global that is missing or no number; the pop leaves the Lua stack as it
        // was.
        lua_getglobal(host.State(), name);
        const double value = lua_tonumber(host.State(), -1);
        lua_pop(host.State(), 1);
        return value;
    }

    Script::ScriptHost host;
    Gui::Widget stage{"stage", 0, 0, 800, 600};
    TestSupport::TempDir dir;
};

} // namespace

TEST_F(EffectScript, ScriptsLoadTheFilesAddAnEffectMoveAndResetIt) {
    TestSupport::WriteFile(dir / "p.xml",
                           R"(<P><ParticleSystem name="dot" numOfParticles="2" lifeInitial="0.2"/></P>)");
    TestSupport::WriteFile(dir / "e.xml", R"(<E><Effect name="Pop"><ParticleSystem name="dot"
        needStartDeadCounter="true"/></Effect></E>)");
    // The particles are loaded first because an effect takes its emitter templates when it is
    // read.
    ASSERT_TRUE(Run("LoadParticles('" + dir / "p.xml" + "') LoadEffects('" + dir / "e.xml" +
                    "')\n"
                    "e = stage:AddEffect('Pop') e.posX = 120 e.posY = 340 e:Reset()\n"
                    "x, y = e.posX, e.posY"));
    ASSERT_EQ(stage.EffectCount(), 1u);
    const Effects::ParticleEffect* effect = stage.OwnedEffects().At(0);
    EXPECT_EQ(effect->Name(), "Pop");
    EXPECT_EQ(effect->EmitterAt(0).X(), 120.0f); // the reset put the emitters there
    EXPECT_EQ(Number("x"), 120.0);
    EXPECT_EQ(Number("y"), 340.0);

    // Once the effect has ended and is gone, the script's handle fails cleanly.
    Effects::EffectObserver observer(running);
    // Five frames make 0.5 s, well past the particles' 0.2 s life.
    for (int frame = 0; frame < 5; ++frame) {
        observer.Update(0.1f);
    }
    EXPECT_EQ(stage.EffectCount(), 0u);
    EXPECT_FALSE(Run("e.posX = 5"));
    EXPECT_FALSE(Run("e:Reset()"));
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().detail.find("the effect has already ended"), std::string::npos);
}
