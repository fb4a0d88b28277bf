-- A menu of the generic widgets, driven by recorded clicks; every report is printed.
LoadResource("resources.xml")
GUI:LoadText("texts.xml")
GUI:LoadLayers("menu.xml")

menu = GUI:getLayer("Menu")
Screen:pushLayer(menu)
menu:getWidget("quit"):AcceptMessage(Message("Active", 0))
print("label " .. tostring(GUI:getLayer("Nowhere")))

function onMenu(m)
    print("msg " .. m:getPublisher() .. " " .. m:getData() .. " " .. m:getIntegerParam())
    if m:is("music") then
        print("state " .. menu:getWidget("music"):QueryState(Message("GetState")):getData())
    elseif m:is("volume") then
        print("pos " .. menu:getWidget("volume"):QueryState(Message("GetPos")):getData())
    end
end
