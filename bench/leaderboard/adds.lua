-- wrk script: keep-best adds of random names and scores on one board.
-- The private code comes from the environment so that it stays out of the process list.
local code = os.getenv("LB_PRIVATE_CODE")
local counter = 0

function setup(thread)
  thread:set("seed", math.random(1, 1000000))
end

function init(args)
  math.randomseed(seed)
end

request = function()
  counter = counter + 1
  local name = "player" .. math.random(0, 99999)
  local score = math.random(0, 1000000)
  return wrk.format("GET", "/lb/" .. code .. "/add/" .. name .. "/" .. score)
end
