-- Demo play: the main menu left alone for a while shows a level of a country the player has
-- reached, played by the field itself. A click or Escape ends it and brings the menu back.
-- The field plays for the default profile, so nothing of the player's own game changes.

local demoRunning = false

local function DemoField()
    return GUI:getLayer("Game"):getWidget("pole1")
end

local demoStage = 1

function StartDemoPlay()
    if demoRunning then
        return
    end
    local reached = gameInfo:getMaxStage()
    if reached < 1 then
        reached = 1
    end
    demoStage = math.random(1, reached)
    demoRunning = true
    StopMenuLife()
    CrossFadeTo("Game", "OnDemoScreenShown")
end

function OnDemoScreenShown()
    DemoField():AcceptMessage(Message("RunDemo", demoStage))
    Sound:FadeOutTagTracks("Music", 1.0)
    Sound:FadeInTrack(gameInfo:getStageMainMusicName(demoStage - 1), 1.0, true)
end

function StopDemoPlay()
    if not demoRunning then
        return
    end
    demoRunning = false
    DemoField():AcceptMessage(Message("StopDemo"))
    CrossFadeTo("MainMenu", "OnMenuScreenShown")
end

-- The game screen's messages while a demo runs: true when the demo took the message.
function DemoPlayOnInput(m)
    if not demoRunning then
        return false
    end
    if m:is("pole1", "press") or m:is("Escape") or m:is("Menu", "press") then
        StopDemoPlay()
    end
    return true
end
