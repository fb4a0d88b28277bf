-- The story scenes' scripts. Every scene of mults.xml names a frame function (called with the
-- time step) and a reset function; both are made here from a short plan per scene. The scene
-- space is 300 x 250 units, y upwards; full-width pictures are 512 pixels wide.

local K = 300 / 512
local FadeTime = 1.2

local function Clamp01(x)
    if x < 0 then return 0 end
    if x > 1 then return 1 end
    return x
end

-- 0 before a, 1 after b, eased between.
local function Between(t, a, b)
    return ease(Clamp01((t - a) / (b - a)), 0.4, 0.4)
end

local function Place(object, x, y, scale)
    object.x = x
    object.y = y
    object.scale = scale
    object.angle = 0
    object.isVisible = true
    object.color = Color(255, 255, 255, 255)
end

-- Sky pixels (x, y from the top) to scene units.
local function SkyPoint(px, py)
    return px * K, (426 - py) * K
end

local plans = {
    Opening = {
        scene = 0, length = 20, water = { 170, 200, 255, 120 }, sun = { 360, 236 },
        shipFrom = 150, shipStop = 150, shipTo = 360, sailAt = 5,
        captions = { "#SceneOpening1", "#SceneOpening2", "#SceneOpening3" },
        mood = { x = 211, y = 111, scale = 0.5, flicker = false },
    },
    Phoenicia = {
        scene = 1, length = 22, water = { 230, 170, 255, 110 }, palm = { x = 24, mirror = false },
        mood = { x = 88, y = 62, scale = 0.6, flicker = true },
    },
    Babylon = {
        scene = 2, length = 22, water = { 220, 250, 255, 120 }, palm = { x = 276, mirror = true },
        mood = { x = 234, y = 60, scale = 0.6, flicker = true },
    },
    Egypt = {
        scene = 3, length = 22, water = { 255, 220, 170, 110 }, palm = { x = 26, mirror = false },
        mood = { x = 170, y = 110, scale = 0.6, flicker = false },
    },
    Carthage = {
        scene = 4, length = 22, water = { 150, 190, 255, 80 }, palm = { x = 280, mirror = true },
        ship = { 150, 170, 210 }, mood = { x = 164, y = 155, scale = 0.5, flicker = false },
    },
    Rome = {
        scene = 5, length = 22, water = { 235, 245, 255, 120 },
        mood = { x = 60, y = 62, scale = 0.6, flicker = true },
    },
    Greece = {
        scene = 6, length = 22, water = { 240, 250, 255, 140 },
        mood = { x = 246, y = 64, scale = 0.7, flicker = true },
    },
    Troy = {
        scene = 7, length = 24, water = { 255, 160, 120, 80 }, ship = { 200, 170, 150 },
        mood = { x = 181, y = 174, scale = 0.55, flicker = false },
    },
}

-- What every country scene shares: the ship comes in, the artefact rises over the sea and
-- comes together, then the ship sails on.
local function CountryDefaults(name, plan)
    plan.shipFrom = plan.shipFrom or -60
    plan.shipStop = plan.shipStop or 105
    plan.shipTo = plan.shipTo or 370
    plan.sailAt = plan.sailAt or 15
    plan.captions = plan.captions or { "#Scene" .. name .. "1", "#Scene" .. name .. "2", "#Scene" .. name .. "3" }
    plan.artefact = plan.scene - 1
end

local running = {}

