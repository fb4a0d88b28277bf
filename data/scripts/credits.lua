-- The credits screen, opened from the main menu; Back or Escape returns to the menu.

function OpenCredits()
    CrossFadeTo("Credits", "OnCreditsShown")
end

-- The roll swims the menu's fishes over the menu's sea, whose group the menu gave back on
-- leaving. The story pages' arch stays away: its opaque first plane would hide the roll, so
-- its pictures go back when the end of the game or the help screen left them up.
function OnCreditsShown()
    ReleaseResourceGroup("History")
    UploadResourceGroup("MainMenu")
end

function OnCredits(m)
    if m:is("Back", "press") or m:is("Escape") then
        ShowMainMenu()
    end
end
