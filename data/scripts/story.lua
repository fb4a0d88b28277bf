-- The story pages: the prologue (ShowPrologue), the pages on the way into each country and the
-- end of the voyage after the seventh, which leads into the prologue and the first country's
-- pages of the next voyage. They come between the level screens and the map:
-- ShowMap (scripts\map.lua) is wrapped here so the map shows the story first when the player
-- has just reached a new country or ended the voyage. Run by gui\story.xml after the map's
-- and the shield's scripts.

local kPages = 3

-- The page sets still to show, each { layer, widget, country }, and what follows them.
local sets = {}
local setCount = 0
local setIndex = 0
local page = 0
local afterStory = nil
-- The country whose pages were shown last, so a map shown twice does not repeat them.
local countryTold = -1

local function CurrentWidget()
    local set = sets[setIndex]
    return GUI:getLayer(set.layer):getWidget(set.widget)
end

local function OpenSet()
    local w = CurrentWidget()
    page = 0
    w:AcceptMessage(Message("Show", 0))
    w:AcceptMessage(Message("SetCountry", sets[setIndex].country))
    w:AcceptMessage(Message("Show", 1))
    w:AcceptMessage(Message("SetPage", 0))
end

function OnStoryShown()
    -- The end pages share the story pictures.
    UploadResourceGroup("History")
    OpenSet()
end

-- Shows the page sets in order, then calls `after`.
function ShowStory(list, count, after)
    sets = list
    setCount = count
    setIndex = 1
    afterStory = after
    CrossFadeTo(sets[1].layer, "OnStoryShown")
    Sound:FadeOutTagTracks("Music", 2.0)
    Sound:FadeInTrack("Map", 2.0, true)
end

local function EndStory()
    local after = afterStory
    afterStory = nil
    setCount = 0
    if after then
        after()
    end
end

local function NextPage(m)
    if m:is("Escape") then
        EndStory()
        return
    end
    if not m:is("Next", "press") then
        return
    end
    page = page + 1
    if page < kPages then
        CurrentWidget():AcceptMessage(Message("SetPage", page))
        return
    end
    if setIndex < setCount then
        local layer = sets[setIndex].layer
        setIndex = setIndex + 1
        if sets[setIndex].layer == layer then
            OpenSet()
        else
            CrossFadeTo(sets[setIndex].layer, "OnStoryShown")
        end
        return
    end
    EndStory()
end

function OnHistory(m)
    NextPage(m)
end

function OnCompleteScreen(m)
    NextPage(m)
end

function OnPrologue(m)
    NextPage(m)
end

local function History(country)
    return { layer = "History", widget = "History", country = country }
end

local function Prologue()
    return { layer = "Prologue", widget = "Prologue", country = 0 }
end

-- The night before the voyage and the first country's pages, then `after`; the player file
-- remembers that they were seen (viewHistory), so a new player reads them once, after the
-- opening scene (scripts\scenes.lua).
function ShowPrologue(after)
    gameInfo:setViewHistory(true)
    gameInfo:SaveGameState()
    countryTold = 1
    ShowStory({ Prologue(), History(1) }, 2, after)
end

-- The first pages of the next voyage, waiting while the credits of the last one roll.
local nextVoyage = nil

-- The map, after the story the player has just earned.
if ShowMap then
    local showMapNow = ShowMap
    function ShowMap(how)
        local after = function()
            showMapNow(how)
        end
        if how == "Zephyra" then
            -- The end of the voyage, then the credits roll, and leaving them goes to the main
            -- menu. The next voyage begins where the first did, on the next way to the map.
            countryTold = 1
            ShowStory({ { layer = "CompleteScreen", widget = "CompleteScreen", country = 0 } }, 1, function()
                nextVoyage = function()
                    ShowStory({ Prologue(), History(1) }, 2, after)
                end
                OpenCredits()
            end)
        elseif nextVoyage then
            local begin = nextVoyage
            nextVoyage = nil
            begin()
        elseif how == "MoveFlag" and gameInfo:getLevel() == 1 and gameInfo:getStage() ~= countryTold then
            countryTold = gameInfo:getStage()
            ShowStory({ History(countryTold) }, 1, after)
        else
            showMapNow(how)
        end
    end
end
