-- Handlers of the end-of-level screens and of the question before leaving a level.
-- StartCurrentLevel() belongs to start.lua, ShowMap() to the travel map (scripts\map.lua).

local function playField()
    return GUI:getLayer("Game"):getWidget("pole1")
end

-- Back to the game layer from a screen pushed over its fade layer.
local function closeEndScreen()
    Screen:popLayer()
    Screen:popLayer()
    playField():AcceptMessage(Message("Reset"))
end

-- The wise tips take turns: the next won level shows the next one.
local function nextWiseTip()
    local count = gameInfo:getNumOfWiseTips()
    if count > 0 then
        gameInfo:setWiseTipNumber(math.mod(gameInfo:getWiseTipNumber() + 1, count))
    end
end

function onStatistics(message)
    if message:is("GameStatistics", "press") then
        GUI:getLayer("Statistics"):getWidget("GameStatistics"):AcceptMessage(Message("Finish"))
    elseif message:is("Ok", "press") then
        nextWiseTip()
        gameInfo:SaveGameState()
        closeEndScreen()
        -- The win has already moved the player on: the map shows the flag travel there, or
        -- after the seventh country the end of the voyage.
        if gameInfo:getWin() then
            ShowMap("Zephyra")
        else
            ShowMap("MoveFlag")
        end
    end
end

function onLoseLife(message)
    if message:is("Ok", "press") then
        gameInfo:SaveGameState()
        closeEndScreen()
        StartCurrentLevel()
    end
end

-- The player starts again with full lives; a game lost on the furthest level also takes back
-- that country's progress, which the map shows.
local kLivesAtStart = 3

function onGameOver(message)
    if message:is("Ok", "press") then
        gameInfo:setLives(kLivesAtStart)
        gameInfo:SaveGameState()
        closeEndScreen()
        if gameInfo:IsGameOver() then
            ShowMap("DestroyCountryProgress")
        else
            ShowMap()
        end
    end
end

-- Asks before leaving the running level; the field waits meanwhile.
function OnLeaveLevelPressed()
    playField():AcceptMessage(Message("Pause"))
    Screen:pushLayer(GUI:getLayer("ExitGame"))
end

function onExitGame(message)
    if message:is("Yes", "press") then
        if gameInfo:NeedDecLivesOnExit() then
            -- Leaving costs a life; the level is replayed as if it had never been started.
            gameInfo:setLives(math.max(0, gameInfo:getLives() - 1))
            gameInfo:ResetInfoToBeginLevel()
        end
        gameInfo:SaveGameState()
        Screen:popLayer()
        playField():AcceptMessage(Message("Reset"))
        ShowMap()
    elseif message:is("No", "press") or message:is("Escape") then
        Screen:popLayer()
        playField():AcceptMessage(Message("Continue"))
    end
end
