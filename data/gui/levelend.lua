-- Handlers of the end-of-level screens and of the question before leaving a level.
-- StartCurrentLevel() and ShowMainMenu() belong to the menus (start.lua).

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
        if gameInfo:getNeedCollectArtefact() and CollectArtefact then
            -- The level completed a country: its artefact goes to the shield first.
            CollectArtefact(playField())
        else
            -- The win has already moved the player on to the next level.
            StartCurrentLevel()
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

function onGameOver(message)
    if message:is("Ok", "press") then
        gameInfo:SaveGameState()
        closeEndScreen()
        ShowMainMenu()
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
        ShowMainMenu()
    elseif message:is("No", "press") or message:is("Escape") then
        Screen:popLayer()
        playField():AcceptMessage(Message("Continue"))
    end
end
