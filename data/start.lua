-- Zephyra start-up: the shared resources, the texts and screens, then the main menu. The
-- menu leads to the travel map, and the map starts the level the player chose.

-- Changes the whole screen through black, as every screen does: the global function named
-- `handler` runs at the darkest moment, when the new screen's resources are loaded, and the
-- one named `endHandler` (if any) once the new screen is fully shown. Defined first, so the
-- screens' scripts loaded below can all use it.
function CrossFadeTo(layerName, handler, endHandler)
    if ForgetDialogs then
        ForgetDialogs()
    end
    local vars = VariableSet()
    vars:setString("Layer1", layerName)
    vars:setString("CrossHandler", handler)
    if endHandler then
        vars:setString("EndHandler", endHandler)
    end
    kernel:addController(controlFactory:Create("CrossFade", vars))
end

LoadResource("resources\\common.xml")
LoadResource("resources\\menulife.xml")
LoadResource("resources\\shield.xml")
LoadParticles("Particles.xml")
LoadEffects("Effects.xml")
GUI:LoadText("text\\menus.xml")
GUI:LoadText("text\\game.xml")
GUI:LoadText("text\\menulife.xml")
GUI:LoadText("text\\tips.xml")
-- Before the menu, whose Help and Gallery buttons name their texts.
GUI:LoadText("text\\helpscreen.xml")
GUI:LoadText("text\\scenes.xml")
GUI:LoadText("text\\credits.xml")
GUI:LoadLayers("gui\\game.xml")
GUI:LoadLayers("gui\\menu.xml")
GUI:LoadLayers("gui\\levelend.xml")
GUI:LoadLayers("gui\\viewer.xml")
GUI:LoadLayers("gui\\shield.xml")
GUI:LoadLayers("gui\\map.xml")
GUI:LoadLayers("gui\\demo.xml")
LoadResource("resources\\story.xml")
GUI:LoadText("text\\story.xml")
GUI:LoadLayers("gui\\story.xml")
GUI:LoadLayers("gui\\help.xml")

if not gameInfo:NoPlayers() and not gameInfo:isPlayerExist(gameInfo:getName()) then
    gameInfo:setActivePlayer(gameInfo:getPlayerName(0))
end

Sound:SetSoundVolume(gameInfo:getSoundVolume())
Sound:SetMusicVolume(gameInfo:getMusicVolume())

local game = GUI:getLayer("Game")
local field = game:getWidget("pole1")

local function PlayStageMusic()
    local stage = gameInfo:getStage() - 1
    Sound:FadeOutTagTracks("Music", 1.0)
    Sound:FadeInTrack(gameInfo:getStageStartMusicName(stage), gameInfo:getStageStartFadeSpeed(stage), false)
    Sound:DelayPlayTrack(gameInfo:getStageMainMusicName(stage), gameInfo:getStageMainMusicDelay(stage),
        gameInfo:getStageMainFadeSpeed(stage), true)
end

local function PlayMenuMusic()
    Sound:FadeOutTagTracks("Music", 1.0)
    Sound:FadeInTrack("Map", 1.0, true)
end

-- The field prepares its view, deals the chips and becomes active itself, a moment after the
-- screen is shown.
function OnLevelScreenShown()
    field:AcceptMessage(Message("RunStart"))
    PlayStageMusic()
end

function OnMenuScreenShown()
    RefreshMainMenu()
    StartMenuLife()
    PlayMenuMusic()
end

-- Starts the active player's current level (also "next level" and "try again").
function StartCurrentLevel()
    CrossFadeTo("Game", "OnLevelScreenShown")
end

-- Leaves the game screen for the main menu (after a game over, or when the player leaves).
function ShowMainMenu()
    field:AcceptMessage(Message("Reset"))
    CrossFadeTo("MainMenu", "OnMenuScreenShown")
end

-- The level-end screens ask before leaving; without them the player leaves at once.
if not OnLeaveLevelPressed then
    function OnLeaveLevelPressed()
        gameInfo:SaveGameState()
        ShowMainMenu()
    end
end

function onGame(message)
    if DemoPlayOnInput(message) then
        return
    end
    -- Escape on the first level's goal card only puts the card away.
    if message:is("Escape") and field:QueryState(Message("GoalCardOpen")):getData() == "1" then
        field:AcceptMessage(Message("CloseGoalCard"))
    elseif message:is("Menu", "press") or message:is("Escape") then
        OnLeaveLevelPressed()
    end
end

-- The story scenes and their gallery; their script wraps the level start and the results
-- screen defined above, so it is loaded after them.
LoadResource("resources\\scenes.xml")
GUI:LoadLayers("gui\\scenes.xml")
LoadAnimation()

-- The publisher's splash, the logo link and the credits.
LoadResource("resources\\ship.xml")
GUI:LoadLayers("gui\\splash.xml")
GUI:LoadLayers("gui\\credits.xml")
GUI:LoadLayers("gui\\ship.xml")

ResetSplash()
ShowSplashAtStart()
PlayMenuMusic()
