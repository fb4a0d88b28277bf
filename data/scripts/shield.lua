-- The artefact shield. It is reached from the map's artefact icon (ShowShield) and after a
-- country has been completed on the field (CollectArtefact): the field assembles the country's
-- artefact, then hands it to the shield, where the player sets it into its place.

local kArtefacts = 7

-- Where leaving the shield leads when nothing else is asked: a layer and the global function to
-- run once it is shown. After a completed country the shield leads on to the map instead.
ShieldBack = { layer = "MainMenu", handler = "OnMenuScreenShown" }

local backLayer = ShieldBack.layer
local backHandler = ShieldBack.handler
-- The artefact whose pieces the field is drawing, or -1.
local collected = -1
-- Whether Continue (or Escape) leads away now; not before a new artefact is set, nor twice.
local canLeave = true
-- Whether the shield was reached from a completed country (it then leads on to the map).
local fromField = false

local function W(name)
    return GUI:getLayer("Shield"):getWidget(name)
end

local function Send(widget, ...)
    widget:AcceptMessage(Message(...))
end

-- The artefacts' pictures on the device and the shield set to the player's progress.
local function PrepareShield()
    for i = 0, kArtefacts - 1 do
        UploadArtefactTexture(i)
    end
    Send(W("Shield"), "Reset")
    Send(W("Continue"), "Active", 1)
    Send(W("Hint"), "SetString", "#ShieldHint")
    canLeave = true
end

function OnShieldShown()
    PrepareShield()
    Send(W("Shield"), "FadeIn")
end

-- Shows the shield; leaving it leads to `layerName` and runs the global function named
-- `handler` there (both default to ShieldBack).
function ShowShield(layerName, handler)
    fromField = false
    backLayer = layerName or ShieldBack.layer
    backHandler = handler or ShieldBack.handler
    CrossFadeTo("Shield", "OnShieldShown")
end

-- The level just won completed a country: the field gathers the country's artefact, then
-- pushes the shield with the artefact in the player's hand.
function CollectArtefact(field)
    fromField = true
    backLayer = ShieldBack.layer
    backHandler = ShieldBack.handler
    PrepareShield()
    collected = math.min(math.max(gameInfo:getMaxStage() - 2, 0), kArtefacts - 1)
    UploadArtefactElements(collected)
    -- Until the artefact is set into the shield there is no leaving.
    Send(W("Continue"), "Active", 0)
    Send(W("Hint"), "SetString", "#ShieldTakeHint")
    canLeave = false
    local start = Message("StartCollectArtefact")
    start:getVariables():setFloat("x", 537)
    start:getVariables():setFloat("y", 300)
    field:AcceptMessage(start)
end

local function ReleaseShieldPictures()
    for i = 0, kArtefacts - 1 do
        ReleaseArtefactTexture(i)
    end
    if collected >= 0 then
        ReleaseArtefactElements(collected)
        collected = -1
    end
end

function OnShieldLeft()
    ReleaseShieldPictures()
    local shown = _G[backHandler]
    if type(shown) == "function" then
        shown()
    end
end

function OnShield(m)
    if m:is("Shield", "Placed") then
        Send(W("Continue"), "Active", 1)
        Send(W("Hint"), "SetString", "#ShieldHint")
        canLeave = true
    elseif m:is("Shield", "Accepted") then
        -- The new artefact is on the shield for good.
        gameInfo:SaveGameState()
    elseif (m:is("Continue", "press") or m:is("Escape")) and canLeave then
        canLeave = false
        if fromField and ShowMap then
            -- The flag travels on to the next country, or the voyage ends after the seventh.
            fromField = false
            ReleaseShieldPictures()
            ShowMap(gameInfo:getWin() and "Zephyra" or "MoveFlag")
        else
            CrossFadeTo(backLayer, "OnShieldLeft")
        end
    end
end
