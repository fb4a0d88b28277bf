-- The credits screen, opened from the main menu; Back or Escape returns to the menu.

function OpenCredits()
    CrossFadeTo("Credits", "OnCreditsShown")
end

-- The roll swims the menu's fishes over the menu's sea, whose group the menu gave back on
-- leaving, between the story pages' columns under their arch of light.
function OnCreditsShown()
    UploadResourceGroup("History")
    UploadResourceGroup("MainMenu")
end

function OnCredits(m)
    if m:is("Back", "press") or m:is("Escape") then
        ShowMainMenu()
    end
end
