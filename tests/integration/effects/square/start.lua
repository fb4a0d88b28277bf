-- One red square particle over a black screen, at (200, 150) from the lower-left corner, for
-- one second.
LoadParticles("particles.xml")
LoadEffects("effects.xml")
GUI:LoadLayers("gui.xml")
ResetSplash()
local layer = GUI:getLayer("Stage")
Screen:pushLayer(layer)
local square = layer:getWidget("Black"):AddEffect("Square")
square.posX = 200
square.posY = 150
square:Reset()
-- An effect nobody defined: it has no emitters and goes in the next frame.
layer:getWidget("Black"):AddEffect("Nothing")
