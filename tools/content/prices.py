"""What a beer costs in the saloon, for every picture that shows a price (the menu's chalk
slate). The figures are the day's own: a customer pays $120 for a beer brought before he asks,
$110 after one ask, $100 after two and $90 after three, so the slate reads $90 a beer and tips
up to $30. The tills show no figure: a picture cannot follow the day's sales.
content/test/check_prices.py holds them against the game's pay table."""

# Paid for a beer served after 0, 1, 2 and 3 asks.
PAY = (120, 110, 100, 90)
BEER = min(PAY)
TIPS_UP_TO = max(PAY) - min(PAY)


def dollars(amount):
    """A price as the pictures write it: "$90"."""
    return "$%d" % amount
