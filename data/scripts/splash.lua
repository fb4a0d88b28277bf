-- The publisher's splash at start. Its wait widget reports ("Panel", "press") after three
-- seconds or at the first click; then the main menu takes over.

local splashShown = false

function ShowSplashAtStart()
    if gameInfo:getNumOfSplashes() <= 0 then
        ShowMenuAtStart()
        -- The window opened hidden when there was no splash picture to show while loading.
        ShowWindowIfNoSplashes()
        return
    end
    UploadResourceGroup("Splash")
    Screen:pushLayer(GUI:getLayer("Splash"))
    splashShown = true
    GUI:getLayer("Splash"):getWidget("Wait"):AcceptMessage(Message("View"))
end

function OnSplash(m)
    if splashShown and m:is("Panel", "press") then
        splashShown = false
        Screen:popLayer()
        ReleaseResourceGroup("Splash")
        ShowMenuAtStart()
    end
end
