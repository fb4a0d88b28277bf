// Script class Spline.

#include "effects/SplinePath.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

// Lets scripts build and sample a Spline, which they create without arguments. The methods are
// bound straight to SplinePath with no wrapper, so a changed signature there changes what scripts
// have to pass.
void BindSpline(lua_State* L) {
    Class<Effects::SplinePath>(L, "Spline")
        .Constructors({Ctor<Effects::SplinePath>()})
        .Method("addKey", {Fn<&Effects::SplinePath::addKey>()})
        .Method("CalculateGradient", {Fn<&Effects::SplinePath::CalculateGradient>()})
        .Method("getSectors", {Fn<&Effects::SplinePath::getSectors>()})
        .Method("getFrame", {Fn<&Effects::SplinePath::getFrame>()})
        .Method("getGradient", {Fn<&Effects::SplinePath::getGradient>()})
        .Method("getGlobalFrame", {Fn<&Effects::SplinePath::getGlobalFrame>()})
        .Method("Clear", {Fn<&Effects::SplinePath::Clear>()});
}

} // namespace Script
