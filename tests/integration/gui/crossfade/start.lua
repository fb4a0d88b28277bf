-- From a red screen to a blue one through black.
GUI:LoadLayers("screens.xml")
Screen:pushLayer(GUI:getLayer("Red"))

function onCross() print("cross") end
function onEnd() print("end") end

local v = VariableSet()
v:setString("Layer1", "Blue")
v:setString("CrossHandler", "onCross")
v:setString("EndHandler", "onEnd")
kernel:addController(controlFactory:Create("CrossFade", v))
