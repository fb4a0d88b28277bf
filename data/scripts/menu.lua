-- The main menu and the dialogs shown over it: new player, choose player and options. Run by gui\menu.xml before its layers exist, so everything here looks the
-- layers up when it is called.

-- How many dialogs are pushed over the main menu. A cross fade empties the whole screen
-- stack, so ForgetDialogs clears the count whenever one starts. (The scripts' Lua has no
-- table library, so counts are kept by hand.)
local openDialogs = 0
-- Whether the main menu is the screen shown; a cross fade to any screen clears it.
local menuShown = false
-- Names the player list holds, in list order (the list has no command to empty it).
local listedPlayers = {}
local listedCount = 0
-- The player a first press of Delete asked about; a second press removes that player.
local pendingDelete = ""
-- The voyage (player and cycle) whose end the gems last celebrated.
local burstVoyage = ""

local function W(layerName, widgetName)
    return GUI:getLayer(layerName):getWidget(widgetName)
end

local function Send(widget, ...)
    widget:AcceptMessage(Message(...))
end

local function Flag(on)
    if on then
        return 1
    end
    return 0
end

local function IsTicked(layerName, boxName)
    return W(layerName, boxName):QueryState(Message("GetState")):getData() == "1"
end

local function Pressed(m, name)
    return m:is(name, "press")
end

---------------------------------------------------------------------------------------------
-- Dialog stack

local prepareDialog = {}

-- The name plate stands where the dialogs' frame begins, so it steps aside while one is open.
local function ShowGreeting(on)
    W("MainMenu", "Profile"):setVisible(on)
end

-- The high-score panel takes its rounds only on the bare menu: a dialog sends it away.
local function PanelRounds()
    Send(W("MainMenu", "Ambience"), "HiscoreTick", Flag(menuShown and openDialogs == 0))
end

function OpenDialog(name)
    local prepare = prepareDialog[name]
    if prepare then
        prepare()
    end
    Screen:pushLayer(GUI:getLayer(name))
    openDialogs = openDialogs + 1
    ShowGreeting(false)
    PanelRounds()
end

function CloseDialog()
    if openDialogs > 0 then
        openDialogs = openDialogs - 1
        Screen:popLayer()
    end
    ShowGreeting(openDialogs == 0)
    PanelRounds()
end

local function CloseAllDialogs()
    while openDialogs > 0 do
        CloseDialog()
    end
end

function ForgetDialogs()
    openDialogs = 0
    if menuShown then
        StopMenuLife()
    end
    menuShown = false
    ShowGreeting(true)
end

-- The main menu is on the screen with no dialog over it (key bindings check this).
function MainMenuIsIdle()
    return menuShown and openDialogs == 0
end

---------------------------------------------------------------------------------------------
-- Main menu

function RefreshMainMenu()
    menuShown = true
    Send(W("MainMenu", "Profile"), "SetProfile", gameInfo:getName())
end

-- The sea comes alive for the active player: the gems reached since the menu was last shown
-- fly in, the high-score panel starts its round, the screensaver preview starts over. The first
-- time the menu is shown after a voyage's end (the map has not yet raised the title) the seven
-- gems burst one after the other.
function StartMenuLife()
    local ambience = W("MainMenu", "Ambience")
    Send(ambience, "SyncGems")
    if gameInfo:getWin() then
        local voyage = gameInfo:getName() .. "\n" .. gameInfo:getCycle()
        if voyage ~= burstVoyage then
            burstVoyage = voyage
            Send(ambience, "GemEffect")
        end
    end
    PanelRounds()
    local preview = W("MainMenu", "Screensaver")
    preview:setVisible(gameInfo:getUseScreensaver())
    Send(preview, "Reset")
end

-- The gems that flew in or burst count as shown (the player file keeps them), the panel stops.
function StopMenuLife()
    local ambience = W("MainMenu", "Ambience")
    Send(ambience, "EndSyncGems")
    Send(ambience, "EndGemEffects")
    Send(ambience, "HiscoreTick", 0)
