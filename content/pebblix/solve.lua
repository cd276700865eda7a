-- Plays a Pebblix level to a win with the game's own rules (the module "rules", given as Rules): a
-- depth-first search over the taps of free tiles, taps that complete a triple first, then tiles of a
-- kind already in the bar, states seen once. Returns the winning taps as a list of tile ids, or nil.
return function(Rules, level, limit)
    local g = Rules.New(level)
    local seen, visits = {}, 0

    local code = { board = "o", bar = "b", gone = "-" }
    local function key()
        local parts = {}
        for i, t in ipairs(g.tiles) do parts[i] = code[t.place] .. t.ice end
        return table.concat(parts)
    end

    local function snapshot()
        local s = { bar = {}, state = g.state, history = {}, matches = g.matches, tiles = {} }
        for i, t in ipairs(g.bar) do s.bar[i] = t end
        for i, id in ipairs(g.history) do s.history[i] = id end
        for i, t in ipairs(g.tiles) do s.tiles[i] = { t.place, t.ice } end
        return s
    end

    local function restore(s)
        g.bar, g.state, g.history, g.matches = s.bar, s.state, s.history, s.matches
        for i, t in ipairs(g.tiles) do t.place, t.ice = s.tiles[i][1], s.tiles[i][2] end
    end

    local path = {}
    local function search()
        visits = visits + 1
        if visits > limit then return false end
        if g.state == "won" then return true end
        if g.state ~= "playing" then return false end
        local k = key()
        if seen[k] then return false end
        seen[k] = true
        local inBar = {}
        for _, t in ipairs(g.bar) do inBar[t.kind] = (inBar[t.kind] or 0) + 1 end
        local moves = {}
        for _, t in ipairs(g.tiles) do
            if Rules.CanTap(g, t) then moves[#moves + 1] = t end
        end
        table.sort(moves, function(a, b)
            local ra, rb = inBar[a.kind] or 0, inBar[b.kind] or 0
            if ra ~= rb then return ra > rb end
            return a.id < b.id
        end)
        for _, t in ipairs(moves) do
            local before = snapshot()
            Rules.Tap(g, t.id)
            path[#path + 1] = t.id
            if search() then return true end
            path[#path] = nil
            restore(before)
        end
        return false
    end

    if search() then return path end
    return nil
end
