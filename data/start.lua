-- Zephyra start-up: the shared resources, the screens, then straight into the active
-- player's current level, with the country's music.

LoadResource("resources\\common.xml")
UploadResourceGroup("Game")
GUI:LoadText("text\\game.xml")
GUI:LoadLayers("gui\\game.xml")
GUI:LoadLayers("gui\\levelend.xml")

if gameInfo:NoPlayers() then
    gameInfo:AddNewPlayer("Player")
end
if not gameInfo:isPlayerExist(gameInfo:getName()) then
    gameInfo:setActivePlayer(gameInfo:getPlayerName(0))
end

Sound:SetSoundVolume(gameInfo:getSoundVolume())
Sound:SetMusicVolume(gameInfo:getMusicVolume())

local game = GUI:getLayer("Game")
local field = game:getWidget("pole1")

local function playStageMusic()
    local stage = gameInfo:getStage() - 1
    Sound:FadeOutTagTracks("Music", 1.0)
    Sound:FadeInTrack(gameInfo:getStageStartMusicName(stage), gameInfo:getStageStartFadeSpeed(stage), false)
    Sound:DelayPlayTrack(gameInfo:getStageMainMusicName(stage), gameInfo:getStageMainMusicDelay(stage),
        gameInfo:getStageMainFadeSpeed(stage), true)
end

function onGame(message)
    if message:is("Escape") then
        gameInfo:SaveGameState()
    end
end

-- Stand-ins until the menus define these.
if not StartCurrentLevel then
    function StartCurrentLevel()
        field:AcceptMessage(Message("InitLevelView"))
        field:AcceptMessage(Message("Start"))
        playStageMusic()
    end
end
if not ShowMainMenu then
    function ShowMainMenu()
        StartCurrentLevel()
    end
end

ResetSplash()
Screen:pushLayer(game)
field:AcceptMessage(Message("LoadLevel"))
field:AcceptMessage(Message("Start"))
playStageMusic()