end

-- Another player takes over the menu.
local function ChangePlayer(change)
    StopMenuLife()
    change()
    gameInfo:SaveGameState()
    RefreshMainMenu()
    StartMenuLife()
end

function OnMainMenu(m)
    if Pressed(m, "Play") then
        ShowMap()
    elseif Pressed(m, "Profile") then
        OpenDialog("ChoosePlayer")
    elseif Pressed(m, "Screensaver") then
        Send(W("MainMenu", "Ambience"), "HideSaverTip")
        NeedGetScreensaver()
    elseif Pressed(m, "Options") then
        OpenDialog("Options")
    elseif Pressed(m, "Help") and ShowHelpScreen then
        ShowHelpScreen()
    elseif m:is("DemoWatch", "idle") then
        if MainMenuIsIdle() then
            StartDemoPlay()
        end
    elseif Pressed(m, "Gallery") then
        OpenGallery()
    elseif Pressed(m, "Credits") then
        OpenCredits()
    elseif Pressed(m, "Quit") then
        StopMenuLife()
        gameInfo:SaveGameState()
        CloseApplication()
    end
    -- Escape stays harmless here: leaving the game takes the Quit button.
end

-- The main menu as the first screen: a first start asks for a name at once.
function ShowMenuAtStart()
    UploadResourceGroup("MainMenu")
    Screen:pushLayer(GUI:getLayer("MainMenu"))
    RefreshMainMenu()
    StartMenuLife()
    if gameInfo:NoPlayers() then
        OpenDialog("NewPlayer")
    end
end

---------------------------------------------------------------------------------------------
-- New player

local function ShowNameError(id)
    local message = W("NewPlayer", "Error")
    message:setColor(Color(255, 196, 150))
    Send(message, "SetString", id)
end

prepareDialog["NewPlayer"] = function()
    Send(W("NewPlayer", "Name"), "Clear")
    ShowNameError("")
    -- Without any player there is nothing to go back to.
    Send(W("NewPlayer", "Cancel"), "Active", Flag(not gameInfo:NoPlayers()))
end

local function CreatePlayer()
    local name = W("NewPlayer", "Name"):QueryState(Message("Text")):getData()
    name = string.gsub(name, "%s+$", "")
    if name == "" then
        ShowNameError("#MenuNameEmpty")
    elseif gameInfo:isPlayerExist(name) then
        ShowNameError("#MenuNameTaken")
    else
        ChangePlayer(function()
            gameInfo:AddNewPlayer(name)
        end)
        CloseAllDialogs()
    end
end

function OnNewPlayer(m)
    -- Enter in the name box arrives as ("Ok", "press") too.
    if Pressed(m, "Ok") then
        CreatePlayer()
    elseif m:is("Name", "Changed") then
        -- What the message said was about the name before.
        ShowNameError("")
    elseif m:is("Name", "Refused") then
        ShowNameError("#MenuLetterRefused")
    elseif m:is("Name", "Full") then
        ShowNameError("#MenuNameFull")
    elseif (Pressed(m, "Cancel") or m:is("Escape")) and not gameInfo:NoPlayers() then
        CloseDialog()
    end
end

---------------------------------------------------------------------------------------------
-- Choose player

local function FillPlayerList()
    local list = W("ChoosePlayer", "Players")
    for i = listedCount, 1, -1 do
        Send(list, "Delete", listedPlayers[i])
    end
    listedPlayers = {}
    listedCount = gameInfo:getNumberOfPlayers()
    for i = 1, listedCount do
        listedPlayers[i] = gameInfo:getPlayerName(i - 1)
        Send(list, "Add", listedPlayers[i])
    end
    Send(list, "Set", gameInfo:getName())
end

local function ShowNote(id)
    local note = W("ChoosePlayer", "Note")
    note:setColor(Color(255, 196, 150))
    Send(note, "SetString", id)
end

local function ForgetPendingDelete()
    pendingDelete = ""
    ShowNote("")
end

