// Script class Spline.

#include "effects/SplinePath.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Core::Script {

void BindSpline(lua_State* L) {
    Class<SplinePath>(L, "Spline")
        .Constructors({Ctor<SplinePath>()})
        .Method("addKey", {Fn<&SplinePath::addKey>()})
        .Method("CalculateGradient", {Fn<&SplinePath::CalculateGradient>()})
        .Method("getSectors", {Fn<&SplinePath::getSectors>()})
        .Method("getFrame", {Fn<&SplinePath::getFrame>()})
        .Method("getGradient", {Fn<&SplinePath::getGradient>()})
        .Method("getGlobalFrame", {Fn<&SplinePath::getGlobalFrame>()})
        .Method("Clear", {Fn<&SplinePath::Clear>()});
}

} // namespace Core::Script
