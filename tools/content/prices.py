"""What a beer costs in the saloon and what a caught wanted man pays, for every picture that
shows a price (the menu's chalk slate, the wanted posters). The figures are the day's own: a
customer pays $120 for a beer brought before he asks, $110 after one ask, $100 after two and
$90 after three, so the slate reads $90 a beer and tips up to $30; a wanted man caught before
he sits down pays $250 on every day, so every poster offers that. The tills show no figure: a
picture cannot follow the day's sales. content/test/check_prices.py holds them against the
game's pay table and reward."""

# Paid for a beer served after 0, 1, 2 and 3 asks.
PAY = (120, 110, 100, 90)
BEER = min(PAY)
TIPS_UP_TO = max(PAY) - min(PAY)
# Paid for a wanted man caught before he sits down, the same on every day.
WANTED_REWARD = 250


def dollars(amount):
    """A price as the pictures write it: "$90"."""
    return "$%d" % amount