prepareDialog["ChoosePlayer"] = function()
    ForgetPendingDelete()
    FillPlayerList()
    Send(W("ChoosePlayer", "Preview"), "Clear")
end

local function ListedChoice()
    return W("ChoosePlayer", "Players"):QueryState(Message("CurrentItem")):getData()
end

local function SelectPlayer()
    local name = ListedChoice()
    if name ~= "" then
        ChangePlayer(function()
            gameInfo:setActivePlayer(name)
        end)
        CloseDialog()
    end
end

local function DeletePlayer()
    local name = ListedChoice()
    if name == "" then
        return
    end
    if name ~= pendingDelete then
        -- Progress cannot be brought back, so the first press only asks.
        pendingDelete = name
        ShowNote("#MenuDeleteConfirm")
        return
    end
    ForgetPendingDelete()
    ChangePlayer(function()
        gameInfo:DeletePlayer(name)
        if name == gameInfo:getName() then
            -- The active player is gone: the first remaining one takes over.
            gameInfo:setActivePlayer(gameInfo:getPlayerName(0))
        end
    end)
    FillPlayerList()
    Send(W("ChoosePlayer", "Preview"), "Clear")
    if gameInfo:NoPlayers() then
        OpenDialog("NewPlayer")
    end
end

function OnChoosePlayer(m)
    -- Any other button takes back a question Delete asked (panels report presses too).
    local publisher = m:getPublisher()
    if m:getData() == "press" and publisher ~= "Delete" and publisher ~= "Panel" and publisher ~= "ListFrame" then
        ForgetPendingDelete()
    end
    if m:is("Players", "Chosen") and ListedChoice() ~= pendingDelete then
        -- Another player chosen in the list: the question was about the one before.
        ForgetPendingDelete()
    end
    if Pressed(m, "Select") or m:is("Players", "DoubleClick") then
        SelectPlayer()
    elseif Pressed(m, "New") then
        OpenDialog("NewPlayer")
    elseif Pressed(m, "Delete") then
        DeletePlayer()
    elseif Pressed(m, "ScrollUp") then
        Send(W("ChoosePlayer", "Players"), "ScrollUp")
    elseif Pressed(m, "ScrollDown") then
        Send(W("ChoosePlayer", "Players"), "ScrollDown")
    elseif Pressed(m, "Back") or m:is("Escape") then
        CloseDialog()
    end
end

---------------------------------------------------------------------------------------------
-- Options

prepareDialog["Options"] = function()
    Send(W("Options", "Fullscreen"), "SetState", tostring(Flag(gameInfo:getFullscreen())))
    Send(W("Options", "CustomCursor"), "SetState", tostring(Flag(gameInfo:getCustomCursor())))
    Send(W("Options", "MusicVolume"), "SetPos", tostring(gameInfo:getMusicVolume()))
    Send(W("Options", "SoundVolume"), "SetPos", tostring(gameInfo:getSoundVolume()))
end

function OnOptions(m)
    if m:is("Fullscreen", "Change") then
        local on = IsTicked("Options", "Fullscreen")
        gameInfo:setFullscreen(on)
        if on then
            SetFullscreenMode()
        else
            SetWindowedMode()
        end
    elseif m:is("CustomCursor", "Change") then
        local on = IsTicked("Options", "CustomCursor")
        gameInfo:setCustomCursor(on)
        SetCustomCursor(on)
    elseif m:is("MusicVolume") then
        gameInfo:setMusicVolume(m:getIntegerParam())
        Sound:SetMusicVolume(m:getIntegerParam())
    elseif m:is("SoundVolume") then
        gameInfo:setSoundVolume(m:getIntegerParam())
        Sound:SetSoundVolume(m:getIntegerParam())
        -- Letting go plays a chip's click at the volume just chosen.
        if m:getData() == "release" then
            Sound:PlaySample("ChipSelect")
        end
    elseif Pressed(m, "Back") or m:is("Escape") then
        gameInfo:SaveGameState()
        CloseDialog()
    end
end
