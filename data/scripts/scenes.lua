-- The story scenes between countries and the scene gallery. Run by gui\scenes.xml, which
-- start.lua loads after its own functions exist, so StartCurrentLevel and onStatistics can be
-- wrapped here: the opening plays before a new player's first level, and the scene of a
-- country plays when the ship leaves it for the next one (after Troy: when the voyage ends).

local sceneAfter = nil     -- what follows the scene on screen (a function)
local pendingCountry = 0   -- the country just left by a win, 0 for none

local function SceneWidget()
    return GUI:getLayer("SceneScreen"):getWidget("Scene")
end

local function Send(widget, ...)
    widget:AcceptMessage(Message(...))
end

local playingScene = ""

function OnSceneScreenShown()
    local scene = SceneWidget()
    Send(scene, "Play", playingScene)
    Send(scene, "UploadResources")
    Send(scene, "BlackScreen", 0)
    Send(scene, "Visible", 1)
    Send(scene, "Active", 1)
end

-- Shows a scene on its own screen; `after` runs once it has ended or was skipped.
function PlayStoryScene(name, after)
    playingScene = name
    sceneAfter = after
    CrossFadeTo("SceneScreen", "OnSceneScreenShown")
end

-- The scenes' scripts call this when their story is told.
function EndScene()
    Send(SceneWidget(), "Stop")
end

function OnSceneScreen(m)
    if m:is("Scene", "End") then
        Send(SceneWidget(), "Active", 0)
        local after = sceneAfter
        sceneAfter = nil
        if after then
            after()
        end
    elseif m:is("Scene", "press") or m:is("Escape") then
        EndScene()
    end
end

---------------------------------------------------------------------------------------------
-- Into the flow of the game

-- After a won level the player stands on the next one: the first level of a new country
-- means the ship has just left the one before (a new round means it has left Troy).
local function CountryJustLeft()
    if gameInfo:getLevel() ~= 1 then
        return 0
    end
    local stage = gameInfo:getStage()
    if stage > 1 and stage == gameInfo:getMaxStage() then
        return stage - 1
    end
    if stage == 1 and gameInfo:getWin() then
        return 7
    end
    return 0
end

local countryScenes = { "Phoenicia", "Babylon", "Egypt", "Carthage", "Rome", "Greece", "Troy" }

if onStatistics then
    local statisticsHandler = onStatistics
    function onStatistics(message)
        if message:is("Ok", "press") then
            pendingCountry = CountryJustLeft()
        end
        statisticsHandler(message)
    end
end

if StartCurrentLevel then
    local startLevel = StartCurrentLevel
    function StartCurrentLevel()
        if not SceneWasShown() then
            gameInfo:FirstMultIsShow()
            gameInfo:SaveGameState()
            -- The prologue's pages follow the opening, before the first level.
            PlayStoryScene("Opening", function()
                if ShowPrologue and not gameInfo:getViewHistory() then
                    ShowPrologue(startLevel)
                else
                    startLevel()
                end
            end)
        elseif pendingCountry > 0 then
            local country = pendingCountry
            pendingCountry = 0
            PlayStoryScene(countryScenes[country], startLevel)
        else
            startLevel()
        end
    end
end

---------------------------------------------------------------------------------------------
-- Gallery

local function GalleryWidget()
    return GUI:getLayer("Gallery"):getWidget("Scenes")
end

function OnGalleryShown()
    -- The menu's picture belongs to the menu's group, which the menu gave back on leaving.
    UploadResource("MenuBackground")
    Send(GalleryWidget(), "Refresh")
end

function OpenGallery()
    CrossFadeTo("Gallery", "OnGalleryShown")
end

local function BackToGallery()
    CrossFadeTo("Gallery", "OnGalleryShown")
end

function OnGallery(m)
    if m:getData() == "press" and m:getIntegerParam() == 1 and GetLayerSet(m:getPublisher()) then
        ReleaseResource("MenuBackground")
        PlayStoryScene(m:getPublisher(), BackToGallery)
    elseif m:is("Close", "press") or m:is("Escape") then
        CrossFadeTo("MainMenu", "OnMenuScreenShown")
    end
end
