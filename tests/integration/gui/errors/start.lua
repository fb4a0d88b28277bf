-- Script errors of every kind; each is logged and the game goes on.
GUI:LoadLayers("missing.xml")
GUI:LoadLayers("errors.xml")
broken = GUI:getLayer("Broken")
Screen:pushLayer(broken)

local v = VariableSet()
v:setWidget("Widget", broken:getWidget("bg"))
v:setColor("To", Color(0, 0, 0))
v:setString("EndHandler", "missingEnd")
kernel:addController(controlFactory:Create("Fader", v))

print("before the bad call")
kernel:addController(controlFactory:Create("Fader", VariableSet()))
print("never printed")
