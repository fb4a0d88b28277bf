-- The help screen (gui\help.xml), opened by the main menu's Help button: its fields play
-- their lessons while it is shown, a page of three at a time (the page buttons turn the
-- pages); Back or Escape returns to the menu.

local function HelpWidget()
    return GUI:getLayer("Help"):getWidget("Help")
end

function ShowHelpScreen()
    CrossFadeTo("Help", "OnHelpScreenShown")
end

function OnHelpScreenShown()
    -- The fields draw with the game's pictures, the screen stands on the story's night sea.
    UploadResourceGroup("Game")
    UploadResourceGroup("History")
    HelpWidget():AcceptMessage(Message("Start"))
end

function OnHelpScreen(m)
    if m:is("NextPage", "press") then
        HelpWidget():AcceptMessage(Message("NextPage"))
    elseif m:is("PreviousPage", "press") then
        HelpWidget():AcceptMessage(Message("PreviousPage"))
    elseif m:is("Back", "press") or m:is("Escape") then
        HelpWidget():AcceptMessage(Message("Stop"))
        CrossFadeTo("MainMenu", "OnMenuScreenShown")
    end
end
