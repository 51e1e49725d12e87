#!/usr/bin/env python3
"""Writes the module's and the host's resource pictures (PNG) from the character drawings below.

Run from the repository root after changing a drawing: python3 tools/pictures/draw_glyphs.py
Characters: '.' transparent, ' ' the background given to the picture (transparent unless said),
k black, d dark grey, g grey, l light grey, w white, b blue, c cyan, r red, y yellow, G green,
m magenta (the mask colour of strips drawn with a mask colour), s silver (the structure list's mask
colour).
"""
import struct
import zlib
from pathlib import Path

COLOURS = {
    'k': (0, 0, 0, 255), 'd': (128, 128, 128, 255), 'g': (160, 160, 160, 255), 'l': (212, 208, 200, 255),
    'w': (255, 255, 255, 255), 'b': (0, 0, 160, 255), 'c': (0, 160, 200, 255), 'r': (200, 0, 0, 255),
    'y': (240, 200, 0, 255), 'G': (0, 140, 0, 255), 'm': (255, 0, 255, 255), 's': (192, 192, 192, 255), '.': (0, 0, 0, 0),
}


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b''.join(b'\0' + b''.join(bytes(COLOURS[c]) for c in row) for row in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    Path(path).write_bytes(png)


def glyph(text, background='.', side=16):
    """The drawing as side by side rows: short rows and missing rows are background."""
    rows = text.removeprefix('\n').removesuffix('\n').split('\n')[:side]
    rows += [''] * (side - len(rows))
    return [row.ljust(side)[:side].replace(' ', background) for row in rows]


def strip(glyphs):
    return [''.join(g[y] for g in glyphs) for y in range(len(glyphs[0]))]


def scaled(rows, factor):
    return [''.join(c * factor for c in row) for row in rows for _ in range(factor)]


# 16 by 16 glyphs of the palette: object kinds, control tools and non-visual objects.
KIND_WINDOW = glyph('''
bbbbbbbbbbbbbbbb
bwwbbbbbbbbkwkwb
bbbbbbbbbbbbbbbb
bllllllllllllllb
bllllllllllllllb
blldddddllllllib
bllllllllllllllb
bllwwwwwwwwwwllb
bllwwwwwwwwwwllb
bllllllllllllllb
bllllllllllllllb
blllldddddddlllb
blllldlllllklllb
bllllkkkkkkkklb
bllllllllllllllb
bbbbbbbbbbbbbbbb
'''.replace('i', 'l'))
KIND_MENU = glyph('''
kkkkkkkkkkkkkkkk
kwbbbwwwwwwwwwwk
kkkkkkkkkkkkkkkk
 kwwwwwwwk
 kwbbbbwwk
 kwwwwwwwk
 kwbbbbbwk
 kwwwwwwwk
 kdddddddk
 kwwwwwwwk
 kwbbbwwwk
 kwwwwwwwk
 kwbbbbwwk
 kwwwwwwwk
 kkkkkkkkk

''')
KIND_OBJECT = glyph('''

   kkkkkkkkkk
   kyyyyyyyyk
  kkkkkkkkkkyk
  kyyyyyyyykyk
 kkkkkkkkkkyk
 kyyyyyyyykyk
 kyyyyyyyykyk
 kyyyyyyyykk
 kyyyyyyyykk
 kyyyyyyyyk
 kyyyyyyyyk
 kkkkkkkkkk



''')
SELECTION = glyph('''

   k
   kk
   kwk
   kwwk
   kwwwk
   kwwwwk
   kwwwwwk
   kwwwwwwk
   kwwwkkkkk
   kwwk
   kwk kwk
   kk   kwk
   k    kwk
         k
''')
COMMAND_BUTTON = glyph('''



 wwwwwwwwwwwwwk
 wlllllllllllldk
 wlllllllllllldk
 wllkkkkkkklldk
 wlllllllllllldk
 wlllllllllllldk
 wddddddddddddk
 kkkkkkkkkkkkkk




''')
CHECK_BOX = glyph('''



 dddddddddd
 dkkkkkkkkw
 dkwwwwwwlw
 dkwwwwwkl w
 dkkwwwkkl w
 dkkkwkkwl w
 dkwkkkwwl w
 dkwwkwwwl w
 dkwwwwwwl w
 dllllllll w
 wwwwwwwwww


''')
RADIO_BUTTON = glyph('''



     dddd
   ddkkkkdd
   dkkwwwwkkw
  dkwwwwwwlw
  dkwwkkwwlw
  dkwkkkkwlw
  dkwkkkkwlw
  dkwwkkwwlw
   dkwwwwlw
   wllllllw
     wwww


''')
STATIC_TEXT = glyph('''


     kkk
    k   k
   k     k
   k     k
   kkkkkkk
   k     k
   k     k
   k     k
   k     k




''')
SINGLE_LINE_EDIT = glyph('''




dddddddddddddddd
dkkkkkkkkkkkkkkw
dkwwwwwwwwwwwwlw
dkwkwwwwwwwwwwlw
dkwkwwwwwwwwwwlw
dkwkwwwwwwwwwwlw
dkwwwwwwwwwwwwlw
dlllllllllllllw
wwwwwwwwwwwwwwww



''')
MULTI_LINE_EDIT = glyph('''
dddddddddddddddd
dkkkkkkkkkkkkkkw
dkwwwwwwwwwwklw
dkwkkkkkkwwwkllw
dkwwwwwwwwwwkllw
dkwkkkkkkkkwkllw
dkwwwwwwwwwwkllw
dkwkkkkkwwwwkllw
dkwwwwwwwwwwkllw
dkwkkkkkkkwwkllw
dkwwwwwwwwwwkllw
dkwkkkkwwwwwkllw
dkwwwwwwwwwwkllw
dkwwwwwwwwwwkllw
dllllllllllllllw
wwwwwwwwwwwwwwww
''')
GROUP_BOX = glyph('''


 ddkkkkdddddddd
 dw        dw
 dw           dw
 dw           dw
 dw           dw
 dw           dw
 dw           dw
 dw           dw
 dw           dw
 dw           dw
 ddddddddddddddw
 wwwwwwwwwwwwwww


''')
LIST_BOX = glyph('''
dddddddddddddddd
dkkkkkkkkkkkkkkw
dkwwwwwwwwwlllkw
dkwkkkkkkwwlklkw
dkbbbbbbbbbllllw
dkbwwwwwwbblllkw
dkbbbbbbbbbllllw
dkwkkkkkwwwllllw
dkwwwwwwwwwllllw
dkwkkkkkkkwllllw
dkwwwwwwwwwllllw
dkwkkkkwwwwlklkw
dkwwwwwwwwwlllkw
dkkkkkkkkkkkkkkw
dllllllllllllllw
wwwwwwwwwwwwwwww
''')
DROP_DOWN_LIST_BOX = glyph('''


dddddddddddddddd
dkkkkkkkkkkkkkkw
dkwkkkkkwwlllllw
dkwwwwwwwwlkkklw
dkwwwwwwwwllkllw
dkkkkkkkkkkkkkkw
dkwwwwwwwwwwwwkw
dkbbbbbbbbbbbbkw
dkwkkkkkwwwwwwkw
dkwwwwwwwwwwwwkw
dkkkkkkkkkkkkkkw
wwwwwwwwwwwwwwww


''')
LINE = glyph('''

 k
  k
   k
    k
     k
      k
       k
        k
         k
          k
           k
            k
             k
              k

''')
OVAL = glyph('''



     kkkkkk
   kk      kk
  k          k
 k            k
 k            k
 k            k
  k          k
   kk      kk
     kkkkkk




''')
RECTANGLE = glyph('''



 kkkkkkkkkkkkkk
 k            k
 k            k
 k            k
 k            k
 k            k
 k            k
 k            k
 kkkkkkkkkkkkkk




''')
ROUND_RECTANGLE = glyph('''



   kkkkkkkkkk
  k          k
 k            k
 k            k
 k            k
 k            k
 k            k
  k          k
   kkkkkkkkkk




''')
PICTURE = glyph('''

 kkkkkkkkkkkkkk
 kcccccccccccck
 kcccccyycccccck
 kccccyyyycccck
 kcccccyyccccck
 kccccccccccck
 kccccccGccccck
 kcccccGGGcccck
 kccccGGGGGccck
 kcccGGGGGGGcck
 kccGGGGGGGGGck
 kGGGGGGGGGGGGk
 kkkkkkkkkkkkkk

''')
TAB = glyph('''


  kkkkk
 kwwwwwk kkkkk
 kwwwwwwkllllllk
 kwwwwwwwkkkkkkkk
 kwwwwwwwwwwwwwwk
 kwwwwwwwwwwwwwwk
 kwwwwwwwwwwwwwwk
 kwwwwwwwwwwwwwwk
 kwwwwwwwwwwwwwwk
 kwwwwwwwwwwwwwwk
 kkkkkkkkkkkkkkkk



''')
HORIZONTAL_SCROLL_BAR = glyph('''





kkkkkkkkkkkkkkkk
klkllllllllllklk
kkklldddlllllkkk
kkkllwwwllllkkkk
kkkllllllllllkkk
klkllllllllllklk
kkkkkkkkkkkkkkkk




''')
VERTICAL_SCROLL_BAR = glyph('''
     kkkkkkk
     kllkllk
     klkkklk
     kkkkkkk
     kllllll
     klldwlk
     klldwlk
     klldwlk
     kllllll
     kllllll
     kllllll
     kkkkkkk
     klkkklk
     kllkllk
     kkkkkkk

''')
TREE_VIEW = glyph('''
kkkkk
kwwwk
kkkkkdddd
  d
  d  kkkkk
  ddddkwwwk
  d  kkkkk
  d
  d  kkkkk
  ddddkwwwk
     kkkkkdddd
        d
        d  kkkkk
        ddddkwwwk
           kkkkk

''')
LIST_VIEW = glyph('''

 bbbb   bbbb
 bccb   bccb
 bccb   bccb
 bbbb   bbbb

 kkkk   kkkk

 bbbb   bbbb
 bccb   bccb
 bccb   bccb
 bbbb   bbbb

 kkkk   kkkk

''')
PROGRESS_BAR = glyph('''





dddddddddddddddd
dbbbbbbbbbwwwwww
dbbbbbbbbbwwwwww
dbbbbbbbbbwwwwww
dbbbbbbbbbwwwwww
wwwwwwwwwwwwwwww





''')
TRACK_BAR = glyph('''




      kkk
      klk
      klk
kkkkkkklkkkkkkkk
dddddkklkkddddddd
      klk
       k

 k  k  k  k  k  k



''')
CONTROL = glyph('''



 kkkkkkkkkkkkkk
 kllllllllllllk
 kllllllllllllk
 kllddddddlllllk
 klldllllkllllk
 klldkkkkkllllk
 kllllllllllllk
 kllllllllllllk
 kkkkkkkkkkkkkk




''')

TOOLS = {
    1386: SELECTION, 1388: CHECK_BOX, 1390: DROP_DOWN_LIST_BOX, 1392: COMMAND_BUTTON, 1394: GROUP_BOX,
    1396: HORIZONTAL_SCROLL_BAR, 1398: LINE, 1400: LIST_BOX, 1402: MULTI_LINE_EDIT, 1404: OVAL,
    1408: RADIO_BUTTON, 1410: RECTANGLE, 1412: ROUND_RECTANGLE, 1418: SINGLE_LINE_EDIT, 1420: STATIC_TEXT,
    1422: VERTICAL_SCROLL_BAR, 1426: KIND_OBJECT, 1436: PICTURE, 1440: SINGLE_LINE_EDIT, 1446: TAB,
    1448: MULTI_LINE_EDIT, 1460: LIST_BOX, 1462: DROP_DOWN_LIST_BOX, 1464: LIST_VIEW, 1466: TREE_VIEW,
    1474: STATIC_TEXT, 1476: PICTURE, 1478: PROGRESS_BAR, 1480: PROGRESS_BAR, 1482: TRACK_BAR, 1484: TRACK_BAR,
}

# The Format toolbar: align, space and size.
FORMAT = {
    'align_left': '''

 k
 kbbbbbbbbb
 kbbbbbbbbb
 k
 kbbbbb
 kbbbbb
 k
 kbbbbbbbbbbbb
 kbbbbbbbbbbbb
 k
 kbbbbbbb
 kbbbbbbb
 k

''',
    'align_center': '''
       k
       k
   bbbbbbbbb
   bbbbbbbbb
       k
     bbbbb
     bbbbb
       k
 bbbbbbbbbbbbb
 bbbbbbbbbbbbb
       k
    bbbbbbb
    bbbbbbb
       k
       k

''',
    'align_right': '''

              k
     bbbbbbbbbk
     bbbbbbbbbk
              k
         bbbbbk
         bbbbbk
              k
  bbbbbbbbbbbbk
  bbbbbbbbbbbbk
              k
       bbbbbbbk
       bbbbbbbk
              k

''',
    'align_top': '''

 kkkkkkkkkkkkkk
  bb  bb  bb bb
  bb  bb  bb bb
  bb  bb  bb bb
  bb  bb  bb bb
  bb      bb bb
  bb      bb bb
  bb      bb
  bb      bb
  bb
  bb
  bb



''',
    'align_middle': '''



  bb
  bb      bb
  bb  bb  bb bb
  bb  bb  bb bb
 kkkkkkkkkkkkkk
  bb  bb  bb bb
  bb  bb  bb bb
  bb      bb
  bb
  bb



''',
    'align_bottom': '''



  bb
  bb
  bb      bb
  bb      bb
  bb      bb bb
  bb      bb bb
  bb  bb  bb bb
  bb  bb  bb bb
  bb  bb  bb bb
  bb  bb  bb bb
 kkkkkkkkkkkkkk

''',
    'space_horizontal': '''



 bbb  k bbb k bbb
 bbb  k bbb k bbb
 bbb  k bbb k bbb
 bbb  k bbb k bbb
 bbb  k bbb k bbb
 bbb  k bbb k bbb
 bbb  k bbb k bbb





''',
    'space_vertical': '''

   bbbbbbbbbb
   bbbbbbbbbb
 kkkkkkkkkkkkkk

   bbbbbbbbbb
   bbbbbbbbbb
 kkkkkkkkkkkkkk

   bbbbbbbbbb
   bbbbbbbbbb



''',
    'size_width': '''


  bbbbbbbbbbbb
  bbbbbbbbbbbb
  bbbbbbbbbbbb

 k            k
 kkkkkkkkkkkkkk
 k            k

  bbbbbbbbbbbb
  bbbbbbbbbbbb
  bbbbbbbbbbbb



''',
    'size_height': '''


  bbb   k  bbb
  bbb  kkk bbb
  bbb   k  bbb
  bbb   k  bbb
  bbb   k  bbb
  bbb   k  bbb
  bbb   k  bbb
  bbb   k  bbb
  bbb  kkk bbb
  bbb   k  bbb



''',
}

# The script view's strips and the user event dialog's marker.
# The line markers: enabled and disabled breakpoints, the current line's arrow, the call's arrow
# and a grid.
LINE_MARKERS = strip([glyph(g, 'm') for g in ('''


     rrrrrr
    rrrrrrrr
   rrrrrrrrrr
   rrrrrrrrrr
   rrrrrrrrrr
   rrrrrrrrrr
   rrrrrrrrrr
   rrrrrrrrrr
    rrrrrrrr
     rrrrrr



''', '''


     rrrrrr
    rr    rr
   rr      rr
   r        r
   r        r
   r        r
   r        r
   rr      rr
    rr    rr
     rrrrrr



''', '''


     k
     kk
     kyk
 kkkkkyyk
 kyyyyyyyk
 kyyyyyyyyk
 kyyyyyyyyk
 kyyyyyyyk
 kkkkkyyk
     kyk
     kk
     k


''', '''


     k
     kk
     kGk
 kkkkkGGk
 kGGGGGGGk
 kGGGGGGGGk
 kGGGGGGGGk
 kGGGGGGGk
 kkkkkGGk
     kGk
     kk
     k


''', '''


  kkkkkkkkkkkk
  kwwkwwkwwkwk
  kwwkwwkwwkwk
  kkkkkkkkkkkk
  kwwkwwkwwkwk
  kwwkwwkwwkwk
  kkkkkkkkkkkk
  kwwkwwkwwkwk
  kwwkwwkwwkwk
  kkkkkkkkkkkk



''')])
# The popup list's item glyphs, one per kind of item: local variable, argument, instance variable,
# field, shared variable, global variable, function, event, text item.
POPUP_ITEMS = strip([glyph(g, 'm') for g in ('''

   kkkkkkkkkk
   kcccccccck
   kcccccccck
   kcckccccck
   kcckccccck
   kcckccccck
   kcckccccck
   kcckkkkcck
   kcccccccck
   kkkkkkkkkk


''', '''

   kkkkkkkkkk
   kyyyyyyyyk
   kyyykkyyyk
   kyykyykyyk
   kyykkkkyyk
   kyykyykyyk
   kyykyykyyk
   kyyyyyyyyk
   kyyyyyyyyk
   kkkkkkkkkk


''', '''

   kkkkkkkkkk
   kbbbbbbbbk
   kbbbwwbbbk
   kbbbbbbbbk
   kbbbwwbbbk
   kbbbwwbbbk
   kbbbwwbbbk
   kbbwwwwbbk
   kbbbbbbbbk
   kkkkkkkkkk


''', '''

   kkkkkkkkkk
   kGGGGGGGGk
   kGGwwwwGGk
   kGGwGGGGGk
   kGGwwwGGGk
   kGGwGGGGGk
   kGGwGGGGGk
   kGGGGGGGGk
   kGGGGGGGGk
   kkkkkkkkkk


''', '''

   kkkkkkkkkk
   kllllllllk
   kllkkkkllk
   kllklllllk
   kllkkkkllk
   kllllllklk
   kllkkkkllk
   kllllllllk
   kllllllllk
   kkkkkkkkkk


''', '''

   kkkkkkkkkk
   krrrrrrrrk
   krrwwwwrrk
   krrwrrrrrk
   krrwrwwrrk
   krrwrrwrrk
   krrwwwwrrk
   krrrrrrrrk
   krrrrrrrrk
   kkkkkkkkkk


''', '''


       bbbb
      bb
      bb
    bbbbbb
      bb
      bb
      bb
      bb
      bb
    bbbb



''', '''

        yyk
       yyk
      yyk
     yyk
    yyyyyyk
      yyk
     yyk
    yyk
   yyk
  yyk
  yk



''', '''

   kkkkkkkkk
   kwwwwwwwkk
   kwkkkkwwwk
   kwwwwwwwwk
   kwkkkkkkwk
   kwwwwwwwwk
   kwkkkkkwwk
   kwwwwwwwwk
   kwkkkkkkwk
   kwwwwwwwwk
   kkkkkkkkkk



''')])
PANE_BUTTON_MARKS = ['''


     k
     kk
     kkk
     kkkk
     kkkkk
     kkkk
     kkk
     kk
     k


''', '''


          k
         kk
        kkk
       kkkk
      kkkkk
       kkkk
        kkk
         kk
          k


''', '''




       kkk
       kkk
   kkkkkkkkkkk
   kkkkkkkkkkk
   kkkkkkkkkkk
       kkk
       kkk




''', '''








   kkkkkkkkkkk
   kkkkkkkkkkk
   kkkkkkkkkkk







''', '''



   kkkkkkkkkkk
   k         k
   k         k
   k         k
   k         k
   k         k
   k         k
   k         k
   kkkkkkkkkkk




''', '''



   kk       kk
    kk     kk
     kk   kk
      kk kk
       kkk
      kk kk
     kk   kk
    kk     kk
   kk       kk




''']


def button(marks):
    face = glyph(marks, 'l', 20)
    framed = ['w' * 19 + 'k'] + ['w' + row[1:18] + 'dk' for row in face[1:18]] + ['w' + 'd' * 18 + 'k', 'k' * 20]
    return framed


USER_EVENT_MARKER = glyph('''



         k
         kk
         kbk
         kbbk
         kbbbk
         kbbbbk
         kbbbbbk
         kbbbbbbk
         kbbbbbbk
         kbbbbbk
         kbbbbk
         kbbbk
         kbbk
         kbk
         kk
         k




''', 'l', 24)

WINDOW_PAINTER_ICON = scaled(KIND_WINDOW, 2)
MENU_PAINTER_ICON = scaled(KIND_MENU, 2)


# 14 by 14 monochrome marks of the menu painter's drop-downs, black on white: a drawing in the
# text colour takes the black pixels only.
CASCADE_ARROW = glyph('''



      k
      kk
      kkk
      kkkk
      kkk
      kk
      k



''', 'w', 14)
CHECK_MARK = glyph('''




          k
         kk
   k    kkk
   kk  kkk
   kkkkkk
    kkkk
     kk


''', 'w', 14)


# The structure list's item: a structure's member rows, 14 by 13 on silver.
STRUCTURE_ITEM = glyph('''

 kkkkkkkkkkkk
 kbbbbbbbbbbk
 kkkkkkkkkkkk
 kwwwkwwwwwwk
 kkkkkkkkkkkk
 kwwwkwwwwwwk
 kkkkkkkkkkkk
 kwwwkwwwwwwk
 kkkkkkkkkkkk
''', 's', 14)[:13]


def filled(rows, background):
    """The rows with their transparent pixels in the background colour: bitmaps carry no alpha."""
    return [row.replace('.', background) for row in rows]


def main():
    module = Path('resources/pictures')
    host = Path('platform/host/pictures')
    module.mkdir(parents=True, exist_ok=True)
    host.mkdir(parents=True, exist_ok=True)
    write_png(module / 'user_event_marker.png', USER_EVENT_MARKER)
    write_png(module / 'pane_buttons.png', strip([button(m) for m in PANE_BUTTON_MARKS]))
    write_png(module / 'line_markers.png', LINE_MARKERS)
    write_png(module / 'popup_items.png', POPUP_ITEMS)
    write_png(module / 'window_painter_icon.png', WINDOW_PAINTER_ICON)
    write_png(module / 'menu_painter_icon.png', MENU_PAINTER_ICON)
    write_png(module / 'cascade_arrow.png', CASCADE_ARROW)
    write_png(module / 'check_mark.png', CHECK_MARK)
    write_png(module / 'structure_item.png', STRUCTURE_ITEM)
    # The Format bitmaps sit on menus and buttons (light grey); the image lists' pictures are
    # added with magenta as their mask colour.
    for name, marks in FORMAT.items():
        write_png(host / f'format_{name}.png', filled(glyph(marks), 'l'))
    write_png(host / 'kind_window.png', filled(KIND_WINDOW, 'm'))
    write_png(host / 'kind_menu.png', filled(KIND_MENU, 'm'))
    write_png(host / 'kind_object.png', filled(KIND_OBJECT, 'm'))
    write_png(host / 'control.png', filled(CONTROL, 'm'))
    for tool, rows in TOOLS.items():
        write_png(host / f'tool_{tool}.png', filled(rows, 'm'))


if __name__ == '__main__':
    main()
