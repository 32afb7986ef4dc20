"""Pixels of a whole screen, and what the tests look for in them."""

import math

# The pinned font, IPAPGothic at 12 pixels, is 13 pixels from line to line,
# so the window's layout is scaled by 13/12.
MEASURED = 13
CLIENT = (292, 108)
RED = (255, 0, 0)


def scaled(value):
    return int(math.floor(value * MEASURED / 12 + 0.5))


class Screenshot:
    """Packed RGB rows of `width` pixels."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def find_block(self, colour, width, height):
        """The top left corner of the first area of at least `width` x
        `height` pixels all in `colour` whose corner has no such pixel to
        its left or above it, or None."""
        run = bytes(colour) * width
        stride = self.width * 3
        at = self.rgb.find(run)
        while at >= 0:
            if at % 3 == 0:
                x, y = (at // 3) % self.width, (at // 3) // self.width
                if (x + width <= self.width and y + height <= self.height and
                        (x == 0 or self.pixel(x - 1, y) != colour) and
                        (y == 0 or self.pixel(x, y - 1) != colour) and
                        all(self.rgb[at + row * stride:at + row * stride + len(run)] == run
                            for row in range(height))):
                    return x, y
            at = self.rgb.find(run, at + 1)
        return None

    def client_area(self):
        """Where the mixer's client area is: found by its first swatch,
        pure red at every channel value, at (5, 10) and 20 x 15 in the
        designed layout."""
        found = self.find_block(RED, scaled(20), scaled(15))
        if found is None:
            return None
        return (found[0] - scaled(5), found[1] - scaled(10),
                scaled(CLIENT[0]), scaled(CLIENT[1]))

    def count(self, box, test):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(max(0, y0), min(self.height, y1))
                   for x in range(max(0, x0), min(self.width, x1)) if test(self.pixel(x, y)))


def luma(rgb):
    red, green, blue = rgb
    return 0.299 * red + 0.587 * green + 0.114 * blue
