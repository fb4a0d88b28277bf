// Free functions lerp, ease and getPeriod, and the math library's random numbers.

#include "core/Random.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

#include <cmath>

namespace Script {

namespace {

constexpr lua_Number kRandMax = 32767;

// The script library's random numbers come from the game's generator, so a script that
// re-seeds changes what the game draws next. The mapping is the interpreter's own:
// r = (Rand() mod 32767) / 32767; random(m) = floor(r m) + 1; random(m, n) = floor(r (n - m + 1)) + m.
int MathRandom(lua_State* L) {
    lua_Number r = lua_Number(Core::Rand() % 32767) / kRandMax;
    switch (lua_gettop(L)) {
    case 0:
        lua_pushnumber(L, r);
        break;
    case 1: {
        int32_t upper = Script::NumberToInteger<int32_t>(luaL_checknumber(L, 1));
        luaL_argcheck(L, 1 <= upper, 1, "interval is empty");
        lua_pushnumber(L, std::floor(r * upper) + 1);
        break;
    }
    case 2: {
        int32_t lower = Script::NumberToInteger<int32_t>(luaL_checknumber(L, 1));
        int32_t upper = Script::NumberToInteger<int32_t>(luaL_checknumber(L, 2));
        luaL_argcheck(L, lower <= upper, 2, "interval is empty");
        // In floating point: upper - lower + 1 overflows an int for the widest ranges.
        lua_pushnumber(L, std::floor(r * (lua_Number(upper) - lower + 1)) + lower);
        break;
    }
    default:
        return luaL_error(L, "wrong number of arguments");
    }
    return 1;
}

int MathRandomSeed(lua_State* L) {
    Core::Seed(uint32_t(Script::NumberToInteger<int32_t>(luaL_checknumber(L, 1))));
    return 0;
}

// The remainder of a by b with the sign of a; a stays as it is when b is 0.
float getPeriod(float a, float b) {
    if (b == 0.0f)
        return a;
    return a - b * std::trunc(a / b);
}

} // namespace

void InstallScriptRandom(lua_State* L) {
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_pushcfunction(L, MathRandom);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, MathRandomSeed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
}

void BindMath(lua_State* L) {
    Function(L, "lerp", {Fn<&Core::lerp>()});
    Function(L, "ease", {Fn<&Core::ease>()});
    Function(L, "getPeriod", {Fn<&getPeriod>()});
}

} // namespace Script
