-- The particle viewer (gui\viewer.xml): every effect of the effects file in a list; the chosen
-- one plays wherever the stage is clicked. The V key opens it over the idle main menu.

local listFilled = false

local function Viewer(name)
    return GUI:getLayer("ParticleViewer"):getWidget(name)
end

local function Chosen()
    return Viewer("Effects"):QueryState(Message("CurrentItem")):getData()
end

local function Choose(name)
    if name ~= "" then
        Viewer("Stage"):AcceptMessage(Message("SetEffect", name))
        Viewer("Current"):AcceptMessage(Message("SetString", name))
    end
end

-- The stage knows the effect names; the list learns them once.
local function FillList()
    if listFilled then
        return
    end
    listFilled = true
    local stage = Viewer("Stage")
    local list = Viewer("Effects")
    local index = 0
    local name = stage:QueryState(Message("EffectName", index)):getData()
    while name ~= "" do
        list:AcceptMessage(Message("Add", name))
        index = index + 1
        name = stage:QueryState(Message("EffectName", index)):getData()
    end
    list:AcceptMessage(Message("Set", stage:QueryState(Message("Effect")):getData()))
    Choose(Chosen())
end

function OpenParticleViewer()
    if not MainMenuIsIdle() then
        return
    end
    FillList()
    OpenDialog("ParticleViewer")
end

function OnParticleViewer(m)
    if m:is("Escape") then
        Viewer("Stage"):AcceptMessage(Message("Clear"))
        CloseDialog()
    elseif m:is("Effects", "Chosen") then
        -- The title and a click on the stage follow the list's choice.
        Choose(Chosen())
    elseif m:is("Show", "press") or m:is("Effects", "DoubleClick") then
        Choose(Chosen())
        Viewer("Stage"):AcceptMessage(Message("Play"))
    elseif m:is("ScrollUp", "press") then
        Viewer("Effects"):AcceptMessage(Message("ScrollUp"))
    elseif m:is("ScrollDown", "press") then
        Viewer("Effects"):AcceptMessage(Message("ScrollDown"))
    end
end