local function Reset(name)
    local plan = plans[name]
    local set = GetLayerSet(name)
    if not set then
        return
    end
    local o = { set = set, t = 0, caption = 0, ended = false, artefactShown = false }
    local sky, coast = set:getLayer("Sky"), set:getLayer("Coast")
    local sea, front = set:getLayer("Sea"), set:getLayer("Front")
    o.sky = sky:getObject("Sky")
    o.clouds = { sky:getObject("Cloud1"), sky:getObject("Cloud2") }
    o.gulls = { sky:getObject("Gull1"), sky:getObject("Gull2") }
    o.coast = coast:getObject("Coast")
    o.mood = sky:getObject("Mood") or coast:getObject("Mood")
    o.sea = sea:getObject("Sea")
    o.swell = sea:getObject("Swell")
    o.ship = set:getLayer("Ship"):getObject("Ship")
    o.palm = front:getObject("Palm")
    o.relic = front:getObject("Relic")
    o.shine = front:getObject("Shine")
    o.burst = front:getObject("Burst")
    o.black = set:getLayer("Fade"):getObject("Black")

    Place(o.sky, 150, 125, K)
    Place(o.coast, 150, 160, K)
    Place(o.clouds[1], 60, 215, 0.35)
    Place(o.clouds[2], 230, 196, 0.28)
    Place(o.gulls[1], -20, 200, 0.25)
    Place(o.gulls[2], -50, 186, 0.2)
    local w = plan.water
    Place(o.sea, 150, 50, 1)
    o.sea.color = Color(w[1], w[2], w[3], math.floor(w[4] * 0.5))
    Place(o.swell, 150, 24, 1)
    o.swell.color = Color(w[1], w[2], w[3], math.floor(w[4] * 0.35))
    Place(o.ship, plan.shipFrom, 66, 0.42)
    if plan.ship then
        o.ship.color = Color(plan.ship[1], plan.ship[2], plan.ship[3], 255)
    end
    if o.mood then
        Place(o.mood, plan.mood.x, plan.mood.y, plan.mood.scale)
    end
    if o.palm then
        Place(o.palm, plan.palm.x, -4, 1.1)
        if plan.palm.mirror then
            o.palm:Do("WrapH")
        else
            o.palm:Do("ResetWrap")
        end
    end
    if o.relic then
        Place(o.relic, 150, 172, 0.3)
        o.relic.isVisible = false
        Place(o.shine, 150, 172, 0.45)
        o.shine.isVisible = false
        Place(o.burst, 150, 172, 0.5)
        o.burst.isVisible = false
    end
    Place(o.black, 150, 125, 1)
    o.black.color = Color(0, 0, 0, 255)
    set:setText("")
    running[name] = o
end

local function Frame(name, dt)
    local plan, o = plans[name], running[name]
    if not o then
        return
    end
    o.t = o.t + dt
    local t = o.t

    -- in from black and out to black
    local dark = math.max(1 - t / FadeTime, Clamp01((t - (plan.length - FadeTime)) / FadeTime))
    o.black.color = Color(0, 0, 0, math.floor(255 * dark))

    -- the captions take turns
    local third = plan.length / 3
    local caption = math.min(3, math.floor(t / third) + 1)
    if caption ~= o.caption then
        o.caption = caption
        o.set:setText(plan.captions[caption])
    end

    -- clouds drift and gulls cross
    for i = 1, 2 do
        local cloud = o.clouds[i]
        cloud.x = getPeriod(cloud.x + dt * (3 + 2 * i) + 60, 420) - 60
        local gull = o.gulls[i]
        gull.x = gull.x + dt * (18 + 6 * i)
        gull.y = gull.y + math.sin(t * 2 + i) * dt * 6
        gull.angle = 8 * math.sin(t * 7 + i)
    end

    -- the ship comes in, waits, sails on, rocking on the swell
    local ship = o.ship
    local arrive = Between(t, 0, 6)
    local leave = Between(t, plan.sailAt, plan.length)
    ship.x = lerp(lerp(plan.shipFrom, plan.shipStop, arrive), plan.shipTo, leave)
    ship.y = 66 + 1.5 * math.sin(t * 1.9)
    ship.angle = 2.5 * math.sin(t * 1.6)

    -- sparkles on the water start over every few seconds
    if o.mood and plan.mood.flicker then
        o.mood.isVisible = getPeriod(t, 3) > 0.1
    end

    -- the artefact of the country rises and comes together, then fades
    if o.relic then
        local shown = t > 6 and t < plan.sailAt + 1
        if shown and not o.artefactShown then
            o.relic:Do(tostring(plan.artefact))
        end
        o.artefactShown = shown
        o.relic.isVisible = shown
        o.shine.isVisible = shown
        local a = math.floor(255 * math.min(Between(t, 6, 7), 1 - Between(t, plan.sailAt, plan.sailAt + 1)))
        o.relic.color = Color(255, 255, 255, a)
        o.relic.y = 172 + 4 * math.sin(t * 1.3)
        o.burst.isVisible = t > 8.2 and t < plan.sailAt
    end

    if t >= plan.length and not o.ended then
        o.ended = true
        -- The screen that shows the scene decides what follows.
        if EndScene then
            EndScene()
        end
    end
end

for name, plan in pairs(plans) do
    if name ~= "Opening" then
        CountryDefaults(name, plan)
    end
    local sceneName = name
    _G[name .. "Reset"] = function()
        Reset(sceneName)
    end
    _G[name .. "Frame"] = function(dt)
        Frame(sceneName, dt)
    end
end

function AnimationInit()
    for name in pairs(plans) do
        if not GetLayerSet(name) then
            error("mults.xml has no scene " .. name)
        end
    end
end
