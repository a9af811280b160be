"""The rule a screen of the form must keep after every action, for every
Python suite (the page's, the screen reader's), as screen_rule.h is for the
C++ ones: one row selected in all three columns, six rows in each, exactly
one option on in each frame, the age column the ages and the weight and
height columns the tables of the options that are on, and every answer the
suite read back the one for that row. Numbering as in walk.h: columns 0 age,
1 weight, 2 height; frames 0 weight, 1 height; sexes 0 girl, 1 boy.

A screen is a dict: rows (three lists of texts), selected (three rows, -1 for
none), on (by frame, by sex: booleans) and answers (what each control that
carries the answer says now; any number of them)."""

COLUMNS = ('age', 'weight', 'height')
FRAMES = ('weight', 'height')


def answer(expected, row, weight, height):
    """The answer for a row and the two frames' sexes, from expected_values.json."""
    return expected['answers'][row * 4 + weight * 2 + height]


def problem_with(expected, screen):
    """None when the screen keeps the rule; otherwise what it breaks."""
    row = screen['selected'][0]
    if row < 0:
        return 'the age column has no single selected row'
    for c, name in enumerate(COLUMNS):
        if len(screen['rows'][c]) != len(expected['ages']):
            return f'the {name} column has {len(screen["rows"][c])} rows'
        if screen['selected'][c] != row:
            return f'the {name} column is on row {screen["selected"][c]}, the age column on {row}'
    sexes = []
    for f, name in enumerate(FRAMES):
        girl, boy = screen['on'][f]
        if girl == boy:
            return f'the {name} frame has not exactly one option on'
        sexes.append(0 if girl else 1)
    if screen['rows'][0] != expected['ages']:
        return 'the age column changed'
    if screen['rows'][1] != expected['weights'][sexes[0]]:
        return 'the weight column is not the table of its option'
    if screen['rows'][2] != expected['heights'][sexes[1]]:
        return 'the height column is not the table of its option'
    now = answer(expected, row, *sexes)
    for said in screen['answers']:
        if said != now:
            return f'a control says {said!r}, not {now!r}'
    return None


def problem_against(expected, screen, shows):
    """None when the screen keeps the rule and shows what the walk expects
    (a step's "after", or "startUp")."""
    problem = problem_with(expected, screen)
    if problem:
        return problem
    if screen['selected'][0] != shows['row']:
        return f'row {screen["selected"][0]} is selected, not row {shows["row"]}'
    if not screen['on'][0][shows['weight']]:
        return 'the weight frame has the other option on'
    if not screen['on'][1][shows['height']]:
        return 'the height frame has the other option on'
    return None
