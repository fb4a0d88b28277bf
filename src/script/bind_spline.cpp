// Script class Spline.

#include "effects/SplinePath.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

// Scripts can create splines of their own. Several script names differ from the C++ ones: getFrame
// and getGradient read the value and slope by sector, through SectorValue and SectorSlope, while
// getGlobalFrame goes to ValueAt.
void BindSpline(lua_State* L) {
    Class<Effects::SplinePath>(L, "Spline")
        .Constructors({Ctor<Effects::SplinePath>()})
        .Method("addKey", {Fn<&Effects::SplinePath::AddKey>()})
        .Method("CalculateGradient", {Fn<&Effects::SplinePath::CalculateGradient>()})
        .Method("getSectors", {Fn<&Effects::SplinePath::SectorCount>()})
        .Method("getFrame", {Fn<&Effects::SplinePath::SectorValue>()})
        .Method("getGradient", {Fn<&Effects::SplinePath::SectorSlope>()})
        .Method("getGlobalFrame", {Fn<&Effects::SplinePath::ValueAt>()})
        .Method("Clear", {Fn<&Effects::SplinePath::Clear>()});
}

} // namespace Script
