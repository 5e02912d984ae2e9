"""A blocky 5x7 letter set for the picture texts, drawn scaled with outline and gradient."""

GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
}


def text_width(text, scale, gap):
    return len(text) * 5 * scale + (len(text) - 1) * gap


def draw_text(canvas, text, x, y, scale, colours, gap=None, sx=None):
    """Draws text with its top-left at (x, y); colours(i, row) gives letter i's colour for a
    glyph row 0..6. sx is the horizontal scale (defaults to scale)."""
    sx = sx or scale
    gap = scale if gap is None else gap
    for i, ch in enumerate(text):
        glyph = GLYPHS[ch]
        gx = x + i * (5 * sx + gap)
        for row in range(7):
            for col in range(5):
                if glyph[row][col] == "1":
                    # Per sub-row colour, so a scaled letter can carry a gradient.
                    for sub in range(scale):
                        c = colours(i, row + sub / scale)
                        canvas.rect(gx + col * sx, y + row * scale + sub,
                                    gx + col * sx + sx - 1, y + row * scale + sub, c)
