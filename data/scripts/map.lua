-- The travel map (gui\map.xml). The game goes through it: the main menu leads here, Set sail
-- starts the level chosen, and after a level the map shows what became of the voyage: the flag
-- travels on after a win, the country's progress is lost after a game over, and the seventh
-- country ends the voyage with the title rising from the sea. Run by gui\map.xml before its
-- layer exists, so everything here looks the map up when it is called.

LoadResource("resources\\map.xml")
GUI:LoadText("text\\map.xml")

-- What the map shows once it is on the screen; see ShowMap.
local arrival = "InitFlagPos"

local function MapWidget()
    return GUI:getLayer("Map"):getWidget("Map")
end

local function Send(command)
    MapWidget():AcceptMessage(Message(command))
end

-- The artefact shield has a screen of its own: ShowShield(backLayer, backHandler). Until it is
-- there the icon does nothing.
if not ShowShield then
    function ShowShield(backLayer, backHandler)
    end
end

-- Shows the map through black. `how` is what it then shows: "InitFlagPos" (the flag on the
-- current level, the default), "MoveFlag" (the flag travels to it), "DestroyCountryProgress"
-- (a lost game takes the country's progress back) or "Zephyra" (the end of the voyage).
function ShowMap(how)
    arrival = how or "InitFlagPos"
    CrossFadeTo("Map", "OnMapShown", "OnMapArrived")
end

-- At the darkest moment of the change.
function OnMapShown()
    if arrival ~= "MoveFlag" then
        -- The flag still stands where the player left; it travels once the map is in view.
        Send("InitFlagPos")
        Send("InitAboutText")
    end
    if arrival == "Zephyra" then
        -- The title rises while the screen brightens.
        Send("Zephyra")
    end
    Sound:FadeOutTagTracks("Music", 1.0)
    Sound:FadeInTrack("Map", 1.0, true)
end

-- When the map is fully in view.
function OnMapArrived()
    if arrival == "MoveFlag" or arrival == "DestroyCountryProgress" then
        Send(arrival)
    end
    arrival = "InitFlagPos"
    Send("ShowArtefactTip")
end

function OnMap(m)
    if m:is("GoToArtefactScreen") then
        Send("HideArtefactTip")
        -- Leaving the shield comes back here, the flag where it stands.
        ShowShield("Map", "OnMapShown")
    elseif m:is("Play", "press") or m:is("Enter") then
        -- The light starts again soon when the player comes back.
        Send("PauseLightPath")
        gameInfo:SaveGameState()
        StartCurrentLevel()
    elseif m:is("Menu", "press") or m:is("Escape") then
        gameInfo:SaveGameState()
        ShowMainMenu()
    end
end
