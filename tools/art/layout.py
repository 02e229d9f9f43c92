"""Where things stand on the 800 x 600 window, beyond the key rectangles."""
from tables import BUTTONS, LAMP_COLUMN, LAMPS, LINE_COLOURS, METER_WINDOWS, PAYLINES, REEL_LEFT, ROW_TOP

# reel window: five reels of three 120-pixel rows
ROWY = dict(zip("TMB", ROW_TOP))
REELX = REEL_LEFT

# key groups by the picture that carries their faces
MAIN = ["cmdExit", "cmdAutoplay", "cmdMenu", "cmdBet1", "cmdBet2", "cmdBet3", "cmdBet5", "cmdBet10", "cmdBet20", "cmdDouble",
        "cmd1Line", "cmd3Lines", "cmd5Lines", "cmd10Lines", "cmd15Lines", "cmdSpin", "Command1"]
MENU = ["cmdPayTable", "cmdPaylines", "cmdReelSpeed", "cmdAbout", "cmdExitGame", "cmdCloseMenu"]
SPEED = ["cmdRS1", "cmdRS2", "cmdRS3", "cmdRS4", "cmdRS5"]
GAMBLE = ["cmdHearts", "cmdDiamonds", "cmdRed", "cmdClubs", "CmdSpades", "cmdBlack", "cmdTakeWin"]

# panels laid over the main screen, and where the window puts them
MENU_AT = (0, 0)
SPEED_AT = (168, 0)
ABOUT_AT = (168, 0)
AUTOPLAY_AT = (200, 140)
AUTOPLAY = ["cmdAuto10", "cmdAuto25", "cmdAuto50", "cmdAuto100", "cmdAutoNoLimit", "cmdAutoLimit100",
            "cmdAutoLimit1000", "cmdAutoLimit10000", "cmdAutoStart", "cmdAutoClose"]




# which line numbers stand on which side of the reels: the game's lamp table says
LEFT_LINES = sorted(L for L, (side, _) in LAMPS.items() if side == "L")
RIGHT_LINES = sorted(L for L, (side, _) in LAMPS.items() if side == "R")
LEFT_PICS = [("LEFT", 0), ("01LEFT", 1), ("03LEFT", 3), ("05LEFT", 5), ("10LEFT", 10), ("15LEFT", 15), ("20LEFT", 20)]
RIGHT_PICS = [("RIGHT", 0), ("05RIGHT", 5), ("10RIGHT", 10), ("15RIGHT", 15), ("20RIGHT", 20)]
