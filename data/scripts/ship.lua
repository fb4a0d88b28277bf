-- The view from the ship's deck between two countries: after the last level of a country is
-- won, the ship sails on before the next country's story begins. Loaded after the story
-- scenes' script, so its wrap of StartCurrentLevel runs first.

local voyagePending = false
local afterVoyage = nil

local function CountryLeft()
    local stage = gameInfo:getStage()
    return gameInfo:getLevel() == 1 and stage > 1 and stage == gameInfo:getMaxStage()
end

function ShowShipVoyage(after)
    afterVoyage = after
    CrossFadeTo("Ship", "OnShipShown")
end

function OnShipShown()
    -- The shimmer is the map's sea, whose group the map gave back on leaving.
    UploadResource("MAP_WATER")
end

function OnShip(m)
    if (m:is("Continue", "press") or m:is("Escape")) and afterVoyage then
        local after = afterVoyage
        afterVoyage = nil
        after()
    end
end

if onStatistics then
    local statisticsHandler = onStatistics
    function onStatistics(message)
        if message:is("Ok", "press") then
            voyagePending = CountryLeft()
        end
        statisticsHandler(message)
    end
end

if StartCurrentLevel then
    local startLevel = StartCurrentLevel
    function StartCurrentLevel()
        if voyagePending then
            voyagePending = false
            ShowShipVoyage(startLevel)
        else
            startLevel()
        end
    end
end
